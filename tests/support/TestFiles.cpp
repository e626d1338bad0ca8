/*
 * Reads and writes whole files in binary mode, so line endings stay as they are, and cuts code
 * blocks out of Markdown text.
 */
#include "tests/support/TestFiles.h"

#include <fstream>
#include <sstream>

namespace TestFiles {

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string codeBlockAfter(const std::string& text, const std::string& heading) {
    const size_t at = text.starts_with(heading + "\n") ? 0 : text.find("\n" + heading + "\n");
    if (at == std::string::npos) return "no heading " + heading;
    size_t open = text.find("\n```\n", at);
    if (open == std::string::npos) return "no code block";
    open += 5;
    // Open is now past the fence, so "# A\n```\nx\n```\n" gives "x\n"; without a closing fence the
    // rest of the text is returned.
    const size_t close = text.find("```\n", open);
    return text.substr(open, close - open);
}

void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace TestFiles
