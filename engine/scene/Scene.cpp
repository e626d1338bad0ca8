/*
 * Builds scenes and layers, which take their content size from the director on construction, and
 * names a scene after its earliest layer.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace tb {

Scene* Scene::create() {
    Scene* scene = new Scene;
    scene->autorelease();
    return scene;
}

Scene::Scene() {
    setContentSize(Director::instance().layOutNewScene());
}

std::string Scene::firstLayerClass() const {
    // First in order of arrival, whatever its z-order.
    const Node* first = nullptr;
    // Reads the list unsorted, as only arrival numbers matter: of layers with arrivals 4 and 2,
    // the second wins.
    for (const Node* child : children_)
        if (dynamic_cast<const Layer*>(child) && (!first || child->arrival_ < first->arrival_)) first = child;
    return first ? first->className() : "Scene";
}

Layer* Layer::create() {
    Layer* layer = new Layer;
    layer->autorelease();
    return layer;
}

Layer::Layer() {
    setContentSize(Director::instance().getVisibleSize());
}

} // namespace tb
