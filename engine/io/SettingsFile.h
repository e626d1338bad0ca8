#pragma once
// The on-disk form of the settings store: one XML document, one element per entry with its key, its
// type and its value. Keys and string values that are not plain printable ASCII are stored as hex, so
// every byte string round-trips exactly. A damaged file keeps every entry that is still well-formed.
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tb {

class SettingsFile {
  public:
    using Value = std::variant<int, bool, std::string>;
    using Entries = std::map<std::string, Value>;

    // A settings file of this game holds about a kilobyte; a larger one is damaged.
    static constexpr size_t MAX_FILE_BYTES = 256 * 1024;

    struct Parsed {
        Entries entries;
        // Why each element of the document that is not a well-formed entry was dropped ("entry 3 (key
        // "a": not a valid int value)"), in file order. A duplicate key keeps its first entry.
        std::vector<std::string> dropped;
    };
    // The file as read: parsed, or nothing with the problem when it cannot be read or parsed at all.
    struct Loaded {
        std::optional<Parsed> parsed;
        std::string problem;
    };

    static std::string serialize(const Entries& entries);
    // Every well-formed entry of the text; nothing when the text is not a settings document at all
    // (not XML, another root element, larger than MAX_FILE_BYTES).
    static std::optional<Parsed> parse(const char* text, size_t size);
    // Reads a regular file of at most MAX_FILE_BYTES and parses it.
    static Loaded load(const std::string& path);
};

} // namespace tb
