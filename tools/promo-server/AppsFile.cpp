#include "AppsFile.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <sstream>

namespace promo {

namespace {

using nlohmann::json;

constexpr size_t MAX_FILE_BYTES = 1024 * 1024;

bool readRecord(const json& entry, const std::string& where, AppRecord& record, std::string* error) {
    if (!entry.is_object()) {
        *error = where + ": not an object";
        return false;
    }
    const auto posid = entry.find("posid");
    if (posid == entry.end() || !posid->is_number_integer() ||
        posid->get<int64_t>() < std::numeric_limits<int>::min() ||
        posid->get<int64_t>() > std::numeric_limits<int>::max()) {
        *error = where + ".posid: not an integer";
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

std::optional<std::vector<AppRecord>> loadApps(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (text.str().size() > MAX_FILE_BYTES) {
        *error = path + ": larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";
        return std::nullopt;
    }
    auto apps = parseApps(text.str(), error);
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
