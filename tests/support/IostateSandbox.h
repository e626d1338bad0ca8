#pragma once
// File-access test stage: a reset engine and a fresh temporary directory with an asset root ("assets")
// and a writable directory ("writable"), wired into the file loader and the settings store; the
// engine is reset again and the directory removed at the end.
#include <string>

namespace iostate {

class Sandbox {
  public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const std::string& root() const { return root_; }
    std::string assets() const { return root_ + "/assets"; }
    std::string writable() const { return root_ + "/writable"; }
    std::string settingsFile() const { return writable() + "/UserDefault.xml"; }
    // Writes a file under root, creating its directories.
    void write(const std::string& relative, const std::string& contents) const;
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;

  private:
    std::string root_;
};

} // namespace iostate
