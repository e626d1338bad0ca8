/*
 * Keeps a tree of reference-counted nodes and passes entering, leaving, cleanup and drawing down
 * through it. The running flag ties the tree to the director's services: onEnter sets it and
 * resumes the node's timers and actions, onExit clears it and pauses them, and only cleanup or
 * destruction removes them wholesale. Changes to geometry or z-order just mark cached state as
 * stale; the local transform is rebuilt and the child list sorted when next needed. World
 * transforms are not cached but multiplied up the parent chain on demand.
 */
#include "engine/scene/Node.h"

#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <cxxabi.h>
#include <memory>
#include <numbers>
#include <typeinfo>

namespace tb {

namespace {
// Sine and cosine of a clockwise angle in degrees, exact on multiples of 90. An angle that is not a
// number (infinite or NaN, however it was set) counts as no rotation.
void sinCos(float degrees, float& s, float& c) {
    if (!std::isfinite(degrees)) {
        s = 0;
        c = 1;
        return;
    }
    double quarter = degrees / 90.0;
    // Whole quarter turns come from the table, because sin and cos of a rounded pi would leave
    // tiny non-zero terms. For -90, quarter is -1, q becomes 3, and the result is s = -1, c = 0.
    if (quarter == std::floor(quarter)) {
        static const float sines[] = {0, 1, 0, -1};
        // Reducing modulo 4 before the cast keeps a huge angle within the range of long.
        long q = static_cast<long>(std::fmod(quarter, 4.0));
        if (q < 0) q += 4;
        s = sines[q];
        c = sines[(q + 1) % 4];
        return;
    }
    double radians = degrees * std::numbers::pi / 180.0;
    s = static_cast<float>(std::sin(radians));
    c = static_cast<float>(std::cos(radians));
}
} // namespace

Node* Node::create() {
    Node* node = new Node;
    node->autorelease();
    return node;
}

Node::Node() = default;

Node::~Node() {
    // A child may outlive this node through other references, so its parent pointer is cleared
    // before this node's reference is given up.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // The services know this node by its address, so they must let go of it before the memory
    // does.
    leaveServices();
}

std::string Node::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    size_t end = name.find('<');
    // Searching back from the first '<' ignores any "::" inside template arguments: "tb::A<tb::B>"
    // becomes "A<tb::B>". Without a '<', end is npos and the whole name is searched.
    size_t colon = name.rfind("::", end);
    if (colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

// --- tree

void Node::addChild(Node* child) {
    if (child) addChild(child, child->z_, child->tag_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (child) addChild(child, localZOrder, child->tag_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    if (child->parent_) {
        log("Node: %s already has a parent; not added to %s", child->className().c_str(),
            className().c_str());
        return;
    }
    // The walk starts at this node, so adding a node to itself is refused too. A parentless child
    // can still be the root above this node, and linking it would close a loop that the parent
    // walks never leave.
    for (const Node* n = this; n; n = n->parent_) {
        if (n != child) continue;
        log("Node: %s cannot become a child of its own subtree", child->className().c_str());
        return;
    }
    child->retain();
    child->parent_ = this;
    child->z_ = localZOrder;
    child->tag_ = tag;
    // Arrival numbers are counted per parent and not reused on removal, so a child taken out and
    // added again goes behind its siblings of equal z.
    child->arrival_ = nextArrival_++;
    children_.push_back(child);
    childrenSorted_ = false;
    // Entering comes last, so that onEnter handlers already see the parent, z-order and tag in
    // place.
    if (running_) child->onEnter();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

// Runs the exit and cleanup handlers while the child is still linked, then unlinks it and drops
// the parent's reference. The child must be in this node's list on entry, which removeChild checks
// through parent_.
void Node::detachChild(Node* child, bool cleanup) {
    RefPtr<Node> keep(child); // onExit handlers may drop other references
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // Looked up only now, because the handlers may have changed the list and invalidated an
    // earlier iterator. Returning when the child is gone avoids releasing the parent's reference
    // twice.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return; // an exit handler already took it out
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeAllChildren() {
    // Handlers may add or remove siblings, so the loop runs over a copy that holds references. A
    // child that a handler has already removed fails the parent check in removeChild and is
    // skipped.
    std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    for (auto& child : snapshot)
        removeChild(child.get(), true);
}

// Returns the live list, not a copy: adding or removing children while iterating over it
// invalidates the iterators. Callers that run handlers take a snapshot first.
const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

void Node::sortChildren() const {
    if (childrenSorted_) return;
    // std::sort is not stable, so arrival breaks ties. Children given as (z, arrival) (0, 2), (-1,
    // 3), (0, 1) end up as (-1, 3), (0, 1), (0, 2).
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    childrenSorted_ = true;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren())
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::findDescendantByTag(int tag) const {
    for (Node* child : getChildren()) {
        if (child->tag_ == tag) return child;
        if (Node* found = child->findDescendantByTag(tag)) return found;
    }
    return nullptr;
}

// Arrival stays as it was, so a child returned to its old z also returns to its old place among
// its siblings.
void Node::setLocalZOrder(int z) {
    if (z_ == z) return;
    z_ = z;
    if (parent_) parent_->childrenSorted_ = false;
}

// Climbs to the topmost node, which may be this one; the cast gives null when that root is not a
// Scene.
Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_)
        root = root->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// --- transforms

Affine Node::nodeToParentTransform() const {
    if (!dirty_) return transform_;
    float s, c;
    sinCos(rotation_, s, c);
    // Clockwise rotation with y up: the math angle is -rotation.
    Affine t;
    t.a = c * scaleX_;
    t.b = -s * scaleX_;
    t.c = s * scaleY_;
    t.d = c * scaleY_;
    float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    // Shifts the box so that the anchor, a fraction of the content size, lands on position_. With
    // size 100 x 50, anchor (0.5, 0.5), position (200, 100) and a rotation of 90, a = 0, b = -1, c
    // = 1, d = 0, so tx = 200 - 25 = 175 and ty = 100 + 50 = 150.
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    transform_ = t;
    dirty_ = false;
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    Affine t = nodeToParentTransform();
    // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
    // The 100 x 50 box turned by 90 around its centre at (200, 100) gives {175, 50, 50, 100}.
    Vec2 corners[] = {t.apply({0, 0}), t.apply({contentSize_.width, 0}), t.apply({0, contentSize_.height}),
                      t.apply({contentSize_.width, contentSize_.height})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Takes the point back into node space instead of testing the bounding box, so the empty corners
// around a rotated node do not count as covered.
bool Node::coversWorldPoint(Vec2 world) const {
    Affine toWorld = nodeToWorldTransform();
    // The inverse of a flattened transform would map every point to the origin.
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(toWorld.inverse().apply(world));
}

// --- life cycle

void Node::onEnter() {
    // Set before the children are visited: a child added from a handler then enters through
    // addChild, and the running_ check below keeps it from entering twice.
    running_ = true;
    Director& director = Director::instance();
    director.getScheduler().resumeTarget(this);
    director.getActionManager().resumeTarget(this);
    std::vector<RefPtr<Node>> snapshot(getChildren().begin(), getChildren().end());
    for (auto& child : snapshot)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

// Mirrors onEnter, but only pauses timers and actions, so a node removed without cleanup picks
// them up again when it re-enters. Clearing running_ first keeps children added by exit handlers
// from entering.
void Node::onExit() {
    running_ = false;
    Director& director = Director::instance();
    director.getScheduler().pauseTarget(this);
    director.getActionManager().pauseTarget(this);
    std::vector<RefPtr<Node>> snapshot(getChildren().begin(), getChildren().end());
    for (auto& child : snapshot)
        if (child->parent_ == this && child->running_) child->onExit();
}

// Leaves the tree links and the running flag alone; detachChild does the unlinking afterwards.
void Node::cleanup() {
    leaveServices();
    std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    for (auto& child : snapshot)
        child->cleanup();
}

void Node::leaveServices() {
    Director& director = Director::instance();
    director.getActionManager().removeAllActionsFromTarget(this);
    director.getScheduler().unscheduleAllForTarget(this);
    director.getEventDispatcher().removeEventListenersForNode(this);
}

// --- actions

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // An action may be started before the node enters the tree; the last argument tells the
    // manager so, and onEnter later resumes the target.
    Director::instance().getActionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    Director::instance().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action) Director::instance().getActionManager().removeAction(action);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::instance().getActionManager().numberOfRunningActionsInTarget(this);
}

// --- schedules

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    // With no delay the first call comes after one full interval, not at once.
    schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    Scheduler& scheduler = Director::instance().getScheduler();
    scheduler.schedule(std::move(callback), this, interval, repeat, delay, key);
    // The scheduler creates entries unpaused, so without this a node outside the running tree
    // would get callbacks. Pausing the whole target is harmless, as its other entries are paused
    // already.
    if (!running_) scheduler.pauseTarget(this);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    Scheduler& scheduler = Director::instance().getScheduler();
    scheduler.scheduleOnce(std::move(callback), this, delay, key);
    if (!running_) scheduler.pauseTarget(this);
}

void Node::unschedule(const std::string& key) {
    Director::instance().getScheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::instance().getScheduler().isScheduled(key, this);
}

// --- drawing

void Node::visit(Renderer& renderer, const Affine& parentToWorld) {
    // Hiding a node hides its whole subtree, since the children are reached only from here.
    if (!visible_) return;
    Affine world = parentToWorld * nodeToParentTransform();
    sortChildren();
    size_t i = 0;
    // The sorted list is split at z 0: children with negative z are drawn behind the node's own
    // content, the rest over it. For z of -1, 0 and 2 the order is -1, the node, 0, 2.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i)
        children_[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children_.size(); ++i)
        children_[i]->visit(renderer, world);
}

void Node::draw(Renderer&, const Affine&) {}

} // namespace tb
