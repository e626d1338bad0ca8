/*
 * Turns script arguments into frame counts or into error text. The checks return a message that
 * starts with the command word, or nullopt when the value may run.
 */
#include "desktop/driver/ScriptArgs.h"

#include <cmath>
#include <limits>

namespace ScriptArgs {

int frames(double seconds) {
    // Written as a negated test so that NaN lands here too, along with zero and negative times.
    if (!(seconds > 0)) return 0;
    // The cap keeps the result at 5184000 or less, which fits an int; 0.3 s gives 18 frames.
    return int(std::lround(std::min(seconds, MAX_SECONDS) * 60));
}

std::optional<std::string> durationProblem(const std::vector<std::string>& words, size_t index,
                                           double seconds) {
    // A time left out (drag's default) has no word to show.
    std::string shown = index < words.size() ? words[index] : std::to_string(seconds);
    if (seconds < 0) return words[0] + ": negative time: " + shown;
    if (seconds > MAX_SECONDS)
        return words[0] + ": time out of range: " + shown + " (at most " + std::to_string(int(MAX_SECONDS)) +
               " seconds)";
    return std::nullopt;
}

std::optional<std::string> pointProblem(const std::vector<std::string>& words, size_t from,
                                        const double* values, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        // Checked while still a double, since converting a value beyond float's range is
        // undefined.
        if (std::fabs(values[i]) > double(std::numeric_limits<float>::max()))
            return words[0] + ": coordinate out of range: " + words[from + i];
    }
    return std::nullopt;
}

} // namespace ScriptArgs
