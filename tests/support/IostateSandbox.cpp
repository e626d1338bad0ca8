/*
 * Builds a throwaway directory tree and points the engine's file loader and settings store at it.
 * The constructor creates the directories first, then resets the engine, then wires the loader and
 * opens the settings file. The destructor resets the engine before it deletes the tree.
 */
#include "tests/support/IostateSandbox.h"

#include "engine/io/FileLoader.h"
#include "engine/io/SettingsStore.h"
#include "engine/runtime/EngineRuntime.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace iostate {

namespace fs = std::filesystem;

Sandbox::Sandbox() {
    // mkdtemp replaces the six X's in place, so the string must be mutable and holds the real path
    // afterwards.
    std::string pattern = (fs::temp_directory_path() / "tambre-io-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    fs::create_directories(assets());
    fs::create_directories(writable());
    tb::EngineRuntime::reset();
    auto& loader = tb::FileLoader::instance();
    loader.setAssetSource(std::make_unique<tb::DirectoryAssetSource>(assets()));
    loader.setWritablePath(writable());
    tb::SettingsStore::instance().open(settingsFile());
}

Sandbox::~Sandbox() {
    tb::EngineRuntime::reset();
    // The error_code overload reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void Sandbox::write(const std::string& relative, const std::string& contents) const {
    fs::path path = fs::path(root_) / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

std::string Sandbox::read(const std::string& relative) const {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(fs::path(root_) / relative, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool Sandbox::exists(const std::string& relative) const {
    return fs::exists(fs::path(root_) / relative);
}

} // namespace iostate
