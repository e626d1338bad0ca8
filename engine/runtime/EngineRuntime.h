#pragma once
// The engine's process-wide state in one place. reset() puts every engine singleton back to what a
// fresh process has: no pending HTTP requests (abandoned at once) and the client's time-outs; no scenes,
// scheduled callbacks, actions or listeners; empty picture, sprite-frame and font caches; a recording audio
// backend; the file loader's defaults (no asset source, search path "assets/", no writable directory, no
// content filter); a settings store with no file; the wall clock; a fresh random seed; an empty trace that
// records and has no sink; an empty log capture that echoes. Each of them registers its reset where it is
// defined (engine/base/ResetRegistry.h); reset() runs them all. The runner's driver and every test fixture
// start from it and end with it.
namespace tb {

class EngineRuntime {
  public:
    static void reset();
};

} // namespace tb
