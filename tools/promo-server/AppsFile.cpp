/*
 * Turns the text of an apps file into AppRecord values and those back into the JSON a client gets.
 * loadApps chains readAppsFile and parseApps, and parseApps hands each array entry to readRecord.
 * A failure at any step comes back as an empty result with the reason in *error, and one bad
 * record rejects the whole file.
 */
#include "AppsFile.h"

#include "CappedFile.h"
#include "engine/io/Json.h"

#include <limits>

namespace promo {

namespace {

using tb::Json;

// Why a number is no posid. A number of 2^64 and more is read as a float, one of 2^63 and more as
// unsigned: neither may wrap into range.
const char* posidProblem(const Json& number) {
    // Held in 64 bits, so the comparisons below happen before anything is narrowed to int.
    constexpr int64_t low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    if (number.isFloat()) {
        // A float is refused even inside the range: 1.5 is "not an integer", 3e9 is "out of
        // range".
        const double value = number.number();
        return value < double(low) || value > double(high) ? "out of range" : "not an integer";
    }
    if (number.isUnsigned()) return number.unsignedInteger() > uint64_t(high) ? "out of range" : nullptr;
    const int64_t value = number.integer();
    return value < low || value > high ? "out of range" : nullptr;
}

// Fills record field by field, so after a failure it may be half set; parseApps then drops it.
// where is the prefix of the message, as in "[2].posid: out of range".
bool readRecord(const Json& entry, const std::string& where, AppRecord& record, std::string* error) {
    if (!entry.isObject()) {
        *error = where + ": not an object";
        return false;
    }
    const Json* posid = entry.find("posid");
    if (!posid || !posid->isNumber()) {
        *error = where + ".posid: not an integer";
        return false;
    }
    if (const char* problem = posidProblem(*posid)) {
        *error = where + ".posid: " + problem;
        return false;
    }
    // posidProblem has bounded the value, so the cast to int loses nothing.
    record.posid = int(posid->integer());
    // A missing key, another type and an empty string all give the same message.
    for (const char* key : {"packagename", "iconurl"}) {
        const Json* value = entry.find(key);
        if (!value || !value->isString() || value->string().empty()) {
            *error = where + "." + key + ": not a non-empty string";
            return false;
        }
        (std::string(key) == "packagename" ? record.packagename : record.iconurl) = value->string();
    }
    return true;
}

} // namespace

// An empty array is valid and gives an empty list. Records keep the file's order, and equal posids
// are not merged.
std::optional<std::vector<AppRecord>> parseApps(const std::string& text, std::string* error) {
    const std::optional<Json> document = Json::parse(text);
    if (!document) {
        *error = "not JSON";
        return std::nullopt;
    }
    const Json& root = *document;
    if (!root.isArray()) {
        *error = "the root is not an array";
        return std::nullopt;
    }
    std::vector<AppRecord> apps;
    for (size_t i = 0; i < root.size(); ++i) {
        AppRecord record;
        const std::string where = '[' + std::to_string(i) + ']';
        if (!readRecord(root[i], where, record, error)) return std::nullopt;
        apps.push_back(std::move(record));
    }
    return apps;
}

std::optional<std::string> readAppsFile(const std::string& path, std::string* error) {
    return readCapped(path, {MAX_FILE_BYTES}, error);
}

std::optional<std::vector<AppRecord>> loadApps(const std::string& path, std::string* error) {
    const std::optional<std::string> text = readAppsFile(path, error);
    if (!text) return std::nullopt;
    auto apps = parseApps(*text, error);
    // parseApps knows no path, so it is put in front here; the errors of readAppsFile already
    // carry it.
    if (!apps) *error = path + ": " + *error;
    return apps;
}

std::string appListReply(const std::vector<AppRecord>& apps, const std::string& base) {
    Json reply = Json::array();
    for (const AppRecord& app : apps) {
        const std::string icon = app.iconurl.starts_with("/") ? base + app.iconurl : app.iconurl;
        reply.push(Json::object({{"posid", app.posid}, {"packagename", app.packagename}, {"iconurl", icon}}));
    }
    return reply.dump();
}

} // namespace promo
