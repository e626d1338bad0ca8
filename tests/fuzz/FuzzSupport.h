#pragma once
// What every fuzz target shares: the engine's log and trace kept quiet and from growing, autoreleased
// objects dropped after each input.
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Trace.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Run after each input.
inline void settle() {
    tb::AutoreleasePool::instance().drain();
    tb::LogCapture::instance().clear();
}

inline int quiet() {
    tb::LogCapture::instance().setEchoToStderr(false);
    tb::Trace::instance().setRecording(false);
    return 0;
}

} // namespace fuzz
