#pragma once
// A fresh directory under the system's temporary directory, removed with everything in it at the end.
#include <optional>
#include <string>

class TempDir {
  public:
    // nullopt when the directory cannot be made.
    static std::optional<TempDir> create(const std::string& prefix);
    TempDir(TempDir&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
    TempDir& operator=(TempDir&& other) noexcept;
    TempDir(const TempDir&) = delete;
    ~TempDir();
    const std::string& path() const { return path_; }

  private:
    explicit TempDir(std::string path) : path_(std::move(path)) {}
    void remove();
    std::string path_;
};
