/*
 * Builds small node trees and checks drawing order, coordinate conversion, ownership, and what
 * happens when nodes enter, leave or die. Probe nodes write their draw, enter and exit calls to a
 * journal, so order is tested by comparing lists of strings. New nodes are kept alive by a pool
 * that drains with a frame: a test that runs frames needs a parent or a RefPtr to hold its nodes,
 * and one that runs none may use plain pointers throughout.
 */
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "tests/support/CoreTestKit.h"

#include <limits>

using namespace tb;

namespace {

class NodeTest : public CoreFixture {};

// Rotation and scaling are done in floating point, so points are compared within a thousandth.
// Both coordinates are reported even if the first is off.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

// Children with a negative z draw before their parent, those with zero or more after it, and equal
// z keeps the order of arrival: b before e at -1, a before d at 1.
TEST_F(NodeTest, ChildrenDrawInZOrderThenArrivalAroundTheirParent) {
    std::vector<std::string> journal;
    auto* root = ProbeNode::create("root", &journal);
    root->addChild(ProbeNode::create("a", &journal), 1);
    root->addChild(ProbeNode::create("b", &journal), -1);
    root->addChild(ProbeNode::create("c", &journal), 0);
    root->addChild(ProbeNode::create("d", &journal), 1);
    auto* e = ProbeNode::create("e", &journal);
    root->addChild(e, -1);
    // z is compared among siblings only: e1 at -5 draws before its parent e, yet after b at -1,
    // because it belongs to e's turn.
    e->addChild(ProbeNode::create("e1", &journal), -5);
    NullRenderer renderer;
    root->visit(renderer, Affine::identity());
    EXPECT_EQ(journal, (std::vector<std::string>{"b draw", "e1 draw", "e draw", "root draw", "c draw",
                                                 "a draw", "d draw"}));
    journal.clear();
    root->getChildByTag(-1);                   // sorting again keeps the order
    // The visit left the children sorted, so index 0 is b, although a was added first. Moving it
    // from -1 to 2 puts it above a and d at 1, and the next visit has to sort again.
    root->getChildren()[0]->setLocalZOrder(2); // b goes last
    root->visit(renderer, Affine::identity());
    EXPECT_EQ(journal.back(), "b draw");
}

// The child is visible itself; it is skipped because drawing stops at its hidden parent.
TEST_F(NodeTest, InvisibleNodesDrawNothingBelowThem) {
    std::vector<std::string> journal;
    auto* root = ProbeNode::create("root", &journal);
    auto* hidden = ProbeNode::create("hidden", &journal);
    hidden->addChild(ProbeNode::create("child", &journal));
    root->addChild(hidden);
    hidden->setVisible(false);
    NullRenderer renderer;
    root->visit(renderer, Affine::identity());
    EXPECT_EQ(journal, std::vector<std::string>{"root draw"});
}

TEST_F(NodeTest, ConvertsBetweenWorldAndNodeSpaceWithRotationScaleAndAnchor) {
    auto* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    auto* node = Node::create();
    parent->addChild(node);
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(10, 10);
    node->setRotation(90); // clockwise: the node's x axis points down
    node->setScale(1, 3);
    // The anchor sits at the position; (40, 10) is 20 along x from it: 20 down, in parent units.
    expectNear(node->convertToWorldSpace({20, 10}), {120, 70});
    // Traced: (40, 10) is 20 to the right of the anchor point (20, 10). The quarter turn makes
    // that 20 down and the parent's scale 40 down, from (120, 70) to (120, 30).
    expectNear(node->convertToWorldSpace({40, 10}), {120, 30});
    // Scale comes before rotation: 10 up becomes 30 by the y scale, the turn points it right, and
    // the parent doubles it to 60, which gives x = 180. Turning first would leave the 10 unscaled
    // by the 3 and give 140.
    expectNear(node->convertToWorldSpace({20, 20}), {120 + 2 * 3 * 10, 70});
    // The way back uses the same two points, so the inverse has to undo parent, turn and uneven
    // scale together.
    expectNear(node->convertToNodeSpace({120, 30}), {40, 10});
    expectNear(node->convertToNodeSpace({180, 70}), {20, 20});
}

// Whoever set it, an angle that is no number turns nothing (it used to index a table far out of
// bounds); huge finite angles still land on their quarter turn.
TEST_F(NodeTest, RotationThatIsNoNumberCountsAsNone) {
    const float inf = std::numeric_limits<float>::infinity();
    // The largest float is also a whole multiple of 360: it is 16777215 times 2^104, and 16777215
    // is 45 times 372827. Both finite cases therefore leave the point where it was, like no
    // rotation.
    const std::pair<float, Vec2> cases[] = {
        {inf, {10, 0}},
        {-inf, {10, 0}},
        {std::numeric_limits<float>::quiet_NaN(), {10, 0}},
        {3.0e38f, {10, 0}}, // a multiple of 360
        {std::numeric_limits<float>::max(), {10, 0}},
    };
    for (const auto& [degrees, expected] : cases) {
        SCOPED_TRACE(degrees);
        auto* node = Node::create();
        // The node has no position, size or scale set, so a turn is the only thing that could move
        // the point.
        node->setRotation(degrees);
        expectNear(node->convertToWorldSpace({10, 0}), expected);
    }
}

TEST_F(NodeTest, FlipDoesNotChangeTheTransform) {
    auto* node = Node::create();
    node->setContentSize({10, 10});
    node->setPosition(5, 5);
    Vec2 before = node->convertToWorldSpace({1, 2});
    node->setFlippedX(true);
    // Compared exactly: flipping must not enter the calculation at all, so not even a rounding
    // difference is allowed.
    EXPECT_EQ(node->convertToWorldSpace({1, 2}), before);
}

TEST_F(NodeTest, BoundingBoxIsTheAxisAlignedBoxOfTheTransformedContent) {
    auto* node = Node::create();
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 100);
    Rect box = node->getBoundingBox();
    // The anchor is the centre, 20 and 10 from the lower left corner, so the box starts at (100 -
    // 20, 100 - 10).
    EXPECT_EQ(box.origin, Vec2(80, 90));
    EXPECT_EQ(box.size, Size(40, 20));
    node->setRotation(90);
    node->setScale(2);
    box = node->getBoundingBox();
    // The turn swaps the sides and the scale doubles them: 40 by 20 becomes 40 wide and 80 high
    // around (100, 100), so the box starts at (80, 60).
    EXPECT_NEAR(box.minX(), 80, 1e-3);
    EXPECT_NEAR(box.minY(), 60, 1e-3);
    EXPECT_NEAR(box.size.width, 40, 1e-3);
    EXPECT_NEAR(box.size.height, 80, 1e-3);
}

TEST_F(NodeTest, CoversTheWorldPointsOfItsRotatedContentEvenWhenHidden) {
    auto* node = Node::create();
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 100);
    node->setRotation(90);
    node->setVisible(false);
    // Turned, the content covers x from 90 to 110 and y from 80 to 120; upright it would cover x
    // from 80 to 120 and y from 90 to 110. So (95, 80) is covered only because of the turn, and
    // (85, 100) below is left out only because of it.
    EXPECT_TRUE(node->coversWorldPoint({95, 80}));   // upright it would lie below the box
    EXPECT_TRUE(node->coversWorldPoint({110, 120})); // the corner counts as inside
    EXPECT_FALSE(node->coversWorldPoint({85, 100}));
    node->setScale(0); // flattened: its inverse would send every point to the origin of the box
    // Even the position itself, where all the content has collapsed, is not covered: a node
    // without area covers nothing.
    EXPECT_FALSE(node->coversWorldPoint({100, 100}));
    EXPECT_FALSE(node->coversWorldPoint({0, 0}));
}

TEST_F(NodeTest, ClassNameHasNoNamespace) {
    EXPECT_EQ(Node::create()->className(), "Node");
    EXPECT_EQ(Layer::create()->className(), "Layer");
    EXPECT_EQ(ProbeNode::create("x")->className(), "ProbeNode");
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningTree) {
    std::vector<std::string> journal;
    Layer* layer = runLayerScene();
    auto* parent = ProbeNode::create("parent", &journal);
    parent->addChild(ProbeNode::create("child", &journal));
    // The tree is built away from the running scene, so adding the child tells nobody; both nodes
    // enter once the parent joins the layer.
    EXPECT_TRUE(journal.empty());
    layer->addChild(parent);
    EXPECT_EQ(journal, (std::vector<std::string>{"parent enter", "child enter"}));
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());
    journal.clear();
    parent->removeFromParent();
    // The parent comes first on leaving as well; the order is not reversed.
    EXPECT_EQ(journal, (std::vector<std::string>{"parent exit", "child exit"}));
    // The pointer is still good after the removal because no frame has run, so the pool has not
    // let the node go yet.
    EXPECT_FALSE(parent->isRunning());
}

TEST_F(NodeTest, ParentOwnsItsChildren) {
    bool alive = false;
    // The RefPtr keeps the parent through the frames below, which would otherwise destroy it, as
    // nothing else holds it.
    RefPtr<Node> parent(Node::create());
    parent->addChild(ProbeNode::create("child", nullptr, &alive));
    frames(1); // drains the pool: only the parent holds the child
    ASSERT_TRUE(alive);
    parent->removeAllChildren();
    // No frame lies between the removal and this check, so the child dies within the call itself.
    EXPECT_FALSE(alive);
    parent->addChild(ProbeNode::create("child", nullptr, &alive));
    frames(1);
    // Dropping the last reference to the parent must free the child too, without removing it
    // first.
    parent.reset();
    EXPECT_FALSE(alive);
}

TEST_F(NodeTest, CleanupStopsActionsSchedulesAndListenersOfTheWholeSubtree) {
    Layer* layer = runLayerScene();
    // Held by a RefPtr because the parent is taken out and added again; child stays valid through
    // its parent.
    RefPtr<Node> parent(Node::create());
    auto* child = Node::create();
    parent->addChild(child);
    layer->addChild(parent.get());
    int ticks = 0, keys = 0;
    child->runAction(MoveBy::create(1, {10, 0}));
    child->schedule([&](float) { ++ticks; }, 0, "tick");
    auto* listener = KeyListener::create();
    listener->onKeyReleased = [&](int, Node*) { ++keys; };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, child);
    // Called on the parent while the action, the schedule and the listener all belong to the
    // child, so the cleanup has to go down the tree.
    parent->removeFromParentAndCleanup(true);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    // The listener object is still there, as no frame has drained the pool, but it no longer
    // points to a node.
    EXPECT_EQ(listener->getNode(), nullptr);
    layer->addChild(parent.get()); // back in the tree: nothing resumes
    frames(5);
    Director::instance().getEventDispatcher().keyReleased(KeyCode::BACK);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(keys, 0);
    // The action would have moved x towards 10 during the five frames; zero shows that it was
    // removed, not just paused while the node was out of the tree.
    EXPECT_EQ(child->getPositionX(), 0);
}

TEST_F(NodeTest, DestroyedNodeLeavesNothingBehindInTheServices) {
    Layer* layer = runLayerScene();
    int keys = 0;
    {
        auto* node = Node::create();
        node->schedule([&](float) {}, 0.5f, "tick");
        auto* listener = KeyListener::create();
        listener->onKeyPressed = [&](int, Node*) { ++keys; };
        Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        layer->addChild(node);
        // Drains the pool, so the layer holds the only reference and the removal below destroys
        // the node at once. With cleanup off, only the destructor is left to take the schedule and
        // the listener out.
        frames(1);
        node->removeFromParentAndCleanup(false); // destroyed without cleanup
    }
    frames(60); // a dangling schedule would run here (and fail under the sanitizer)
    Director::instance().getEventDispatcher().keyPressed(1);
    EXPECT_EQ(keys, 0);
}

TEST_F(NodeTest, RefusesAChildThatHasAParentOrWouldCloseALoop) {
    auto* root = Node::create();
    auto* child = Node::create();
    auto* other = Node::create();
    root->addChild(child);
    // Three refusals follow: a child that already has a parent, an ancestor, and the node itself.
    // Each must leave the tree as it was. As parents own their children, a loop would keep its
    // nodes alive for good and drawing it would never end.
    other->addChild(child);
    child->addChild(root);
    child->addChild(child);
    EXPECT_EQ(child->getParent(), root);
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_TRUE(other->getChildren().empty());
    EXPECT_TRUE(child->getChildren().empty());
    EXPECT_TRUE(LogCapture::instance().contains("Node: Node cannot become a child of its own subtree"));
}

TEST_F(NodeTest, FindsDescendantsByTagInDrawingOrder) {
    auto* root = Node::create();
    auto* late = Node::create();
    auto* early = Node::create();
    auto* deep = Node::create();
    // The arguments are the node, its z and its tag, so late and deep share tag 7 on different
    // levels.
    root->addChild(late, 5, 7);
    root->addChild(early, 0, 1);
    early->addChild(deep, 0, 7);
    // The search follows drawing order: early at z 0 comes before late at z 5, although it was
    // added second, and its subtree is searched before late is looked at. getChildByTag below
    // looks only at direct children and so finds late.
    EXPECT_EQ(root->findDescendantByTag(7), deep);
    EXPECT_EQ(root->getChildByTag(7), late);
    EXPECT_EQ(root->findDescendantByTag(99), nullptr);
    EXPECT_EQ(deep->getScene(), nullptr);
}

} // namespace
