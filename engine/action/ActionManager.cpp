#include "engine/action/ActionManager.h"

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <unordered_map>
#include <vector>

namespace tb {

namespace {
constexpr size_t kPrefetchAhead = 16;

// Slot::flags. An interval is advanced without a virtual call; the rest through Action::advance.
constexpr uint8_t PAUSED = 1, REMOVED = 2, NOT_INTERVAL = 4;

struct Slot {
    RefPtr<Action> action;
    RefPtr<Node> target; // a running action keeps its target alive
    uint8_t flags;

    bool removed() const { return flags & REMOVED; }
};

// The memory the slot's action and target are about to touch.
void prefetch(const Slot& slot) {
    __builtin_prefetch(slot.action.get(), 1); // an interval's running state fits one line
    __builtin_prefetch(slot.target.get(), 1);
    __builtin_prefetch(reinterpret_cast<const char*>(slot.target.get()) + 56, 1);
}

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
        if (slot.removed()) return;
        slot.flags |= REMOVED;
        needsCompact = true;
        auto it = targets.find(slot.target.get());
        if (it != targets.end() && --it->second.actions == 0) targets.erase(it);
        slot.action->stop();
    }

    template <class Pred> void removeWhere(Pred pred) {
        for (size_t i = 0; i < slots.size(); ++i)
            if (!slots[i].removed() && pred(slots[i])) markRemoved(slots[i]);
        if (!updating) compact();
    }

    void setPaused(const Node* target, bool paused) {
        auto it = targets.find(target);
        if (it == targets.end()) return;
        it->second.paused = paused;
        for (Slot& slot : slots)
            if (slot.target.get() == target) slot.flags = paused ? slot.flags | PAUSED : slot.flags & ~PAUSED;
    }

    void advance(size_t i, double dt) {
        Slot& slot = slots[i];
        double left;
        if (slot.flags == 0)
            left = static_cast<ActionInterval*>(slot.action.get())->advance(dt);
        else if (slot.flags == NOT_INTERVAL)
            left = slot.action->advance(dt);
        else
            return;
        if (left >= 0) markRemoved(slots[i]); // index again: the vector may have grown
    }

    void compact() {
        if (!needsCompact) return;
        needsCompact = false;
        std::vector<Slot> graveyard;
        graveyard.swap(dead);
        size_t kept = 0;
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].removed())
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
    uint8_t flags = dynamic_cast<ActionInterval*>(action) ? 0 : NOT_INTERVAL;
    if (state.paused) flags |= PAUSED;
    impl_->slots.push_back(Slot{RefPtr<Action>(action), RefPtr<Node>(target), flags});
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
    // Actions added by callbacks are appended behind n and first advance in the next frame. Actions
    // and nodes live apart on the heap, so all but the last few slots fetch a later slot's memory.
    const size_t n = m.slots.size();
    const size_t fetching = n > kPrefetchAhead ? n - kPrefetchAhead : 0;
    size_t i = 0;
    for (; i < fetching; ++i) {
        prefetch(m.slots[i + kPrefetchAhead]);
        m.advance(i, dt);
    }
    for (; i < n; ++i)
        m.advance(i, dt);
    m.updating = false;
    m.compact();
}

} // namespace tb
