// The promotion server's apps file: any text is refused with a reason or gives records whose reply
// is JSON holding the same records.
#include "AppsFile.h"

#include "engine/io/Json.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto apps = promo::parseApps(std::string(reinterpret_cast<const char*>(data), size), &error);
    if (!apps) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::optional<tb::Json> reply = tb::Json::parse(promo::appListReply(*apps, "http://127.0.0.1:1"));
    if (!reply || !reply->isArray() || reply->size() != apps->size()) std::abort();
    for (size_t i = 0; i < apps->size(); ++i) {
        const tb::Json* posid = (*reply)[i].find("posid");
        const tb::Json* name = (*reply)[i].find("packagename");
        if (!posid || posid->integer() != (*apps)[i].posid || !name ||
            name->string() != (*apps)[i].packagename)
            std::abort();
    }
    return 0;
}
