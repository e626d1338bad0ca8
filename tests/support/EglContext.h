#pragma once
// An OpenGL ES 2 context without a window or a GPU, for the GL renderer's tests and benchmarks: EGL
// on Mesa's surfaceless platform (llvmpipe when there is no GPU), drawing into a pbuffer.
#include <EGL/egl.h>

#include <memory>
#include <string>

class EglContext {
  public:
    // A context current on this thread with a width x height pbuffer bound; null, with the reason,
    // when EGL cannot make one.
    static std::unique_ptr<EglContext> create(int width, int height, std::string* why);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // The context goes with every object in it and a new one is made current, as when Android
    // calls onSurfaceCreated again. False when the new one cannot be made.
    bool remake();
    // The renderer's name (llvmpipe, or a GPU's).
    std::string renderer() const;

  private:
    EglContext() = default;
    bool makeContext(std::string* why);
    void dropContext();

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLConfig config_ = nullptr;
    EGLContext context_ = EGL_NO_CONTEXT;
    EGLSurface surface_ = EGL_NO_SURFACE;
    int width_ = 0, height_ = 0;
};
