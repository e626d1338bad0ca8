/*
 * Builds the GL context that tests draw into, in a fixed order: get a display, initialise it,
 * choose a config, bind the ES API, then create the pbuffer and context and make them current.
 * Display, config and size are kept in the object, so a later remake repeats only the last step. A
 * failure at any step returns null, and the half-built object's destructor releases what was made
 * so far.
 */
#include "tests/support/EglContext.h"

#include <EGL/eglext.h>
#include <GLES2/gl2.h>

namespace {

EGLDisplay surfacelessDisplay() {
    // An extension entry point has to be looked up at run time; when it or its display is missing,
    // the default display is used.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY) return display;
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

} // namespace

std::unique_ptr<EglContext> EglContext::create(int width, int height, std::string* why) {
    std::unique_ptr<EglContext> egl(new EglContext);
    egl->width_ = width;
    egl->height_ = height;
    egl->display_ = surfacelessDisplay();
    if (egl->display_ == EGL_NO_DISPLAY || !eglInitialize(egl->display_, nullptr, nullptr)) {
        *why = "EGL has no display";
        // Tells the destructor that there is nothing to release, as EGL calls need an initialised
        // display.
        egl->display_ = EGL_NO_DISPLAY;
        return nullptr;
    }
    const EGLint attributes[] = {EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_ES2_BIT,
                                 EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_NONE};
    EGLint count = 0;
    // eglChooseConfig can succeed with no match, so the count is checked too.
    if (!eglChooseConfig(egl->display_, attributes, &egl->config_, 1, &count) || count < 1) {
        *why = "EGL has no RGBA8 ES 2 pbuffer config";
        return nullptr;
    }
    // eglCreateContext makes a context for the API bound on this thread, so this comes before
    // makeContext.
    eglBindAPI(EGL_OPENGL_ES_API);
    if (!egl->makeContext(why)) return nullptr;
    return egl;
}

bool EglContext::makeContext(std::string* why) {
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, contextAttributes);
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width_, EGL_HEIGHT, height_, EGL_NONE};
    surface_ = eglCreatePbufferSurface(display_, config_, surfaceAttributes);
    if (context_ == EGL_NO_CONTEXT || surface_ == EGL_NO_SURFACE ||
        !eglMakeCurrent(display_, surface_, surface_, context_)) {
        *why = "EGL cannot make an ES 2 context with a pbuffer (error " + std::to_string(eglGetError()) + ")";
        return false;
    }
    return true;
}

void EglContext::dropContext() {
    // EGL puts off destroying a context or surface that is still current, so both are released
    // from the thread first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    surface_ = EGL_NO_SURFACE;
    context_ = EGL_NO_CONTEXT;
}

// The display is the process's own and stays initialised (EGL hands every caller the same one):
// terminating it unloads the driver, whose leftovers a leak check could then not name.
EglContext::~EglContext() {
    if (display_ != EGL_NO_DISPLAY) dropContext();
}

// On false no context is current, and whichever handle was created stays in its member for the
// next dropContext.
bool EglContext::remake() {
    dropContext();
    std::string why;
    return makeContext(&why);
}

// Needs the context current on the calling thread; a null name from GL becomes an empty string.
std::string EglContext::renderer() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}
