#pragma once
#include "engine/scene/Node.h"

namespace tb {

// The root of a tree that the director runs. Its content size is the visible size it was made for.
class Scene : public Node {
  public:
    static Scene* create();
    // The class of the scene's first layer, as the trace names the scene ("LevelLayer"); "Scene" if none.
    std::string firstLayerClass() const;

  protected:
    Scene();
};

// A full-screen node that screens derive from.
class Layer : public Node {
  public:
    static Layer* create();

  protected:
    Layer();
};

} // namespace tb
