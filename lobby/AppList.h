#pragma once
// The promotion server's app list: one record a promoted app, kept for the process once a usable
// reply has come (empty until then).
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

// The list of the last usable reply, in reply order.
std::vector<MAppmodel>& appList();
// Reads the reply: the children of the root (array elements or object members), each an object
// whose "posid" (a number: its integer value, 3.7 is 3; NO_SLOT outside the 32-bit range),
// "packagename" and "iconurl" (strings) fill a record in field order. Wrong-typed fields, strings
// holding a NUL character and children that are no object are skipped with a log line. False, and
// out untouched, when the text is no JSON or its root has no children; the log says which.
bool parse(const std::string& text, std::vector<MAppmodel>& out);

} // namespace AppList
