/*
 * Turns a map of typed settings into XML text and back, and loads such text from disk. serialize()
 * writes each entry as one element; parse() reads the elements one by one, so a bad one is left
 * out with a reason while its neighbours are kept. load() adds the file access and reports a
 * failure to read or parse as a problem text. The writing and reading sides share element names,
 * type names and the hex suffix, so a change to one side needs the same change on the other.
 */
#include "engine/io/SettingsFile.h"

#include "engine/io/LocalFile.h"

#include <tinyxml2.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace tb {

namespace {

constexpr const char* ROOT = "userDefaultRoot";
constexpr const char* ENTRY = "entry";

bool isPlain(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

// Two digits per byte, high half first: a newline, 0x0a, becomes "0a". The loop variable is
// unsigned because a negative char shifted right would index before the digits.
std::string toHex(const std::string& s) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(s.size() * 2);
    for (unsigned char c : s) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An odd length or one bad digit refuses the whole text instead of returning part of it. "4a"
// gives 4 * 16 + 10 = 74, the letter J; an empty text gives an empty string, which counts as a
// value.
std::optional<std::string> fromHex(const char* hex) {
    size_t n = std::strlen(hex);
    if (n % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(n / 2);
    for (size_t i = 0; i < n; i += 2) {
        int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

std::optional<int> parseInt(const char* text) {
    // strtol would stop at once on an empty text and leave end on the terminator, so the check
    // below would accept it as 0.
    if (*text == '\0') return std::nullopt;
    // strtol sets errno on overflow but does not clear it on success, so an ERANGE left by an
    // earlier call would refuse a good number.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (*end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

// A plain attribute `name`, or its hex form `name`+"hex"; exactly one of them must be present.
void pushText(tinyxml2::XMLPrinter& printer, const char* name, const std::string& value) {
    if (isPlain(value)) {
        // Quotes, ampersands and angle brackets count as plain, since the printer escapes them.
        printer.PushAttribute(name, value.c_str());
        return;
    }
    printer.PushAttribute((std::string(name) + "hex").c_str(), toHex(value).c_str());
}

// Both forms at once are refused just as neither is, since nothing tells which one to believe.
std::optional<std::string> readText(const tinyxml2::XMLElement& e, const char* name) {
    const char* plain = e.Attribute(name);
    const char* hex = e.Attribute((std::string(name) + "hex").c_str());
    if (plain && !hex) return std::string(plain);
    if (hex && !plain) return fromHex(hex);
    return std::nullopt;
}

std::optional<SettingsFile::Value> readValue(const tinyxml2::XMLElement& e, std::string& why) {
    const char* type = e.Attribute("type");
    if (!type) {
        why = "no type";
        return std::nullopt;
    }
    std::optional<SettingsFile::Value> value;
    const char* text = e.Attribute("value");
    // Strings are handled before the test for a missing value attribute, because a string stored
    // as hex has only valuehex.
    if (std::strcmp(type, "string") == 0) {
        value = readText(e, "value");
    } else if (!text) {
        why = "no value";
        return std::nullopt;
    } else if (std::strcmp(type, "int") == 0) {
        value = parseInt(text);
    } else if (std::strcmp(type, "bool") == 0) {
        if (std::strcmp(text, "true") == 0) value = true;
        if (std::strcmp(text, "false") == 0) value = false;
    } else {
        why = "unknown type";
        return std::nullopt;
    }
    // Reached with a known type whose text did not convert, such as an int of "12x" or a bool of
    // "yes".
    if (!value) why = std::string("not a valid ") + type + " value";
    return value;
}

// The entry's key for a log line: printable, and cut short when long.
std::string keyForLog(const std::string& key) {
    constexpr size_t MAX_SHOWN = 40;
    std::string shown = isPlain(key) ? key : toHex(key);
    // For a key shown as hex the limit cuts digits, so the 40 characters stand for its first 20
    // bytes.
    if (shown.size() > MAX_SHOWN) shown = shown.substr(0, MAX_SHOWN) + "...";
    return "\"" + shown + "\"";
}

// Why an element of the root is not an entry to keep, or nothing when it is one (added to entries).
std::optional<std::string> readEntry(const tinyxml2::XMLElement& e, SettingsFile::Entries& entries) {
    if (std::strcmp(e.Name(), ENTRY) != 0) return std::string("unknown element <") + e.Name() + ">";
    auto key = readText(e, "key");
    if (!key) return std::string("no valid key");
    std::string why;
    auto value = readValue(e, why);
    if (!value) return "key " + keyForLog(*key) + ": " + why;
    // emplace leaves the map alone when the key is already there and reports false in second.
    if (!entries.emplace(*key, std::move(*value)).second) return "key " + keyForLog(*key) + ": a duplicate";
    return std::nullopt;
}

} // namespace

std::string SettingsFile::serialize(const Entries& entries) {
    tinyxml2::XMLPrinter printer;
    printer.PushHeader(false, true);
    printer.OpenElement(ROOT);
    for (const auto& [key, value] : entries) {
        printer.OpenElement(ENTRY);
        pushText(printer, "key", key);
        if (auto* i = std::get_if<int>(&value)) {
            printer.PushAttribute("type", "int");
            printer.PushAttribute("value", *i);
        } else if (auto* b = std::get_if<bool>(&value)) {
            printer.PushAttribute("type", "bool");
            printer.PushAttribute("value", *b ? "true" : "false");
        } else {
            printer.PushAttribute("type", "string");
            pushText(printer, "value", std::get<std::string>(value));
        }
        printer.CloseElement();
    }
    printer.CloseElement();
    // CStrSize counts the terminating zero, which must not end up in the file.
    return std::string(printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1));
}

std::optional<SettingsFile::Parsed> SettingsFile::parse(const char* text, size_t size) {
    if (size > MAX_FILE_BYTES) return std::nullopt;
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text, size) != tinyxml2::XML_SUCCESS) return std::nullopt;
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root || std::strcmp(root->Name(), ROOT) != 0) return std::nullopt;
    Parsed parsed;
    int index = 0;
    for (auto* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        // Counted before the element is examined, so the numbers start at 1 and include the
        // dropped ones.
        ++index;
        if (auto why = readEntry(*e, parsed.entries))
            parsed.dropped.push_back("entry " + std::to_string(index) + " (" + *why + ")");
    }
    return parsed;
}

SettingsFile::Loaded SettingsFile::load(const std::string& path) {
    Loaded loaded;
    Data data = LocalFile::read(path, true, MAX_FILE_BYTES);
    // The pointer is tested, not the size: an empty file has bytes and goes on to parse(), which
    // refuses it. errno is read right away, before another call can change it.
    if (!data.bytes()) {
        loaded.problem = LocalFile::readProblem(errno, MAX_FILE_BYTES);
        return loaded;
    }
    loaded.parsed = parse(reinterpret_cast<const char*>(data.bytes()), data.size());
    if (!loaded.parsed) loaded.problem = "not a settings document";
    return loaded;
}

} // namespace tb
