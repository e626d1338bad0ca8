#include "lobby/AppList.h"

#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>

namespace AppList {

namespace {

using Json = nlohmann::ordered_json;

// The integer value of a number (a decimal one truncated); none when it lies outside the 32-bit
// range.
std::optional<int> positionOf(const Json& value) {
    using limits = std::numeric_limits<int>;
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        return v <= uint64_t(limits::max()) ? std::optional<int>(int(v)) : std::nullopt;
    }
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        return v >= limits::min() && v <= limits::max() ? std::optional<int>(int(v)) : std::nullopt;
    }
    const double v = std::trunc(value.get<double>());
    return v >= limits::min() && v <= limits::max() ? std::optional<int>(int(v)) : std::nullopt;
}

void readField(const std::string& key, const Json& value, MAppmodel& record) {
    if (key == "packagename" || key == "iconurl") {
        if (!value.is_string()) {
            tb::log("UIDating: \"%s\" is not a string, skipped", key.c_str());
            return;
        }
        const std::string& text = value.get_ref<const std::string&>();
        // A NUL would cut the name short wherever it is handed on as C text.
        if (text.find('\0') != std::string::npos) {
            tb::log("UIDating: \"%s\" holds a NUL character, skipped", key.c_str());
            return;
        }
        std::string& field = key == "packagename" ? record.pkgName : record.iconUrl;
        field = text;
        tb::log("%s:%s", key.c_str(), field.c_str());
        return;
    }
    if (key != "posid") return;
    if (!value.is_number()) {
        tb::log("UIDating: \"posid\" is not a number, skipped");
        return;
    }
    const std::optional<int> position = positionOf(value);
    if (!position) {
        record.posId = MAppmodel::NO_SLOT;
        tb::log("UIDating: \"posid\" %s is out of range, the record addresses no slot", value.dump().c_str());
        return;
    }
    record.posId = *position;
    tb::log("posid:%i", record.posId);
}

} // namespace

std::vector<MAppmodel>& appList() {
    static std::vector<MAppmodel> list;
    return list;
}

bool parse(const std::string& text, std::vector<MAppmodel>& out) {
    Json root;
    std::string problem;
    // The reader reports why it stopped (a syntax error, a number out of range) only by throwing.
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        problem = e.what();
    }
    tb::log("UIDating:: ...Json_getItem ");
    if (!problem.empty()) {
        tb::log("UIDating: the reply is not usable: %s", problem.c_str());
        return false;
    }
    if (!(root.is_array() || root.is_object()) || root.empty()) {
        tb::log("UIDating: the reply is not usable: its root holds no records");
        return false;
    }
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
