#pragma once
// The runner's script as it is read: one line at a time from a stream (a file, a FIFO, standard
// input), no line longer than maxLineBytes and the whole script no longer than maxScriptBytes, so
// that neither a huge file nor an endless stream (/dev/zero) is held in memory or read for ever.
#include <cstddef>
#include <istream>
#include <string>

class ScriptReader {
  public:
    static constexpr size_t MAX_LINE_BYTES = 4096;
    static constexpr size_t MAX_SCRIPT_BYTES = size_t(16) * 1024 * 1024;

    explicit ScriptReader(std::istream& in, size_t maxLineBytes = MAX_LINE_BYTES,
                          size_t maxScriptBytes = MAX_SCRIPT_BYTES);

    // The next line (without its end of line) in *line; false at the end of the script or on an
    // error (then error() says why).
    bool next(std::string* line);
    // Why reading stopped early; empty at a plain end.
    const std::string& error() const { return error_; }
    // The number of the line next() gave last.
    int lineNumber() const { return number_; }
    // Why a script file of the given size is refused before it is read; empty when it is not.
    static std::string sizeProblem(size_t bytes, size_t maxScriptBytes = MAX_SCRIPT_BYTES);

  private:
    std::istream& in_;
    size_t maxLine_, maxScript_;
    size_t read_ = 0;
    int number_ = 0;
    std::string error_;
};
