#pragma once
// The runner's script language: one command a line, "#" starts a comment, blank lines do nothing.
// Coordinates are design points (y up) and go straight to the event dispatcher as touch 0. Apart
// from wait, tap, tap-tag and drag no time passes.
//
// The commands are the table in ScriptInterpreter.cpp, the only place they are listed: the runner's
// --help and the script reference in docs/runner.md print it (reference()).
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Driver;

namespace ScriptInterpreter {

using Words = std::vector<std::string>;
// Runs a command whose argument count is in range; the reason when it cannot run.
using Handler = std::optional<std::string> (*)(Driver& driver, const Words& words);

struct Command {
    std::string_view name;
    std::string_view arguments; // as the reference writes them; empty: none
    size_t minArgs, maxArgs;
    std::string_view does; // one line
    Handler run;
    // What "NAME needs ..." names when an argument is wrong, where it is not the arguments.
    std::string_view needs = {};
};

std::span<const Command> commands();
// One line a command, "NAME ARGUMENTS" then what it does in a column.
std::string reference();

// The words of a line without its comment; empty for a blank or comment line.
Words words(std::string_view line);
// Runs one line; the reason when it cannot run.
std::optional<std::string> execute(Driver& driver, std::string_view line);

} // namespace ScriptInterpreter
