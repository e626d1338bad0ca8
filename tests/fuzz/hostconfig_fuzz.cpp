// The host config: any text gives a usable config (defaults for what it cannot use), whose store
// page of a package name is an http(s) address naming the package.
#include "host/HostConfig.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int setUp = fuzz::quiet();
    (void)setUp;
    const HostConfig config = HostConfig::parse(fuzz::text(data, size));
    const std::optional<std::string> page = config.storePage("com.example.app");
    if (page && (!(page->starts_with("http://") || page->starts_with("https://")) ||
                 page->find("com.example.app") == std::string::npos))
        std::abort();
    config.storePage("not a package");
    fuzz::settle();
    return 0;
}
