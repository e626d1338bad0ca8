/*
 * Makes a uniquely named directory and deletes it with its owner; an empty path_ marks an object
 * that owns nothing.
 */
#include "desktop/driver/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

std::optional<TempDir> TempDir::create(const std::string& prefix) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    // mkdtemp replaces the X's in place, so it needs a writable, terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return std::nullopt;
    return TempDir(buffer.data());
}

TempDir& TempDir::operator=(TempDir&& other) noexcept {
    // Without this, self-assignment would delete the directory.
    if (this == &other) return *this;
    remove();
    path_ = std::move(other.path_);
    other.path_.clear();
    return *this;
}

TempDir::~TempDir() {
    remove();
}

void TempDir::remove() {
    if (path_.empty()) return;
    // Errors are dropped, since the destructor must not throw.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    path_.clear();
}
