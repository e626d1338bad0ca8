#include "engine/action/ActionManager.h"

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <unordered_map>
#include <vector>

namespace tb {

namespace {
constexpr size_t kPrefetchAhead = 16;

struct Slot {
    RefPtr<Action> action;
    ActionInterval* interval; // the same action when it is one: advanced without a virtual call
    RefPtr<Node> target;      // a running action keeps its target alive
    bool paused;
    bool removed;
};

struct TargetState {
    size_t actions = 0;
    bool paused = false;
};
} // namespace

// All running actions sit in one contiguous array in the order they were added; removal only marks a
// slot and the array is compacted after the frame, so callbacks may stop or start actions at any time.
struct ActionManager::Impl {
    std::vector<Slot> slots;
    std::vector<Slot> dead; // reused buffer for compaction
    std::unordered_map<const Node*, TargetState> targets;
    bool updating = false, needsCompact = false;

    void markRemoved(Slot& slot) {
        if (slot.removed) return;
        slot.removed = true;
        needsCompact = true;
        auto it = targets.find(slot.target.get());
        if (it != targets.end() && --it->second.actions == 0) targets.erase(it);
        slot.action->stop();
    }

    template <class Pred> void removeWhere(Pred pred) {
        for (size_t i = 0; i < slots.size(); ++i)
            if (!slots[i].removed && pred(slots[i])) markRemoved(slots[i]);
        if (!updating) compact();
    }

    void setPaused(const Node* target, bool paused) {
        auto it = targets.find(target);
        if (it == targets.end()) return;
        it->second.paused = paused;
        for (Slot& slot : slots)
            if (slot.target.get() == target) slot.paused = paused;
    }

    void compact() {
        if (!needsCompact) return;
        needsCompact = false;
        std::vector<Slot> graveyard;
        graveyard.swap(dead);
        size_t kept = 0;
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].removed)
                graveyard.push_back(std::move(slots[i]));
            else if (kept++ != i)
                slots[kept - 1] = std::move(slots[i]);
        }
        slots.resize(kept);
        // Releasing may destroy nodes, whose destructors call back into the manager.
        graveyard.clear();
        if (dead.capacity() < graveyard.capacity()) dead.swap(graveyard);
    }
};

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}

ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (action->getTarget()) {
        // One action object drives one target at a time; a second start would corrupt the first run.
        log("ActionManager: action already running on a %s; not added to a %s",
            action->getTarget()->className().c_str(), target->className().c_str());
        return;
    }
    TargetState& state = impl_->targets[target];
    if (state.actions++ == 0) state.paused = paused;
    impl_->slots.push_back(Slot{RefPtr<Action>(action), dynamic_cast<ActionInterval*>(action),
                                RefPtr<Node>(target), state.paused, false});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    impl_->removeWhere([action](const Slot& s) { return s.action.get() == action; });
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!impl_->targets.count(target)) return;
    impl_->removeWhere([target](const Slot& s) { return s.target.get() == target; });
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    auto it = impl_->targets.find(target);
    return it == impl_->targets.end() ? 0 : it->second.actions;
}

void ActionManager::pauseTarget(Node* target) {
    impl_->setPaused(target, true);
}

void ActionManager::resumeTarget(Node* target) {
    impl_->setPaused(target, false);
}

void ActionManager::removeAll() {
    impl_->removeWhere([](const Slot&) { return true; });
}

void ActionManager::update(double dt) {
    Impl& m = *impl_;
    m.updating = true;
    // Actions added by callbacks are appended behind n and first advance in the next frame.
    const size_t n = m.slots.size();
    for (size_t i = 0; i < n; ++i) {
        // Actions and nodes live apart on the heap; fetch a few slots ahead so their memory is ready.
        if (i + kPrefetchAhead < n) {
            const Slot& ahead = m.slots[i + kPrefetchAhead];
            __builtin_prefetch(ahead.action.get());
            __builtin_prefetch(reinterpret_cast<const char*>(ahead.action.get()) + 64);
            __builtin_prefetch(ahead.target.get());
            __builtin_prefetch(reinterpret_cast<const char*>(ahead.target.get()) + 128);
        }
        if (m.slots[i].removed || m.slots[i].paused) continue;
        Slot& slot = m.slots[i];
        double left = slot.interval ? slot.interval->advance(dt) : slot.action->advance(dt);
        if (left >= 0) m.markRemoved(m.slots[i]); // index again: the vector may have grown
    }
    m.updating = false;
    m.compact();
}

} // namespace tb
