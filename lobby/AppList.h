#pragma once
// The promotion server's app list: one record a promoted app, kept for the process once a usable
// reply has come (empty until then).
#include <string>
#include <vector>

struct MAppmodel {
    int posId = 0;
    std::string pkgName;
    std::string iconUrl;
};

namespace AppList {

// The list of the last usable reply, in reply order.
std::vector<MAppmodel>& appList();
// Reads the reply: the children of the root (array elements or object members), each an object
// whose "posid" (integer), "packagename" and "iconurl" (strings) fill a record in field order.
// Wrong-typed fields and children that are no object are skipped with a log line. False, and out
// untouched, when the text is no JSON or its root has no children.
bool parse(const std::string& text, std::vector<MAppmodel>& out);

} // namespace AppList
