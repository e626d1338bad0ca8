#pragma once
// The scene-graph node. A parent owns its children (one reference each); children are drawn in
// z-order, equal z in order of arrival. Positions are in the parent's content space: origin at the
// parent's lower-left corner, y up. Rotation is in degrees, positive clockwise.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tb {

class Action;
class Renderer;
class Scene;

class Node : public Ref {
  public:
    static Node* create();

    // Class name without namespace, for the node dump ("LevelLayer", "Button", "Node").
    std::string className() const;

    // --- geometry
    void setPosition(Vec2 p) {
        position_ = p;
        dirty_ = true;
    }
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    void setAnchorPoint(Vec2 a) {
        anchor_ = a;
        dirty_ = true;
    }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s) {
        contentSize_ = s;
        dirty_ = true;
    }
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) {
        scaleX_ = scaleY_ = s;
        dirty_ = true;
    }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
        dirty_ = true;
    }
    float getScale() const { return scaleX_; } // x scale; use the pair when they differ
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) {
        rotation_ = degrees;
        dirty_ = true;
    }
    float getRotation() const { return rotation_; }

    // --- look
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    virtual void setFlippedX(bool f) { flippedX_ = f; }
    bool isFlippedX() const { return flippedX_; }

    // --- identity
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& getName() const { return name_; }

    // --- tree
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    // Takes the node out of its parent. With cleanup its actions and schedules stop for good.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren();
    Node* getParent() const { return parent_; }
    // Children in drawing order (sorted by z, then arrival).
    const std::vector<Node*>& getChildren() const;
    Node* getChildByTag(int tag) const;
    // Depth-first search below this node; the first match in drawing order.
    Node* findDescendantByTag(int tag) const;
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return z_; }
    // The scene this node is in, or null.
    Scene* getScene() const;
    bool isRunning() const { return running_; }

    // --- transforms
    // Parent content space <- own content space.
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    // The content rectangle in the parent's space (axis-aligned bounds of the transformed box).
    Rect getBoundingBox() const;
    // Whether a world point lies on the content rectangle (0, 0, content size in node space, edges
    // included), visible or not. A node scaled to nothing covers no point.
    bool coversWorldPoint(Vec2 world) const;

    // --- life cycle (called by the tree; overrides must call the base)
    virtual void onEnter();
    virtual void onExit();
    // Stops the actions and schedules and drops the event listeners of this node and its subtree, for
    // good; called when the node leaves the tree with cleanup and when it is destroyed.
    virtual void cleanup();

    // --- actions (the node's actions run on the director's action manager)
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    size_t getNumberOfRunningActions() const;

    // --- schedules (the director's scheduler; keyed by name per node)
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;

    // --- drawing
    // Draws this node and its children; world is the parent's content-to-world transform.
    virtual void visit(Renderer& renderer, const Affine& parentToWorld);
    // Draws the node's own content; nothing for a plain node.
    virtual void draw(Renderer& renderer, const Affine& nodeToWorld);

    // --- dump ("tex=" and "text=" fields, where they apply)
    virtual std::optional<std::string> dumpTexture() const { return std::nullopt; }
    virtual std::optional<std::string> dumpText() const { return std::nullopt; }

  protected:
    Node();
    ~Node() override;

  private:
    friend class Scene; // reads the order of arrival
    void sortChildren() const;
    void detachChild(Node* child, bool cleanup);
    void leaveServices();

    Vec2 position_, anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool visible_ = true, flippedX_ = false, running_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;
    mutable bool dirty_ = true; // beside the geometry: a move touches one cache line
    int tag_ = -1, z_ = 0;
    unsigned arrival_ = 0;
    std::string name_;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenSorted_ = true;
    mutable Affine transform_;
    unsigned nextArrival_ = 0;
};

} // namespace tb
