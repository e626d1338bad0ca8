#pragma once
// Whole files as text for the tests, and what a command printed.
#include <string>

namespace TestFiles {

// The file's bytes; empty when it cannot be read.
std::string read(const std::string& path);
void write(const std::string& path, const std::string& bytes);
// The first code block of a Markdown text after the line `heading`, or what is missing.
std::string codeBlockAfter(const std::string& text, const std::string& heading);

} // namespace TestFiles

// A command's exit status (-1 when it did not exit) and what it printed.
struct CommandResult {
    int status = -1;
    std::string out, err;
};
