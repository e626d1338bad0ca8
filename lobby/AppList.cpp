#include "lobby/AppList.h"

#include "engine/base/Log.h"
#include "engine/io/JsonFault.h"
#include "screen/FormatText.h"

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

// The lines of a record's fields go to notes while logged.
struct Notes {
    std::vector<std::string>& lines;
    bool logged;
    template <class... Args> void operator()(const char* pattern, Args... args) const {
        if (logged) lines.push_back(formatText(pattern, args...));
    }
};

void readField(const std::string& key, const Json& value, MAppmodel& record, const Notes& note) {
    if (key == "packagename" || key == "iconurl") {
        if (!value.is_string()) {
            note("UIDating: \"%s\" is not a string, skipped", key.c_str());
            return;
        }
        const std::string& text = value.get_ref<const std::string&>();
        // A NUL would cut the name short wherever it is handed on as C text.
        if (text.find('\0') != std::string::npos) {
            note("UIDating: \"%s\" holds a NUL character, skipped", key.c_str());
            return;
        }
        std::string& field = key == "packagename" ? record.pkgName : record.iconUrl;
        field = text;
        note("%s:%s", key.c_str(), field.c_str());
        return;
    }
    if (key != "posid") return;
    if (!value.is_number()) {
        note("UIDating: \"posid\" is not a number, skipped");
        return;
    }
    const std::optional<int> position = positionOf(value);
    if (!position) {
        record.posId = MAppmodel::NO_SLOT;
        note("UIDating: \"posid\" %s is out of range, the record addresses no slot", value.dump().c_str());
        return;
    }
    record.posId = *position;
    note("posid:%i", record.posId);
}

std::string whyNotJson(const std::string& text) {
    return tb::JsonFault::of(text).message;
}

} // namespace

std::vector<MAppmodel>& appList() {
    static std::vector<MAppmodel> list;
    return list;
}

Reply read(const std::string& text) {
    Reply reply;
    auto note = [&reply](const std::string& line) { reply.notes.push_back(line); };
    Json root = Json::parse(text, nullptr, false);
    const std::string problem = root.is_discarded() ? whyNotJson(text) : "";
    note("UIDating:: ...Json_getItem ");
    if (!problem.empty()) {
        note("UIDating: the reply is not usable: " + problem);
        return reply;
    }
    if (!(root.is_array() || root.is_object()) || root.empty()) {
        note("UIDating: the reply is not usable: its root holds no records");
        return reply;
    }
    reply.usable = true;
    note("UIDating oba->size:" + std::to_string(root.size()));
    for (const Json& child : root) {
        // Every child is a record; one that is no object has no fields and keeps the defaults.
        MAppmodel& record = reply.records.emplace_back();
        if (!child.is_object()) continue;
        const Notes fieldNotes{reply.notes, reply.records.size() <= MAX_LOGGED_RECORDS};
        for (const auto& [key, value] : child.items())
            readField(key, value, record, fieldNotes);
    }
    if (reply.records.size() > MAX_LOGGED_RECORDS)
        note(formatText("UIDating: the fields of %zu more records are not logged",
                        reply.records.size() - MAX_LOGGED_RECORDS));
    return reply;
}

bool apply(Reply& reply, std::vector<MAppmodel>& out) {
    for (const std::string& line : reply.notes)
        tb::logText(line);
    if (reply.usable) out = std::move(reply.records);
    return reply.usable;
}

} // namespace AppList
