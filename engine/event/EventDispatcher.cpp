/*
 * Attaches listeners to nodes and calls the active ones for touches and keys. A new touch is
 * offered from the top-most drawn node down; the listeners that claim it are stored under its id,
 * and its later phases go to them alone. A handler may remove listeners or switch the scene in the
 * middle of a delivery, so the loops walk their own lists of references and check again before
 * each call. Removal likewise moves references into a local vector, which is released only after
 * the tables agree again.
 */
#include "engine/event/EventDispatcher.h"

#include "engine/base/Log.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

namespace tb {

namespace {
// Drawing order of every node of the tree (children with z < 0, the node, the other children).
void numberInDrawingOrder(Node* node, std::unordered_map<const Node*, size_t>& order) {
    // Counts on the children being sorted by z: the first loop stops at the first child with z >=
    // 0. The rank is the map's size before the insertion, so a node with one child at z -1 and one
    // at z 0 gives that child 0, itself 1 and the other child 2.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawingOrder(children[i], order);
    order.emplace(node, order.size());
    for (; i < children.size(); ++i)
        numberInDrawingOrder(children[i], order);
}

bool isActive(const EventListener& listener) {
    // The node is null once a listener has been taken out, so the null test must come before
    // isRunning.
    return listener.isEnabled() && listener.getNode() && listener.getNode()->isRunning();
}

enum class Phase { Moved, Ended, Cancelled };
} // namespace

struct EventDispatcher::Impl {
    struct TouchState {
        Touch touch;
        std::vector<RefPtr<TouchListener>> claimers;
    };

    // In order of registration; a removed listener leaves a null slot until the next compaction, so
    // removing the listeners of many nodes costs no more than registering them did.
    std::vector<RefPtr<EventListener>> listeners;
    size_t holes = 0;
    // Raw pointers, kept valid by the references in listeners; an entry must go whenever its
    // listener is taken out.
    std::unordered_multimap<const Node*, EventListener*> byNode;
    std::map<int, TouchState> touches;

    // Unregisters a listener whose byNode entry the caller erases; it moves to removed, which the
    // caller drops once the dispatcher is consistent.
    void take(EventListener* l, std::vector<RefPtr<EventListener>>& removed) {
        l->registered_ = false;
        l->node_ = nullptr;
        // slot_ must be the current index here. Moving the reference out leaves the null slot and
        // keeps the listener alive until the caller drops removed.
        removed.push_back(std::move(listeners[l->slot_]));
        ++holes;
    }

    void compact() {
        // Waits until more than half the slots are empty: 2 holes in 4 slots stay, 3 in 5 are
        // squeezed out. The survivors keep their order but change index, so slot_ has to be
        // written again.
        if (holes * 2 <= listeners.size()) return;
        std::erase_if(listeners, [](const RefPtr<EventListener>& l) { return !l; });
        for (size_t i = 0; i < listeners.size(); ++i)
            listeners[i]->slot_ = i;
        holes = 0;
    }

    // Active listeners of kind T in the running scene, top-most drawn node first; equal nodes keep
    // the order of registration.
    template <class T> std::vector<RefPtr<T>> ordered() const {
        std::vector<RefPtr<T>> out;
        Scene* scene = Director::instance().getRunningScene();
        if (!scene) return out;
        std::unordered_map<const Node*, size_t> order;
        numberInDrawingOrder(scene, order);
        std::vector<std::pair<size_t, T*>> ranked;
        for (const auto& l : listeners) {
            auto* typed = l ? dynamic_cast<T*>(l.get()) : nullptr;
            if (!typed || !isActive(*typed)) continue;
            auto it = order.find(typed->getNode());
            // A node that runs but is not in the running scene's tree has no rank, and its
            // listener is left out.
            if (it != order.end()) ranked.emplace_back(it->second, typed);
        }
        // A higher rank is drawn later and so lies on top. The sort must be stable, or listeners
        // of one node would lose their order of registration.
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        out.reserve(ranked.size());
        for (auto& [rank, l] : ranked)
            out.emplace_back(l);
        return out;
    }

    void deliver(int id, Vec2 location, Phase phase) {
        if (Director::instance().isInTransition()) return;
        auto it = touches.find(id);
        if (it == touches.end()) return;
        // Works on copies, since a handler may begin or cancel touches and so change the map under
        // this loop.
        Touch touch = it->second.touch;
        // A cancel brings no position, so the touch keeps its last one. Otherwise the old point
        // becomes the previous one: a touch at (10, 10) moved to (15, 10) reports previous (10,
        // 10) and location (15, 10).
        if (phase != Phase::Cancelled) {
            touch.previousLocation = touch.location;
            touch.location = location;
        }
        std::vector<RefPtr<TouchListener>> claimers = it->second.claimers;
        // The map is brought up to date before the handlers run: the next move starts from this
        // point, and an ended id is free again even if a handler begins it anew.
        if (phase == Phase::Moved)
            it->second.touch = touch;
        else
            touches.erase(it);
        for (auto& l : claimers) {
            if (Director::instance().isInTransition()) return; // a handler switched the scene
            if (!l->registered_ || !isActive(*l)) continue;
            Node* node = l->getNode();
            const auto& callback = phase == Phase::Moved   ? l->onTouchMoved
                                   : phase == Phase::Ended ? l->onTouchEnded
                                                           : l->onTouchCancelled;
            if (callback) callback(&touch, node);
        }
    }

    void deliverKey(int keyCode, bool pressed) {
        if (Director::instance().isInTransition()) return;
        for (auto& l : ordered<KeyListener>()) {
            if (Director::instance().isInTransition()) return; // a handler switched the scene
            if (!l->registered_ || !isActive(*l)) continue;    // removed or left by an earlier listener
            const auto& callback = pressed ? l->onKeyPressed : l->onKeyReleased;
            if (callback) callback(keyCode, l->getNode());
        }
    }
};

EventDispatcher::EventDispatcher() : impl_(std::make_unique<Impl>()) {}

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    // A listener holds a single node_ and slot_; a second attachment would overwrite them and
    // leave the first entry pointing at the wrong place.
    if (listener->registered_) {
        log("EventDispatcher: listener already attached to a node; use clone() for another one");
        return;
    }
    listener->node_ = node;
    listener->registered_ = true;
    listener->slot_ = impl_->listeners.size();
    impl_->listeners.emplace_back(listener);
    impl_->byNode.emplace(node, listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    auto [first, last] = impl_->byNode.equal_range(listener->node_);
    // A node may have several listeners under the same key, so only the entry of this one is
    // erased. The erase invalidates the iterator, hence the break.
    for (auto it = first; it != last; ++it) {
        if (it->second != listener) continue;
        impl_->byNode.erase(it);
        break;
    }
    std::vector<RefPtr<EventListener>> removed;
    impl_->take(listener, removed);
    impl_->compact();
}

void EventDispatcher::removeEventListenersForNode(Node* node) {
    auto [first, last] = impl_->byNode.equal_range(node);
    if (first == last) return;
    std::vector<RefPtr<EventListener>> removed;
    // take leaves byNode alone, so the range stays valid through the loop and is erased in one go
    // afterwards.
    for (auto it = first; it != last; ++it)
        impl_->take(it->second, removed);
    impl_->byNode.erase(first, last);
    impl_->compact();
}

void EventDispatcher::removeAll() {
    std::vector<RefPtr<EventListener>> removed;
    // Empties the dispatcher first, then marks the listeners as unregistered, so that a delivery
    // still under way skips them and they can be attached again.
    removed.swap(impl_->listeners);
    impl_->byNode.clear();
    impl_->holes = 0;
    for (auto& l : removed) {
        if (!l) continue;
        l->registered_ = false;
        l->node_ = nullptr;
    }
    std::map<int, Impl::TouchState> touches;
    touches.swap(impl_->touches);
}

void EventDispatcher::forgetTouches() {
    std::map<int, Impl::TouchState> touches;
    touches.swap(impl_->touches);
}

void EventDispatcher::touchBegan(int id, Vec2 location) {
    if (Director::instance().isInTransition()) return;
    // A touch id that begins again without having ended: the old one is cancelled first.
    if (impl_->touches.count(id)) touchCancelled(id);
    // At the start the current, starting and previous points are all the same.
    Touch touch{id, location, location, location};
    std::vector<RefPtr<TouchListener>> claimers;
    for (auto& l : impl_->ordered<TouchListener>()) {
        if (Director::instance().isInTransition()) return; // a handler switched the scene
        if (!l->registered_ || !isActive(*l) || !l->onTouchBegan) continue;
        if (!l->onTouchBegan(&touch, l->getNode())) continue;
        claimers.push_back(l);
        // Swallowing counts only for a listener that has claimed the touch. Without it the touch
        // goes on down, so several listeners can claim the same one.
        if (l->isSwallowTouches()) break;
    }
    // An unclaimed touch is not stored, so deliver finds no entry for its later phases and ignores
    // them.
    if (claimers.empty()) return;
    impl_->touches[id] = Impl::TouchState{touch, std::move(claimers)};
}

void EventDispatcher::touchMoved(int id, Vec2 location) {
    impl_->deliver(id, location, Phase::Moved);
}

void EventDispatcher::touchEnded(int id, Vec2 location) {
    impl_->deliver(id, location, Phase::Ended);
}

void EventDispatcher::touchCancelled(int id) {
    impl_->deliver(id, {}, Phase::Cancelled);
}

void EventDispatcher::keyPressed(int keyCode) {
    impl_->deliverKey(keyCode, true);
}

void EventDispatcher::keyReleased(int keyCode) {
    impl_->deliverKey(keyCode, false);
}

} // namespace tb
