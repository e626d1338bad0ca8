#pragma once
// What the in-process host answers: the results of its queries, the methods it does not have, and
// what its back-key handler does. Read from a JSON host config; anything unreadable keeps a default.
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>

struct HostConfig {
    enum class BackButton { Quit, Log };

    // Query results by method name ("getOpenday", "getPkgType", "IsShowCommAgent").
    std::map<std::string, int> answers{{"getOpenday", 0}, {"getPkgType", 1}, {"IsShowCommAgent", 1}};
    // Methods the host lacks, as "class/in/slash/form.method".
    std::set<std::string> missing;
    BackButton backButton = BackButton::Quit;
    // The store page of an app: a http(s) address with one "%s" for the package name.
    std::string storeUrl = "https://play.google.com/store/apps/details?id=%s";
    // Files with the texts of the privacy dialog and the user agreement; relative to the config's
    // folder when read from a file. Empty: the player says that no text is set.
    std::string privacyFile, agreementFile;

    // The store page of a package; nullopt (logged) for a name that is no Android package name.
    std::optional<std::string> storePage(const std::string& package) const;

    static constexpr size_t MAX_FILE_BYTES = 1 << 20;

    // Defaults, updated by whatever the text gives; a malformed text or entry is logged (naming the
    // fault) and skipped. A number out of range costs only its own entry.
    static HostConfig parse(const std::string& json);
    // A file that cannot be read, is not a regular file or is larger than MAX_FILE_BYTES is logged and
    // gives the defaults.
    static HostConfig load(const std::string& path);
};
