#pragma once
// Key-value settings kept in one file in the writable directory. Every write replaces the file
// atomically (temporary file, then rename); sync() forces it to disk (background, exit). A damaged
// file is logged and moved aside, and the store starts empty.
#include <map>
#include <string>
#include <variant>

namespace tb {

class SettingsStore {
public:
    static constexpr const char* FILE_NAME = "UserDefault.xml";

    static SettingsStore& instance();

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

    // Forgets what was loaded; the next access loads the file of the current writable directory.
    void reload();
    std::string filePath() const;

private:
    SettingsStore() = default;
    // ... implementation-defined members
};

} // namespace tb
