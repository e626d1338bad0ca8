#pragma once
// What the in-process host answers: the results of its queries, the methods it does not have, and
// what its back-key handler does. Read from a JSON host config; anything unreadable keeps a default.
#include <map>
#include <set>
#include <string>

struct HostConfig {
    enum class BackButton { Quit, Log };

    // Query results by method name ("getOpenday", "getPkgType", "IsShowCommAgent").
    std::map<std::string, int> answers{{"getOpenday", 0}, {"getPkgType", 1}, {"IsShowCommAgent", 1}};
    // Methods the host lacks, as "class/in/slash/form.method".
    std::set<std::string> missing;
    BackButton backButton = BackButton::Quit;

    // Defaults, updated by whatever the text gives; a malformed text or entry is logged and skipped.
    static HostConfig parse(const std::string& json);
    // An unreadable file is logged and gives the defaults.
    static HostConfig load(const std::string& path);
};
