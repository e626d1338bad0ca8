/*
 * Holds the current host channel and guards each call with a lookup on it. A missing channel and a
 * missing method take the same path: the log text is written and the caller learns that nothing
 * was called.
 */
#include "state/HostBridge.h"

#include "engine/base/Log.h"
#include "state/LibraryResets.h"

namespace {
// Returned by reference so that setChannel can assign through it.
HostChannel*& currentChannel() {
    static HostChannel* channel = nullptr;
    return channel;
}
} // namespace

void HostBridge::setChannel(HostChannel* channel) {
    currentChannel() = channel;
}

HostChannel* HostBridge::channel() {
    return currentChannel();
}

bool HostBridge::exists(const char* cls, const char* name, const char* sig) {
    HostChannel* host = channel();
    return host && host->hasStaticMethod(cls, name, sig);
}

bool HostBridge::callVoid(const char* cls, const char* name, const char* sig,
                          const std::vector<HostChannel::Arg>& args, const char* missingLog) {
    if (!exists(cls, name, sig)) {
        tb::logText(missingLog);
        return false;
    }
    // exists has just shown that the channel is not null.
    channel()->callStaticVoid(cls, name, sig, args);
    return true;
}

// The empty optional means the method was not called, which keeps it apart from a host that
// answers 0.
std::optional<int> HostBridge::callInt(const char* cls, const char* name, const char* sig,
                                       const char* missingLog) {
    if (!exists(cls, name, sig)) {
        tb::logText(missingLog);
        return std::nullopt;
    }
    return channel()->callStaticInt(cls, name, sig);
}

namespace {

// Only the pointer is dropped, since the bridge does not own the channel.
const LibraryReset resetHostBridge(LibraryResetStage::Values, "HostBridge",
                                   [] { HostBridge::setChannel(nullptr); });

} // namespace
