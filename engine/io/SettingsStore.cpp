/*
 * Keeps settings in a map in memory and rewrites the whole file when they change. Nothing is read
 * at open(): the first read or write goes through ensureLoaded(), which cleans up, parses the file
 * and deals with damage. A write marks the store dirty and saves at once unless a batch is open,
 * in which case the outermost batch saves as it ends. When persist_ is false, save() does nothing
 * and the entries last only as long as the process or the next reload.
 */
#include "engine/io/SettingsStore.h"

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/LocalFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace tb {

namespace {

constexpr int MAX_DAMAGED_COPIES = 1000;
constexpr size_t MAX_DROPPED_LOGGED = 20;

// strtol stops at the first character that is not a digit, so "12abc" gives 12, while "abc" and ""
// give 0. Values beyond int are clamped, not wrapped: "3000000000" gives 2147483647.
int textToInt(const std::string& s) {
    long v = std::strtol(s.c_str(), nullptr, 10);
    if (v < INT_MIN) return INT_MIN;
    if (v > INT_MAX) return INT_MAX;
    return static_cast<int>(v);
}

} // namespace

SettingsStore& SettingsStore::instance() {
    static SettingsStore store;
    return store;
}

std::string SettingsStore::fileIn(const std::string& dir) {
    // An empty dir gives the bare file name, relative to the working directory; adding a slash
    // there would point at the file system's root.
    if (dir.empty() || dir.back() == '/') return dir + FILE_NAME;
    return dir + "/" + FILE_NAME;
}

void SettingsStore::open(const std::string& path) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Path and entries change under one lock, so no other thread can pair the new path with the
    // old entries. Changes not yet saved to the old file are dropped, not flushed.
    path_ = path;
    reload();
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const Value* v = find(key);
    if (!v) return defaultValue;
    if (auto* i = std::get_if<int>(v)) return *i;
    if (auto* b = std::get_if<bool>(v)) return *b ? 1 : 0;
    return textToInt(std::get<std::string>(*v));
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const Value* v = find(key);
    if (!v) return defaultValue;
    if (auto* b = std::get_if<bool>(v)) return *b;
    if (auto* i = std::get_if<int>(v)) return *i != 0;
    // Only the exact text "true" counts: the string "1" reads as false, although the integer 1
    // reads as true.
    return std::get<std::string>(*v) == "true";
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const Value* v = find(key);
    if (!v) return defaultValue;
    if (auto* s = std::get_if<std::string>(v)) return *s;
    if (auto* b = std::get_if<bool>(v)) return *b ? "true" : "false";
    return std::to_string(std::get<int>(*v));
}

bool SettingsStore::hasKey(const std::string& key) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return find(key) != nullptr;
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    set(key, value);
}
void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    set(key, value);
}
void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    set(key, value);
}

void SettingsStore::sync() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Before the first load there can be no change to write, so sync() does not trigger one.
    if (!loaded_ || !persist_) return;
    if (dirty_ && batchDepth_ == 0) {
        save(true);
        return;
    }
    // Ordinary writes are saved without a flush, so a store that is not dirty may still have to
    // reach the disk. Inside a batch this flushes the file as it stands, without the pending
    // changes.
    if (LocalFile::exists(path_) && !LocalFile::sync(path_))
        log("SettingsStore: cannot sync %s (%s)", path_.c_str(), std::strerror(errno));
}

// The mutex is recursive, so the thread that owns the batch can still call the setters and nest
// further batches. The batch must be destroyed on the thread that created it, since only that
// thread may unlock.
SettingsStore::Batch::Batch(SettingsStore& s) : store_(s) {
    store_.mutex_.lock(); // held for the whole batch: its writes go out together
    ++store_.batchDepth_;
}

SettingsStore::Batch::~Batch() {
    // Saving comes before the unlock, so other threads get in only once the grouped changes have
    // been handed to save().
    if (--store_.batchDepth_ == 0 && store_.dirty_) store_.save(false);
    store_.mutex_.unlock();
}

void SettingsStore::reload() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    loaded_ = false;
    dirty_ = false;
    entries_.clear();
}

// The caller must hold mutex_ while it uses the result, which points into entries_ and dies with a
// reload. The getters copy the value out before they unlock.
const SettingsStore::Value* SettingsStore::find(const std::string& key) {
    ensureLoaded();
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

void SettingsStore::set(const std::string& key, Value value) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    ensureLoaded();
    // The old value is not compared, so setting an equal value also rewrites the file.
    entries_[key] = std::move(value);
    dirty_ = true;
    if (batchDepth_ == 0) save(false);
}

void SettingsStore::ensureLoaded() {
    if (loaded_) return;
    // Set before the work starts, so a file that fails to load is not tried again on every access,
    // only after open() or reload().
    loaded_ = true;
    // A failed moveAside() may have turned saving off for the previous load; each load starts with
    // it on again.
    persist_ = true;
    dirty_ = false;
    entries_.clear();
    if (path_.empty()) {
        persist_ = false;
        return;
    }
    removeStaleTemporaries();
    if (!LocalFile::exists(path_)) return;
    SettingsFile::Loaded file = SettingsFile::load(path_);
    if (!file.parsed) {
        log("SettingsStore: %s is damaged or unreadable (%s); starting with empty settings", path_.c_str(),
            file.problem.c_str());
        // Without this the next save would replace the unreadable file and lose what might still
        // be recovered from it by hand.
        moveAside();
        return;
    }
    entries_ = std::move(file.parsed->entries);
    const std::vector<std::string>& dropped = file.parsed->dropped;
    if (dropped.empty()) return;
    log("SettingsStore: %s is damaged; kept %zu entries, dropped %zu", path_.c_str(), entries_.size(),
        dropped.size());
    for (size_t i = 0; i < dropped.size() && i < MAX_DROPPED_LOGGED; ++i)
        log("SettingsStore: dropped %s", dropped[i].c_str());
    if (dropped.size() > MAX_DROPPED_LOGGED)
        log("SettingsStore: and %zu more dropped", dropped.size() - MAX_DROPPED_LOGGED);
    // The damaged copy goes aside and the kept entries make a sound file at once.
    moveAside();
    // Marked dirty first, so that if this save fails a later set() or sync() tries again. If
    // moveAside() failed, save() returns at once and the damaged file stays as it is.
    dirty_ = true;
    save(true);
}

// Temporary files of writes that a kill interrupted; the complete file is the renamed one.
void SettingsStore::removeStaleTemporaries() const {
    std::filesystem::path file(path_);
    // Those of today's writes, and those of earlier versions, which added a suffix to the name.
    const std::string prefixes[] = {
        std::filesystem::path(LocalFile::temporaryPrefix(path_)).filename().string(),
        file.filename().string() + ".tmp-"};
    std::filesystem::path dir = file.parent_path().empty() ? "." : file.parent_path();
    std::error_code ec;
    // The error_code overload keeps an unreadable or missing directory from throwing; the loop
    // then simply does not run.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefixes[0]) || name.starts_with(prefixes[1]))
            std::filesystem::remove(it->path(), ec);
    }
}

void SettingsStore::moveAside() {
    // Takes the first free number, so earlier damaged copies are never replaced: with ".damaged-1"
    // present the file becomes ".damaged-2". Only EEXIST is worth another number; any other error
    // would most likely repeat.
    for (int n = 1; n <= MAX_DAMAGED_COPIES; ++n) {
        std::string target = path_ + ".damaged-" + std::to_string(n);
        if (LocalFile::renameNoReplace(path_, target)) {
            log("SettingsStore: moved the damaged settings to %s", target.c_str());
            return;
        }
        if (errno != EEXIST) break;
    }
    log("SettingsStore: cannot move %s aside (%s); settings will not be saved", path_.c_str(),
        std::strerror(errno));
    // The damaged file still occupies path_, and a save would overwrite it, so the settings stay
    // in memory until the next load.
    persist_ = false;
}

void SettingsStore::save(bool durable) {
    if (!persist_) return;
    std::string text = SettingsFile::serialize(entries_);
    // A file that the next start would refuse is not written; the old one stays.
    if (text.size() > SettingsFile::MAX_FILE_BYTES) {
        log("SettingsStore: the settings have grown beyond %zu bytes; %s not written",
            SettingsFile::MAX_FILE_BYTES, path_.c_str());
        return;
    }
    if (!LocalFile::writeAtomically(path_, text, durable)) {
        log("SettingsStore: cannot write %s (%s)", path_.c_str(), std::strerror(errno));
        return;
    }
    // Cleared only after a completed write. A refused or failed one leaves the flag set, so the
    // next set(), sync() or batch end tries again.
    dirty_ = false;
}

namespace {

// Opening an empty path forgets the entries and the file name, so after a reset the store is in
// memory only until open() names a file again.
const ResetOnRestart resetSettingsStore(engineResets(), ResetStage::Services, "SettingsStore",
                                        [] { SettingsStore::instance().open(""); });

} // namespace

} // namespace tb
