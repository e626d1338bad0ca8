#pragma once
// Delivers touches and keys to listeners attached to nodes. This is the one entry through which the
// platform (window, runner, tests) injects input; coordinates are design points.
#include "engine/base/Geometry.h"

#include <memory>

namespace tb {

class EventListener;
class Node;

class EventDispatcher {
  public:
    EventDispatcher();
    ~EventDispatcher();
    // The dispatcher keeps the listener until the node leaves for good or the listener is removed.
    // A listener serves one node; use TouchListener::clone for more.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForNode(Node* node);
    void removeAll();

    // Input is ignored while a scene transition runs.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id);
    void keyPressed(int keyCode);
    void keyReleased(int keyCode);
    // Drops every claimed touch without telling the listeners (a scene switch); later phases of those
    // touches are ignored.
    void forgetTouches();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace tb
