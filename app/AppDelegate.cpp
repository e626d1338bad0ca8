/*
 * Sets up the engine for the game, shows the menu and stops or restarts the animation as the app
 * leaves and returns. The design size and width range are set before the first scene, as the menu
 * reads the visible size to place its buttons.
 */
#include "app/AppDelegate.h"

#include "app/LevelLayer.h"
#include "assets/DesignSize.h"
#include "assets/ScrambledAssets.h"
#include "engine/scene/Director.h"
#include "screen/SceneSwitch.h"

GLContextAttrs AppDelegate::initGLContextAttrs() {
    return {8, 8, 8, 8, 24, 8};
}

bool AppDelegate::applicationDidFinishLaunching() {
    ScrambledAssets::install();
    // LibraryState::reset drops this factory, so each start-up registers it again.
    SceneSwitch::registerMenuFactory([] { return LevelLayer::createScene(0); });
    tb::Director& director = tb::Director::instance();
    director.setDesignResolutionSize(DesignSize::WIDTH, DesignSize::HEIGHT);
    // From 4:3 tablets to the tallest phones; other windows show the nearest of these letterboxed.
    director.setVisibleWidthRange(DesignSize::MIN_VISIBLE_WIDTH, DesignSize::MAX_VISIBLE_WIDTH);
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    director.runWithScene(LevelLayer::createScene(0));
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    tb::Director::instance().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    tb::Director::instance().startAnimation();
}
