#include "AppsFile.h"

#include "CappedFile.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace promo {

namespace {

using nlohmann::json;

// Why a number is no posid. A number of 2^64 and more is read as a float, one of 2^63 and more as
// unsigned: neither may wrap into range.
const char* posidProblem(const json& number) {
    constexpr int64_t low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    if (number.is_number_float()) {
        const double value = number.get<double>();
        return value < double(low) || value > double(high) ? "out of range" : "not an integer";
    }
    if (number.is_number_unsigned())
        return number.get<uint64_t>() > uint64_t(high) ? "out of range" : nullptr;
    const int64_t value = number.get<int64_t>();
    return value < low || value > high ? "out of range" : nullptr;
}

bool readRecord(const json& entry, const std::string& where, AppRecord& record, std::string* error) {
    if (!entry.is_object()) {
        *error = where + ": not an object";
        return false;
    }
    const auto posid = entry.find("posid");
    if (posid == entry.end() || !posid->is_number()) {
        *error = where + ".posid: not an integer";
        return false;
    }
    if (const char* problem = posidProblem(*posid)) {
        *error = where + ".posid: " + problem;
        return false;
    }
    record.posid = int(posid->get<int64_t>());
    for (const char* key : {"packagename", "iconurl"}) {
        const auto value = entry.find(key);
        if (value == entry.end() || !value->is_string() || value->get<std::string>().empty()) {
            *error = where + "." + key + ": not a non-empty string";
            return false;
        }
        (std::string(key) == "packagename" ? record.packagename : record.iconurl) = value->get<std::string>();
    }
    return true;
}

} // namespace

std::optional<std::vector<AppRecord>> parseApps(const std::string& text, std::string* error) {
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        *error = "not JSON";
        return std::nullopt;
    }
    if (!root.is_array()) {
        *error = "the root is not an array";
        return std::nullopt;
    }
    std::vector<AppRecord> apps;
    for (size_t i = 0; i < root.size(); ++i) {
        AppRecord record;
        if (!readRecord(root[i], "[" + std::to_string(i) + "]", record, error)) return std::nullopt;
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
    if (!apps) *error = path + ": " + *error;
    return apps;
}

std::string appListReply(const std::vector<AppRecord>& apps, const std::string& base) {
    nlohmann::ordered_json reply = nlohmann::ordered_json::array();
    for (const AppRecord& app : apps) {
        const std::string icon = app.iconurl.starts_with("/") ? base + app.iconurl : app.iconurl;
        reply.push_back({{"posid", app.posid}, {"packagename", app.packagename}, {"iconurl", icon}});
    }
    return reply.dump();
}

} // namespace promo
