#include "lobby/AppList.h"

#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace AppList {

namespace {

using Json = nlohmann::ordered_json;

void readField(const std::string& key, const Json& value, MAppmodel& record) {
    if (key == "packagename" || key == "iconurl") {
        if (!value.is_string()) {
            tb::log("UIDating: \"%s\" is not a string, skipped", key.c_str());
            return;
        }
        std::string& field = key == "packagename" ? record.pkgName : record.iconUrl;
        field = value.get<std::string>();
        tb::log("%s:%s", key.c_str(), field.c_str());
        return;
    }
    if (key != "posid") return;
    using limits = std::numeric_limits<int>;
    const bool fits = (value.is_number_integer() && value.get<int64_t>() >= limits::min() &&
                       value.get<int64_t>() <= limits::max()) ||
                      (value.is_number_unsigned() && value.get<uint64_t>() <= uint64_t(limits::max()));
    if (!fits) {
        tb::log("UIDating: \"posid\" is not an int, skipped");
        return;
    }
    record.posId = int(value.get<int64_t>());
    tb::log("posid:%i", record.posId);
}

} // namespace

std::vector<MAppmodel>& appList() {
    static std::vector<MAppmodel> list;
    return list;
}

bool parse(const std::string& text, std::vector<MAppmodel>& out) {
    const Json root = Json::parse(text, nullptr, false);
    tb::log("UIDating:: ...Json_getItem ");
    if (root.is_discarded() || !(root.is_array() || root.is_object()) || root.empty()) return false;
    out.clear();
    tb::log("UIDating oba->size:%i", int(root.size()));
    for (const Json& child : root) {
        if (!child.is_object()) {
            tb::log("UIDating: a record is not an object, skipped");
            continue;
        }
        MAppmodel& record = out.emplace_back();
        for (const auto& [key, value] : child.items())
            readField(key, value, record);
    }
    return true;
}

} // namespace AppList
