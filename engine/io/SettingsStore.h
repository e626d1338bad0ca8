#pragma once
// Key-value settings kept in one file, "UserDefault.xml" in the writable directory, which whoever
// starts the engine names with open(). Every write replaces the file atomically (temporary file, then
// rename); sync() forces it to disk (background, exit). A damaged file is logged and moved aside; the
// store keeps its well-formed entries and writes them to a fresh file, or starts empty when the file
// cannot be read or parsed at all. With no file the settings live in memory only. Any thread may
// call it; a batch holds it for the others until it ends.
#include "engine/io/SettingsFile.h"

#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace tb {

class SettingsStore {
  public:
    static constexpr const char* FILE_NAME = "UserDefault.xml";

    static SettingsStore& instance();

    // Reads convert between entry types the way a text store would: a bool reads as 0/1, an integer
    // as true when non-zero, a string as its decimal value or as true when it is "true".
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    bool hasKey(const std::string& key);
    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setStringForKey(const std::string& key, const std::string& value);
    void sync();

    // Groups writes: while a batch is open the file is replaced once, when the outermost batch ends.
    class Batch {
      public:
        explicit Batch(SettingsStore& s);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        SettingsStore& store_;
    };

    // The settings file of a writable directory.
    static std::string fileIn(const std::string& dir);
    // Uses the file from now on (empty: none); what was loaded is forgotten, the next access loads it.
    void open(const std::string& path);
    // Forgets what was loaded; the next access loads the file again.
    void reload();
    std::string filePath() const {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        return path_;
    }

  private:
    using Value = SettingsFile::Value;

    SettingsStore() = default;
    const Value* find(const std::string& key);
    void set(const std::string& key, Value value);
    void ensureLoaded();
    void removeStaleTemporaries() const;
    void moveAside();
    void save(bool durable);

    mutable std::recursive_mutex mutex_;
    SettingsFile::Entries entries_;
    std::string path_; // empty: in memory only
    bool loaded_ = false;
    bool dirty_ = false;  // the file lags behind the entries
    bool persist_ = true; // false when a damaged file could not be moved out of the way
    int batchDepth_ = 0;
};

} // namespace tb
