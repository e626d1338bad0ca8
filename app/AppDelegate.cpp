#include "app/AppDelegate.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

// Stand-in start-up: a plain first scene until the main menu takes its place.
GLContextAttrs AppDelegate::initGLContextAttrs() {
    return {8, 8, 8, 8, 24, 8};
}

bool AppDelegate::applicationDidFinishLaunching() {
    tb::Director& director = tb::Director::instance();
    director.setDesignResolutionSize(960, 540);
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    tb::Scene* scene = tb::Scene::create();
    scene->addChild(tb::Layer::create());
    director.runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    tb::Director::instance().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    tb::Director::instance().startAnimation();
}
