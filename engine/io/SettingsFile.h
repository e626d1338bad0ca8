#pragma once
// The on-disk form of the settings store: one XML document, one element per entry with its key, its
// type and its value. Keys and string values that are not plain printable ASCII are stored as hex, so
// every byte string round-trips exactly.
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace tb {

class SettingsFile {
  public:
    using Value = std::variant<int, bool, std::string>;
    using Entries = std::map<std::string, Value>;

    static std::string serialize(const Entries& entries);
    // Nothing when the text is not a well-formed settings document (a damaged file).
    static std::optional<Entries> parse(const char* text, size_t size);
};

} // namespace tb
