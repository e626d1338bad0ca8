// The promotion server's app-list reply as the lobby reads it: any text gives records or leaves the
// list untouched, never more records than the root has children.
#include "lobby/AppList.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int setUp = fuzz::quiet();
    (void)setUp;
    std::vector<MAppmodel> list{{-7, "kept", "kept"}};
    AppList::Reply reply = AppList::read(fuzz::text(data, size));
    const bool usable = AppList::apply(reply, list);
    if (!usable && (list.size() != 1 || list[0].pkgName != "kept")) std::abort();
    if (usable && list.size() > size) std::abort();
    fuzz::settle();
    return 0;
}
