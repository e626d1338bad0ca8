#pragma once
// What draws the director's frames into the graphics context current on the calling thread (a GL
// host's, in its onDrawFrame). It keeps objects in that context between frames; destroyed, it lets
// go of them in the context current then.
namespace tb {

class ContextRenderer {
  public:
    virtual ~ContextRenderer() = default;
    // One frame into the framebuffer bound now, of width x height pixels; false when it cannot draw
    // (no current context).
    virtual bool renderFrame(int width, int height) = 0;
    // The context went, with every object in it: they are forgotten without a call into it, and made
    // again in the next current context.
    virtual void contextLost() = 0;
};

} // namespace tb
