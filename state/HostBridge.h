#pragma once
// Every library-to-host call goes through here: the method is looked up by class, name and type
// signature on the current host channel at each call; a missing method logs the given text.
#include "state/HostChannel.h"

#include <optional>
#include <string>
#include <vector>

namespace HostClass {
inline constexpr const char* ACTIVITY = "com/korvanti/tambre/PellowActivity";
inline constexpr const char* SDK = "com/pp/sdk/KestPPUtil";
} // namespace HostClass

class HostBridge {
  public:
    // Not owned; the platform sets it before start-up. Without a channel every method is missing.
    static void setChannel(HostChannel* channel);
    static HostChannel* channel();
    // True when the method existed and was called; otherwise logs missingLog.
    static bool callVoid(const char* cls, const char* name, const char* sig,
                         const std::vector<HostChannel::Arg>& args, const char* missingLog);
    static std::optional<int> callInt(const char* cls, const char* name, const char* sig,
                                      const char* missingLog);
    static bool exists(const char* cls, const char* name, const char* sig);
};
