/*
 * Turns a JSON text into a HostConfig, starting from the defaults and replacing a field only when
 * its entry is usable. load reads the file, hands the text to parse and then resolves the text
 * file paths against the config's folder, which parse alone does not do. Each reader logs and
 * skips its own bad entries, so one fault leaves the other fields alone. storePage later fills the
 * address template that parse accepted.
 */
#include "host/HostConfig.h"

#include "engine/base/Log.h"
#include "engine/io/Json.h"
#include "engine/io/LocalFile.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>

namespace {

using tb::Json;

std::optional<int> toInt(const Json& value) {
    using limits = std::numeric_limits<int>;
    // Unsigned values are compared as 64-bit unsigned before any cast, so a huge number cannot
    // wrap into the int range: 3000000000 gives nullopt.
    if (value.isUnsigned()) {
        const auto v = value.unsignedInteger();
        if (v > static_cast<std::uint64_t>(limits::max())) return std::nullopt;
        return static_cast<int>(v);
    }
    if (!value.isInteger()) return std::nullopt;
    const auto v = value.integer();
    if (v < limits::min() || v > limits::max()) return std::nullopt;
    return static_cast<int>(v);
}

// The document of a host config. A number beyond the range of a double is read as null (and logged),
// so one such value costs only its own entry; any other fault is logged with the parser's message.
std::optional<Json> parseDocument(std::string text) {
    constexpr int MAX_OVERFLOWS = 100;
    // Each pass repairs one number and parses again from the start. A text with 100 such numbers
    // still loads on the last pass; one more gives the defaults.
    for (int overflows = 0; overflows <= MAX_OVERFLOWS; ++overflows) {
        Json::Fault fault;
        if (std::optional<Json> root = Json::parse(text, &fault)) return root;
        // A token under 4 characters has no room for "null" and would make the padding length
        // wrap; one longer than its end offset would make the start wrap.
        if (fault.id != Json::Fault::NUMBER_OVERFLOW || fault.lastToken.size() < 4 ||
            fault.lastToken.size() > fault.tokenEnd) {
            tb::log("host config: not valid JSON (%s), using the defaults", fault.message.c_str());
            return std::nullopt;
        }
        // The token 1e999 ending at byte 20 starts at 15 and becomes "null" plus one space.
        const std::size_t start = fault.tokenEnd - fault.lastToken.size();
        tb::log("host config: the number %s at byte %zu is out of range, read as null",
                fault.lastToken.c_str(), start);
        // Padded, so the bytes of later faults stay where they are in the file.
        text.replace(start, fault.lastToken.size(), "null" + std::string(fault.lastToken.size() - 4, ' '));
    }
    tb::log("host config: more than %d numbers out of range, using the defaults", MAX_OVERFLOWS);
    return std::nullopt;
}

void readAnswers(const Json& answers, HostConfig& config) {
    if (!answers.isObject()) {
        tb::log("host config: \"answers\" is not an object, ignored");
        return;
    }
    for (const auto& [name, value] : answers.members()) {
        // The default entries double as the list of known queries, so a config can change an
        // answer but not add one.
        if (!config.answers.contains(name)) {
            tb::log("host config: unknown query \"%s\", ignored", name.c_str());
            continue;
        }
        const std::optional<int> v = toInt(value);
        if (!v) {
            tb::log("host config: answer of \"%s\" is not an int, ignored", name.c_str());
            continue;
        }
        config.answers[name] = *v;
    }
}

void readMissing(const Json& missing, HostConfig& config) {
    if (!missing.isArray()) {
        tb::log("host config: \"missing\" is not a list, ignored");
        return;
    }
    for (const Json& entry : missing.elements()) {
        if (!entry.isString()) {
            tb::log("host config: a \"missing\" entry is not a string, ignored");
            continue;
        }
        config.missing.insert(entry.string());
    }
}

void readBackButton(const Json& value, HostConfig& config) {
    if (value.isString() && value.string() == "quit") {
        config.backButton = HostConfig::BackButton::Quit;
        return;
    }
    if (value.isString() && value.string() == "log") {
        config.backButton = HostConfig::BackButton::Log;
        return;
    }
    tb::log("host config: \"backButton\" must be \"quit\" or \"log\", using \"quit\"");
}

// http or https, with exactly one "%s" and no other conversion.
bool isStoreTemplate(const std::string& url) {
    if (!url.starts_with("https://") && !url.starts_with("http://")) return false;
    // The first percent sign must be the one of "%s" and none may follow, so "%20" anywhere in the
    // address or a "%%s" is refused. storePage replaces a single placeholder.
    const size_t at = url.find("%s");
    return at != std::string::npos && url.find('%') == at && url.find('%', at + 1) == std::string::npos;
}

// An absent key is no fault and stays silent; a bad value is logged and leaves out as it was. A
// null valid accepts any string.
void readString(const Json& root, const char* key, std::string& out, bool (*valid)(const std::string&)) {
    const Json* it = root.find(key);
    if (!it) return;
    if (!it->isString() || (valid && !valid(it->string()))) {
        tb::log("host config: \"%s\" is not usable, ignored", key);
        return;
    }
    out = it->string();
}

// Dotted words of letters, digits and underscores, each word starting with a letter, at least two.
bool isPackageName(const std::string& name) {
    if (name.empty() || name.size() > 255) return false;
    size_t words = 0;
    // True while the next character has to begin a word. "com..app" fails at the second dot,
    // "com." at the final test, and "com" for having one word.
    bool wordStart = true;
    for (char c : name) {
        if (c == '.') {
            if (wordStart) return false;
            wordStart = true;
            continue;
        }
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (wordStart && !letter) return false;
        if (!letter && !(c >= '0' && c <= '9') && c != '_') return false;
        if (wordStart) ++words;
        wordStart = false;
    }
    return !wordStart && words >= 2;
}

} // namespace

std::optional<std::string> HostConfig::storePage(const std::string& package) const {
    if (!isPackageName(package)) {
        tb::log("host: \"%s\" is not a package name, no store page", package.c_str());
        return std::nullopt;
    }
    std::string url = storeUrl;
    // Needs a "%s" in storeUrl, as replace throws when find returns npos. parse ensures it; code
    // that sets storeUrl directly has to do so too.
    url.replace(url.find("%s"), 2, package);
    return url;
}

HostConfig HostConfig::parse(const std::string& text) {
    HostConfig config;
    const std::optional<Json> document = parseDocument(text);
    if (!document) return config;
    const Json& root = *document;
    if (!root.isObject()) {
        tb::log("host config: not a JSON object, using the defaults");
        return config;
    }
    if (const Json* it = root.find("answers")) readAnswers(*it, config);
    if (const Json* it = root.find("missing")) readMissing(*it, config);
    if (const Json* it = root.find("backButton")) readBackButton(*it, config);
    readString(root, "storeUrl", config.storeUrl, isStoreTemplate);
    readString(root, "privacyText", config.privacyFile, nullptr);
    readString(root, "agreementText", config.agreementFile, nullptr);
    return config;
}

HostConfig HostConfig::load(const std::string& path) {
    tb::Data data = tb::LocalFile::read(path, true, MAX_FILE_BYTES);
    if (!data.bytes()) {
        // errno is read before the log call, which could change it.
        const std::string why = tb::LocalFile::readProblem(errno, MAX_FILE_BYTES);
        tb::log("host config: cannot read %s (%s), using the defaults", path.c_str(), why.c_str());
        return {};
    }
    HostConfig config = parse(data.toString());
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // An empty name is left empty because it means that no text is set; joined to the folder it
    // would become a path. For conf/host.json, "privacy.txt" becomes conf/privacy.txt.
    for (std::string* file : {&config.privacyFile, &config.agreementFile})
        if (!file->empty() && std::filesystem::path(*file).is_relative()) *file = (folder / *file).string();
    return config;
}
