#pragma once
// Runs every node's actions each frame. A running action keeps its target alive. An action object runs
// on one target at a time; adding it again while it runs is refused (and logged).
#include <cstddef>
#include <memory>

namespace tb {

class Action;
class Node;

class ActionManager {
  public:
    ActionManager();
    ~ActionManager();
    void addAction(Action* action, Node* target, bool paused = false);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    size_t numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void removeAll();
    void update(double dt);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace tb
