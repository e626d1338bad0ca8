#pragma once
// Helpers of the engine-core tests: a fresh director per test, frames of 1/60 s, and nodes that
// report their life cycle and destruction.
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The engine reset before and after every test; the log does not echo, the trace starts empty.
class CoreFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Advances n frames of 1/60 s through the director.
    static void frames(int n);
    // A new scene with one Layer, run by the director; returns the layer.
    static tb::Layer* runLayerScene();
};

// A node that appends "NAME enter", "NAME exit" and "NAME draw" to a shared journal and clears a
// flag when destroyed.
class ProbeNode : public tb::Node {
  public:
    static ProbeNode* create(std::string name, std::vector<std::string>* journal = nullptr,
                             bool* alive = nullptr);
    void onEnter() override;
    void onExit() override;
    void draw(tb::Renderer& renderer, const tb::Affine& nodeToWorld) override;

  protected:
    ProbeNode(std::string name, std::vector<std::string>* journal, bool* alive);
    ~ProbeNode() override;

  private:
    void note(const char* what);
    std::string name_;
    std::vector<std::string>* journal_;
    bool* alive_;
};
