#pragma once
// The application delegate: the four moments of the engine's life cycle.
struct GLContextAttrs {
    int red, green, blue, alpha, depth, stencil;
};

class AppDelegate {
  public:
    static GLContextAttrs initGLContextAttrs();
    // Design resolution, frame interval, first scene.
    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
};
