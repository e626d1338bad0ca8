#pragma once
// The library's process-wide state in one place. reset() drops the running scenes, puts the library's
// singletons back to what a fresh process has (no saved-data singleton, no host channel, no menu
// factory, none of the lobby's kept host answers, app list or server address), then resets the
// engine (tb::EngineRuntime::reset). The runner's driver and the library's test fixtures start from
// it and end with it. Each of those statics registers its reset where it is defined
// (state/LibraryResets.h).
class LibraryState {
  public:
    static void reset();
};
