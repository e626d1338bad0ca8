/*
 * Turns a JSON reply into app records in two steps. read() builds a Reply from the text, with its
 * log lines collected as notes, and leaves the app list alone. apply() then logs the notes and,
 * for a usable reply, replaces the list it is given. A bad field costs that field only; text that
 * does not parse, or a root without children, costs the whole reply.
 */
#include "lobby/AppList.h"

#include "engine/base/Log.h"
#include "engine/io/Json.h"
#include "screen/FormatText.h"

#include <cmath>
#include <limits>
#include <optional>

namespace AppList {

namespace {

using tb::Json;

// The integer value of a number (a decimal one truncated); none when it lies outside the 32-bit
// range.
std::optional<int> positionOf(const Json& value) {
    using limits = std::numeric_limits<int>;
    if (value.isUnsigned()) {
        const uint64_t v = value.unsignedInteger();
        return v <= uint64_t(limits::max()) ? std::optional<int>(int(v)) : std::nullopt;
    }
    if (value.isInteger()) {
        const int64_t v = value.integer();
        return v >= limits::min() && v <= limits::max() ? std::optional<int>(int(v)) : std::nullopt;
    }
    // Truncated before the check, so 2147483647.9 still gives 2147483647, while 2147483648.0 gives
    // none. A NaN fails both comparisons and gives none too, so the cast never meets a value an
    // int cannot hold.
    const double v = std::trunc(value.number());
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

// Keys other than these three are passed over without a note. A skipped field keeps the value the
// record already had.
void readField(const std::string& key, const Json& value, MAppmodel& record, const Notes& note) {
    if (key == "packagename" || key == "iconurl") {
        if (!value.isString()) {
            note("UIDating: \"%s\" is not a string, skipped", key.c_str());
            return;
        }
        const std::string& text = value.string();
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
    if (!value.isNumber()) {
        note("UIDating: \"posid\" is not a number, skipped");
        return;
    }
    const std::optional<int> position = positionOf(value);
    if (!position) {
        // A posid that is no number leaves the field alone; one out of range overwrites it with
        // NO_SLOT.
        record.posId = MAppmodel::NO_SLOT;
        note("UIDating: \"posid\" %s is out of range, the record addresses no slot", value.dump().c_str());
        return;
    }
    record.posId = *position;
    note("posid:%i", record.posId);
}

} // namespace

std::vector<MAppmodel>& appList() {
    static std::vector<MAppmodel> list;
    return list;
}

Reply read(const std::string& text) {
    Reply reply;
    auto note = [&reply](const std::string& line) { reply.notes.push_back(line); };
    Json::Fault fault;
    const std::optional<Json> document = Json::parse(text, &fault);
    note("UIDating:: ...Json_getItem ");
    if (!document) {
        note("UIDating: the reply is not usable: " + fault.message);
        return reply;
    }
    const Json& root = *document;
    if (!(root.isArray() || root.isObject()) || root.size() == 0) {
        note("UIDating: the reply is not usable: its root holds no records");
        return reply;
    }
    reply.usable = true;
    note("UIDating oba->size:" + std::to_string(root.size()));
    // Every child (an array's element, an object's value) is a record; one that is no object has
    // no fields and keeps the defaults.
    auto readRecord = [&](const Json& child) {
        // The reference stays valid because nothing more is added to records until this child is
        // done. The new record is already counted when the logging limit is checked below.
        MAppmodel& record = reply.records.emplace_back();
        if (!child.isObject()) return;
        const Notes fieldNotes{reply.notes, reply.records.size() <= MAX_LOGGED_RECORDS};
        for (const auto& [key, value] : child.members())
            readField(key, value, record, fieldNotes);
    };
    for (const Json& child : root.elements())
        readRecord(child);
    for (const auto& member : root.members())
        readRecord(member.second);
    if (reply.records.size() > MAX_LOGGED_RECORDS)
        note(formatText("UIDating: the fields of %zu more records are not logged",
                        reply.records.size() - MAX_LOGGED_RECORDS));
    return reply;
}

// The records are moved out, so a Reply is good for one call. An unusable reply still gets its
// notes logged, but out keeps its old records.
bool apply(Reply& reply, std::vector<MAppmodel>& out) {
    for (const std::string& line : reply.notes)
        tb::logText(line);
    if (reply.usable) out = std::move(reply.records);
    return reply.usable;
}

} // namespace AppList
