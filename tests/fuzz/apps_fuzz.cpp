// The promotion server's apps file: any text is refused with a reason or gives records whose reply
// is JSON holding the same records.
#include "AppsFile.h"

#include <nlohmann/json.hpp>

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
    const nlohmann::json reply = nlohmann::json::parse(promo::appListReply(*apps, "http://127.0.0.1:1"));
    if (!reply.is_array() || reply.size() != apps->size()) std::abort();
    for (size_t i = 0; i < apps->size(); ++i) {
        if (reply[i]["posid"] != (*apps)[i].posid || reply[i]["packagename"] != (*apps)[i].packagename)
            std::abort();
    }
    return 0;
}
