#pragma once
// The promotion server's app list: one record a promoted app, kept for the process once a usable
// reply has come (empty until then).
#include "engine/net/HttpRequest.h"

#include <string>
#include <vector>

struct MAppmodel {
    // A position that addresses no slot, for a "posid" outside the 32-bit range.
    static constexpr int NO_SLOT = -1;

    int posId = 0;
    std::string pkgName;
    std::string iconUrl;
};

namespace AppList {

// The fields of the first records are logged as they are read; a long reply logs no more, so it
// cannot flood the log in one frame.
inline constexpr size_t MAX_LOGGED_RECORDS = 50;

// The list of the last usable reply, in reply order.
std::vector<MAppmodel>& appList();
// A reply read off the game thread: its records and the lines reading them logs, in order.
struct Reply : tb::HttpBodyReading {
    bool usable = false;
    std::vector<MAppmodel> records;
    std::vector<std::string> notes;
};

// Reads the reply: one record a child of the root (array elements or object members), in order; an
// object child's "posid" (a number: its integer value, 3.7 is 3; NO_SLOT outside the 32-bit range),
// "packagename" and "iconurl" (strings) fill its record in field order, and a child that is no
// object gives a record of defaults. Wrong-typed fields and strings holding a NUL character are
// skipped and noted. Not usable when the text is no JSON or its root has no children; the notes say
// which. Logs nothing and touches nothing shared, so any thread may call it.
Reply read(const std::string& text);
// Logs the reply's notes and, when it is usable, replaces out with its records; whether it was.
bool apply(Reply& reply, std::vector<MAppmodel>& out);

} // namespace AppList
