#pragma once
// The promotion server's apps file: a JSON array of records, each with "posid" (integer),
// "packagename" (string) and "iconurl" (string; a path beginning with "/" is an icon of this
// server). Read into plain records and checked; errors name the place in the file ("[2].posid").
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace promo {

constexpr size_t MAX_FILE_BYTES = 1024 * 1024;

struct AppRecord {
    int posid = 0;
    std::string packagename;
    std::string iconurl;
};

std::optional<std::vector<AppRecord>> parseApps(const std::string& text, std::string* error);
// The text of an apps file: a regular file of at most MAX_FILE_BYTES, its size checked before it is
// read; a FIFO or a device is refused without waiting on it.
std::optional<std::string> readAppsFile(const std::string& path, std::string* error);
std::optional<std::vector<AppRecord>> loadApps(const std::string& path, std::string* error);
// The reply to the app-list request: the records as a JSON array, icon paths made URLs on base.
std::string appListReply(const std::vector<AppRecord>& apps, const std::string& base);

} // namespace promo
