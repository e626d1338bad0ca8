#pragma once
// Range checks of script arguments, shared by the commands that take times and points, and the
// conversion of a time to frames of 1/60 s.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ScriptArgs {

// The longest time one command may cover: a day.
constexpr double MAX_SECONDS = 24 * 60 * 60;

// round(seconds x 60), within 0 .. MAX_SECONDS x 60 (NaN gives 0).
int frames(double seconds);
// Why the time words[index] (read as seconds) cannot run: negative or longer than MAX_SECONDS.
std::optional<std::string> durationProblem(const std::vector<std::string>& words, size_t index,
                                           double seconds);
// Why one of count coordinates from words[from] (read into values) is no design point: beyond the
// range of a float.
std::optional<std::string> pointProblem(const std::vector<std::string>& words, size_t from,
                                        const double* values, size_t count);

} // namespace ScriptArgs
