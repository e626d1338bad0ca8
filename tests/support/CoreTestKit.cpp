/*
 * Gives engine tests a clean engine, a way to step frames, and a node that writes its life cycle
 * into a journal owned by the test.
 */
#include "tests/support/CoreTestKit.h"

#include "engine/base/Log.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/scene/Director.h"

void CoreFixture::SetUp() {
    // Resetting here as well as in TearDown protects a test from state left by code that does not
    // use this fixture.
    tb::EngineRuntime::reset();
    tb::LogCapture::instance().setEchoToStderr(false);
}

void CoreFixture::TearDown() {
    tb::EngineRuntime::reset();
}

void CoreFixture::frames(int n) {
    for (int i = 0; i < n; ++i)
        tb::Director::instance().step(1.0 / 60);
}

tb::Layer* CoreFixture::runLayerScene() {
    tb::Scene* scene = tb::Scene::create();
    tb::Layer* layer = tb::Layer::create();
    scene->addChild(layer);
    tb::Director::instance().runWithScene(scene);
    return layer;
}

ProbeNode* ProbeNode::create(std::string name, std::vector<std::string>* journal, bool* alive) {
    auto* node = new ProbeNode(std::move(name), journal, alive);
    node->autorelease();
    return node;
}

// Both pointers are borrowed and may be null. The flag must outlive the node, because the
// destructor writes to it.
ProbeNode::ProbeNode(std::string name, std::vector<std::string>* journal, bool* alive)
    : name_(std::move(name)), journal_(journal), alive_(alive) {
    if (alive_) *alive_ = true;
}

ProbeNode::~ProbeNode() {
    if (alive_) *alive_ = false;
}

void ProbeNode::note(const char* what) {
    if (journal_) journal_->push_back(name_ + " " + what);
}

void ProbeNode::onEnter() {
    // Noted before the base call, so whatever that call sets off is journalled after this entry.
    note("enter");
    Node::onEnter();
}

void ProbeNode::onExit() {
    note("exit");
    Node::onExit();
}

void ProbeNode::draw(tb::Renderer&, const tb::Affine&) {
    note("draw");
}
