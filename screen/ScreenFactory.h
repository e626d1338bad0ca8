#pragma once
// The factories every screen shares. create: a new layer, initialised with the arguments, handed to
// the autorelease pool; deleted and null when its init fails. createScene: a new scene holding the
// layer that create makes (an empty scene when it fails). scene: a new scene holding a new layer whose
// arguments the caller's setup stores before the layer's initUI runs. A screen befriends ScreenFactory
// so its constructor, init and initUI can stay protected.
#include "engine/scene/Scene.h"

#include <utility>

class ScreenFactory {
  public:
    template <class T, class... Args> static T* create(Args&&... args) {
        T* layer = new T();
        if (!layer->init(std::forward<Args>(args)...)) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }

    template <class T, class... Args> static tb::Scene* createScene(Args&&... args) {
        tb::Scene* scene = tb::Scene::create();
        if (T* layer = create<T>(std::forward<Args>(args)...)) scene->addChild(layer);
        return scene;
    }

    template <class T, class Setup> static tb::Scene* scene(Setup&& setup) {
        tb::Scene* scene = tb::Scene::create();
        T* layer = new T();
        layer->autorelease();
        setup(*layer);
        layer->initUI();
        scene->addChild(layer);
        return scene;
    }
};
