/*
 * Reads a script byte by byte from the stream buffer, so both limits are enforced before a byte is
 * stored. An error is final: later calls to next() return false.
 */
#include "desktop/driver/ScriptReader.h"

ScriptReader::ScriptReader(std::istream& in, size_t maxLineBytes, size_t maxScriptBytes)
    : in_(in), maxLine_(maxLineBytes), maxScript_(maxScriptBytes) {}

std::string ScriptReader::sizeProblem(size_t bytes, size_t maxScriptBytes) {
    if (bytes <= maxScriptBytes) return "";
    return "the script is larger than " + std::to_string(maxScriptBytes) + " bytes";
}

bool ScriptReader::next(std::string* line) {
    if (!error_.empty()) return false;
    line->clear();
    std::streambuf* buffer = in_.rdbuf();
    bool any = false;
    for (;;) {
        // Kept as an int so that a 0xFF byte stays distinct from end of file.
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in_.setstate(std::ios::eofbit);
            // A last line without '\n' still counts as a line.
            if (!any) return false;
            break;
        }
        any = true;
        if (++read_ > maxScript_) {
            error_ = sizeProblem(read_, maxScript_);
            return false;
        }
        // Tested before the length, so a line of exactly maxLine_ bytes passes.
        if (c == '\n') break;
        if (line->size() == maxLine_) {
            error_ = "line " + std::to_string(number_ + 1) + " of the script is longer than " +
                     std::to_string(maxLine_) + " bytes";
            return false;
        }
        line->push_back(char(c));
    }
    ++number_;
    return true;
}
