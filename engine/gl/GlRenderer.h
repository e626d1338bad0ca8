#pragma once
// tb::Renderer on the current OpenGL ES 2 context. Vertices arrive in design points (y up) and are
// mapped onto the pixels of what is drawn into, as the software renderer maps them (corners on whole
// pixels); a frame's triangles are kept in one buffer and drawn on flush(), one draw call for each run
// of the same texture, blend and clip.
//
// A picture is uploaded once, on first use, and kept in Texture::backendData: it goes when the
// picture goes (the texture cache lets go of the large ones it keeps), so the GPU holds what the
// cache holds. Every GL call must come on the thread whose context is current. When the host's
// context is lost (Android makes a new one in onSurfaceCreated), contextLost() forgets every object
// without touching GL, and each is made again on its next use. The header names no GL type (GL's
// names are plain unsigned ints), so its users need no GL headers.
#include "engine/gfx/Renderer.h"
#include "engine/scene/Director.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tb {

// A rectangle of the output's pixels drawing is held to, origin top-left.
struct ScissorRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// A picture drawn into by the renderer (the turning page of a turn): a texture and its framebuffer.
class GlPage {
  public:
    GlPage(const GlPage&) = delete;
    GlPage& operator=(const GlPage&) = delete;
    ~GlPage();
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    friend class GlRenderer;
    GlPage() = default;
    unsigned texture_ = 0, framebuffer_ = 0;
    int width_ = 0, height_ = 0;
    bool owned_ = true; // false once its context is gone
};

class GlRenderer : public Renderer {
  public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // The framebuffer bound now (the host's) of width x height pixels becomes the output: what
    // setTarget(nullptr) draws into. False when nothing can be drawn (no current context, or its
    // shaders do not build: logged once).
    bool beginFrame(int width, int height);
    // Pixel size of what is drawn into now.
    Size outputSize() const;
    void setView(const ViewTransform& view);
    // Nothing is drawn outside the rectangle (none: the whole output).
    void setClip(std::optional<ScissorRect> clip);
    // The whole output, or the part within (painted over: GL clears a part by drawing, and Mesa with
    // shaders of its own to build), whatever the clip, before what is drawn after it.
    void clear(uint8_t r, uint8_t g, uint8_t b, uint8_t a, std::optional<ScissorRect> within = std::nullopt);

    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendMode blend) override;
    // Triangles in pixels of the output, of a page (null: untextured; texture coordinates with the
    // origin at its top-left). Unblended, they replace what lies under them.
    void drawPixels(const GlPage* page, const Vertex* vertices, int vertexCount, const int* indices,
                    int indexCount, bool blended);
    // Sends what is pending to GL.
    void flush();

    // The page of the given size, kept and made anew on size change; null when GL cannot make it.
    GlPage* page(int width, int height);
    void releasePage();
    // Draws into a page, or back into the output with null.
    void setTarget(GlPage* page);

    // The context and everything in it are gone: forget them without GL calls.
    void contextLost();

    // RGBA pixels of what is drawn into now, top row first; empty on failure.
    std::vector<uint8_t> readPixels();

    struct Stats {
        int drawCalls = 0;       // in the flushes since the last beginFrame
        int uploads = 0;         // pictures uploaded since the renderer was made
        size_t textureBytes = 0; // of the pictures held on the GPU now
        int textures = 0;
    };
    Stats stats() const;

    struct Registry;
    // A picture's GL texture is about to go: pending triangles that use it are sent first.
    void textureGoing(unsigned texture);

  private:
    struct GlVertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    enum class Blend { None, Alpha, Additive };
    struct Batch {
        unsigned texture;
        uint64_t picture; // the serial of the picture it shows (0: none), which ids alone could repeat
        Blend blend;
        std::optional<ScissorRect> clip;
        int firstVertex, firstIndex, indexCount;
    };
    // The GL texture of a picture, uploaded on first use; 0 when GL cannot make it.
    unsigned textureFor(const Texture& texture, uint64_t* serial);
    // The program, buffers and white texel are made; false when they cannot be.
    bool ready();
    void forgetObjects();
    // A batch that takes `vertexCount` more vertices of this texture, blend and the current clip.
    Batch& batchFor(unsigned texture, uint64_t picture, Blend blend, int vertexCount);
    void applyClip(const std::optional<ScissorRect>& clip);
    void discardPending();
    void applyBlend(Blend blend);

    std::shared_ptr<Registry> registry_;
    unsigned program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, white_ = 0;
    int scaleUniform_ = -1, samplerUniform_ = -1;
    bool broken_ = false; // the shaders did not build: nothing is drawn
    int outputFramebuffer_ = 0;
    int outputWidth_ = 0, outputHeight_ = 0;
    GlPage* target_ = nullptr;
    float scaleX_ = 1, scaleY_ = 1, offsetX_ = 0, height_ = 0;
    std::optional<ScissorRect> clip_;
    std::vector<GlVertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<Batch> batches_;
    std::optional<uint32_t> pendingClear_; // RGBA bytes
    std::unique_ptr<GlPage> page_;
    std::optional<ScissorRect> refusedPage_;
    int drawCalls_ = 0;
};

} // namespace tb
