// The icon cache's name rule: any URL gives no name or one plain file in the writable folder, with
// the picture's extension and a length the file system takes.
#include "engine/io/FileLoader.h"
#include "lobby/DtModel.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

struct Probe : DtModel {};

std::string writable() {
    const std::string dir = (std::filesystem::temp_directory_path() / "tambre-fuzz-cachename").string();
    std::filesystem::create_directories(dir);
    tb::FileLoader::instance().setWritablePath(dir);
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int setUp = fuzz::quiet();
    (void)setUp;
    static const std::string dir = writable();
    static Probe probe;
    const std::string path = probe.getImagePath(fuzz::text(data, size));
    fuzz::settle();
    if (path.empty()) return 0;
    if (!path.starts_with(dir + "/")) std::abort();
    const std::string name = path.substr(dir.size() + 1);
    const long max = pathconf(dir.c_str(), _PC_NAME_MAX);
    if (name.empty() || name.find('/') != std::string::npos || name.find('\0') != std::string::npos ||
        name.size() > size_t(max > 0 ? max : 255) || !(name.ends_with(".png") || name.ends_with(".jpg")))
        std::abort();
    return 0;
}
