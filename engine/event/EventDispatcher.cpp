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
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawingOrder(children[i], order);
    order.emplace(node, order.size());
    for (; i < children.size(); ++i)
        numberInDrawingOrder(children[i], order);
}

bool isActive(const EventListener& listener) {
    return listener.isEnabled() && listener.getNode() && listener.getNode()->isRunning();
}

enum class Phase { Moved, Ended, Cancelled };
} // namespace

struct EventDispatcher::Impl {
    struct TouchState {
        Touch touch;
        std::vector<RefPtr<TouchListener>> claimers;
    };

    std::vector<RefPtr<EventListener>> listeners; // in order of registration
    std::map<int, TouchState> touches;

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
            auto* typed = dynamic_cast<T*>(l.get());
            if (!typed || !isActive(*typed)) continue;
            auto it = order.find(typed->getNode());
            if (it != order.end()) ranked.emplace_back(it->second, typed);
        }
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
        Touch touch = it->second.touch;
        if (phase != Phase::Cancelled) {
            touch.previousLocation = touch.location;
            touch.location = location;
        }
        std::vector<RefPtr<TouchListener>> claimers = it->second.claimers;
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
    if (listener->registered_) {
        log("EventDispatcher: listener already attached to a node; use clone() for another one");
        return;
    }
    listener->node_ = node;
    listener->registered_ = true;
    impl_->listeners.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    listener->registered_ = false;
    listener->node_ = nullptr;
    auto& all = impl_->listeners;
    // Erasing releases the listener: keep it alive until the vector is consistent.
    RefPtr<EventListener> keep(listener);
    all.erase(std::remove(all.begin(), all.end(), listener), all.end());
}

void EventDispatcher::removeEventListenersForNode(Node* node) {
    std::vector<RefPtr<EventListener>> removed;
    auto& all = impl_->listeners;
    for (auto it = all.begin(); it != all.end();) {
        if ((*it)->node_ != node) {
            ++it;
            continue;
        }
        (*it)->registered_ = false;
        (*it)->node_ = nullptr;
        removed.push_back(std::move(*it));
        it = all.erase(it);
    }
}

void EventDispatcher::removeAll() {
    std::vector<RefPtr<EventListener>> removed;
    removed.swap(impl_->listeners);
    for (auto& l : removed) {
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
    Touch touch{id, location, location, location};
    std::vector<RefPtr<TouchListener>> claimers;
    for (auto& l : impl_->ordered<TouchListener>()) {
        if (Director::instance().isInTransition()) return; // a handler switched the scene
        if (!l->registered_ || !isActive(*l) || !l->onTouchBegan) continue;
        if (!l->onTouchBegan(&touch, l->getNode())) continue;
        claimers.push_back(l);
        if (l->isSwallowTouches()) break;
    }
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
