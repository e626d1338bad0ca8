#pragma once
// The process-wide statics a restart puts back. Each registers its reset where it is defined, with a
// file-scope registrar, so no list of them can forget one:
//
//     const tb::ResetOnRestart resetClock(tb::engineResets(), tb::ResetStage::Services, "Clock",
//                                         [] { Clock::instance().unfix(); });
//
// resetAll runs the resets by stage, and by name within a stage, whatever the link order. A static in
// a file the program does not link was never set and needs no reset. The engine's registry lives here,
// below every engine folder; EngineRuntime::reset runs it. The library keeps a registry of its own.
#include <vector>

namespace tb {

// The engine's stages, first to last: what is in flight, the scenes (their destructors may still
// reach the caches, the audio or the log), the caches, the services, and the records.
enum class ResetStage { Requests, Scenes, Caches, Services, Records };

class ResetRegistry {
  public:
    using Reset = void (*)();

    void add(int stage, const char* name, Reset reset);
    void resetAll() const;

  private:
    struct Entry {
        int stage;
        const char* name;
        Reset reset;
    };
    std::vector<Entry> entries_;
};

ResetRegistry& engineResets();

struct ResetOnRestart {
    ResetOnRestart(ResetRegistry& registry, int stage, const char* name, ResetRegistry::Reset reset) {
        registry.add(stage, name, reset);
    }
    ResetOnRestart(ResetRegistry& registry, ResetStage stage, const char* name, ResetRegistry::Reset reset)
        : ResetOnRestart(registry, int(stage), name, reset) {}
};

} // namespace tb
