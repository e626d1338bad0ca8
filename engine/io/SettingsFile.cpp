#include "engine/io/SettingsFile.h"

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
    if (*text == '\0') return std::nullopt;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (*end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

// A plain attribute `name`, or its hex form `name`+"hex"; exactly one of them must be present.
void pushText(tinyxml2::XMLPrinter& printer, const char* name, const std::string& value) {
    if (isPlain(value)) {
        printer.PushAttribute(name, value.c_str());
        return;
    }
    printer.PushAttribute((std::string(name) + "hex").c_str(), toHex(value).c_str());
}

std::optional<std::string> readText(const tinyxml2::XMLElement& e, const char* name) {
    const char* plain = e.Attribute(name);
    const char* hex = e.Attribute((std::string(name) + "hex").c_str());
    if (plain && !hex) return std::string(plain);
    if (hex && !plain) return fromHex(hex);
    return std::nullopt;
}

std::optional<SettingsFile::Value> readValue(const tinyxml2::XMLElement& e) {
    const char* type = e.Attribute("type");
    if (!type) return std::nullopt;
    if (std::strcmp(type, "string") == 0) return readText(e, "value");
    const char* value = e.Attribute("value");
    if (!value) return std::nullopt;
    if (std::strcmp(type, "int") == 0) return parseInt(value);
    if (std::strcmp(type, "bool") == 0) {
        if (std::strcmp(value, "true") == 0) return true;
        if (std::strcmp(value, "false") == 0) return false;
    }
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
    return std::string(printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1));
}

std::optional<SettingsFile::Entries> SettingsFile::parse(const char* text, size_t size) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text, size) != tinyxml2::XML_SUCCESS) return std::nullopt;
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root || std::strcmp(root->Name(), ROOT) != 0) return std::nullopt;
    Entries entries;
    for (auto* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::strcmp(e->Name(), ENTRY) != 0) return std::nullopt;
        auto key = readText(*e, "key");
        auto value = readValue(*e);
        if (!key || !value || !entries.emplace(std::move(*key), std::move(*value)).second)
            return std::nullopt;
    }
    return entries;
}

} // namespace tb
