#pragma once
// tb::Renderer on an SDL_Renderer. Vertices arrive in design points (y up) and are mapped onto the
// pixels of the current target; what a frame draws is kept as a list of commands and sent to SDL on
// flush(). SDL textures are made lazily from Texture pixels and kept in Texture::backendData; all of
// them are destroyed with this object, which must therefore go before the SDL_Renderer it draws on.
//
// On a software renderer the pixels are the cost, and work that shows nothing is left out: an
// axis-aligned picture is copied as a rectangle, stretched once into a copy of its size on screen
// (not every frame: a large one at once and only where it shows, a small one when it is drawn at
// the same size again; drawn here, only the parts drawn so far are stretched); a picture without
// transparency is copied without blending; a picture that covers the whole target drops what lies
// under it, the clear included, and what an opaque copy hides of the commands before it is not
// drawn (a copy is cut into the pieces around it).
#include "engine/gfx/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/sdl/Blend.h"
#include "engine/sdl/Occlusion.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tb {

class SdlRenderer : public Renderer {
  public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    // The surface a software renderer's default output draws into (the offscreen surface, the
    // window's): copies into it are then blended here, in its pixel format, instead of by SDL.
    void setOutputSurface(std::function<SDL_Surface*()> surface);
    // SDL's software renderer: its pixels are drawn by the CPU.
    bool software() const { return software_; }
    // Pixel size of the current target (the window, the surface, or a target texture).
    Size outputSize() const;
    // Design points (visible area, origin bottom-left) onto pixels (origin top-left).
    void setView(Size visible, Size pixels);
    void setView(const ViewTransform& view);

    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendMode blend) override;
    // Sends the pending commands to SDL.
    void flush();
    // Sends them into a target slot's texture unless they are the same as what was sent there last
    // (its picture is then still the right one); false when they were left out. In software the
    // texture keeps its pixels, and as with flushChanges() only where they differ is drawn again.
    bool flushIntoSlot(int slot);
    // Sends them to a software renderer's own output, which keeps its pixels between frames: when
    // the frame sent last this way had the same commands in number and clear, only the rectangle
    // where they differ is drawn again. False when nothing differed (nothing was drawn). Elsewhere
    // (a target texture, a GPU's output) the same as flush().
    bool flushChanges();
    // Where the last flushChanges() drew: the whole output, the rectangle that differed, or empty.
    SDL_Rect changedRect() const { return changed_; }
    // The next flushChanges() draws the whole frame (the output lost its pixels).
    void forgetDrawnFrame() { drawn_.reset(); }
    // What the pending commands draw (the same commands give the same number), and dropping them.
    uint64_t pendingSignature() const;
    void discardPending();
    void clear(SDL_Color color);

    // The SDL texture of a picture, made on first use; null when SDL cannot make it.
    SDL_Texture* textureFor(const Texture& texture);

    // A render-target texture of the given pixel size kept in one of a few slots, remade on size change.
    SDL_Texture* targetTexture(int slot, int width, int height);
    // A streaming texture of the given size for pixels written by hand, remade on size change.
    SDL_Texture* scratchTexture(int width, int height);
    // Draws to a target texture, or back to the default output with null.
    void setTarget(SDL_Texture* target);
    // Bytes of pixels in the stretched copies of pictures kept now.
    size_t stretchedCopyBytes() const;
    // The pixels drawn into now when copies are blended here: a software renderer's output surface
    // (or a page), of a format the blend writes; none on a GPU or a target texture.
    struct Canvas {
        uint8_t* pixels;
        int pitch, width, height;
        PixelOrder order;
    };
    std::optional<Canvas> canvas() const;
    // Pages a page turn draws its scenes into where the output is a canvas: RGBA surfaces kept in
    // a few slots (remade on size change), each with an SDL software renderer of its own for what
    // SDL draws there. Between beginPage and endPage everything is drawn into the slot's page;
    // false (nothing changes) where there are no such pages.
    bool beginPage(int slot, int width, int height);
    void endPage();
    // Sends the pending commands into the current page's columns [from, to), only where they differ
    // from what was sent there last; the page holds the right pixels in the columns drawn so far,
    // and the others are drawn when asked for. False when nothing was drawn.
    bool flushIntoPage(int from, int to);
    // A page's RGBA pixels, rows width * 4 bytes apart; null when the slot has none.
    const uint8_t* pagePixels(int slot) const;
    // Lets go of the SDL textures the pages' renderers made.
    void releasePageTextures();
    // Raw SDL geometry in pixels, in the batch order (after what is pending).
    void drawPixelGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                           const int* indices, int indexCount, SDL_BlendMode blend);

    // RGBA pixels of the current target, top row first; empty on failure.
    std::vector<uint8_t> readPixels();

    struct Registry;
    struct StretchedCopy; // kept with a picture's SDL texture
    // Called when a picture's SDL textures are about to go: pending commands that use them are sent
    // first.
    void textureGoing(uint64_t serial);

  private:
    // Makes what the renderer keeps of a picture (its SDL copies) on first use; false for a picture
    // without pixels.
    bool keepRecord(const Texture& texture);
    // The pending commands, keeping the pending clear.
    void discardCommands();
    struct Command {
        SDL_Texture* texture;
        uint64_t serial; // of the picture (0: none), which pointers alone could repeat
        SDL_BlendMode blend;
        bool copy; // a rectangle copy; else triangles, a range of indices_
        int firstIndex, indexCount;
        SDL_Rect src, dst;
        SDL_Color mod;
        // Of a copy: the rectangle of the picture it shows and its flip (a stretched copy's src lies
        // in the copy, the same for every part of the picture shown at that size).
        SDL_Rect shown;
        int flip;
        // Of a copy drawn here (texture null): the RGBA pixels src lies in, rows pitch bytes apart;
        // or the stretched copy of `source` it is drawn from, its w x h picture's corner at `origin`
        // (src in the copy's window), stretched where it is drawn.
        const uint8_t* pixels = nullptr;
        int pitch = 0;
        StretchedCopy* stretched = nullptr;
        const Texture* source = nullptr;
        SDL_Point origin{};
    };
    struct Quad;
    bool queueCopy(const Texture& texture, const Quad& quad, BlendMode blend);
    StretchedCopy* stretchedCopy(const Texture& texture, const SDL_Rect& src, const SDL_Rect& dst,
                                 SDL_RendererFlip flip);
    static void fillCopy(const Texture& texture, StretchedCopy& copy, const SDL_Rect& need);
    // A command as drawn: what it draws and where.
    struct Drawn {
        uint64_t hash = 0;
        SDL_Rect box{};
    };
    Drawn describe(const Command& c) const;
    // A frame as drawn into an output that keeps its pixels.
    struct DrawnFrame {
        SDL_Color clear;
        std::vector<Drawn> list;
    };
    // The pending frame drawn only where it differs from `drawn` (the frame drawn there last), which
    // it then becomes; the whole frame when the two differ in number of commands or clear. False when
    // nothing differed.
    bool flushDamage(std::optional<DrawnFrame>& drawn, SDL_Rect* changed = nullptr);
    std::vector<Drawn> describePending() const;
    // Where the commands `now` differ from `drawn`; none when they differ in number or clear.
    std::optional<SDL_Rect> differences(const std::optional<DrawnFrame>& drawn,
                                        const std::vector<Drawn>& now) const;
    // The pending frame drawn only inside `damage` and the clip: its background, then whatever
    // reaches into it. False when that is empty (nothing drawn).
    bool drawDamage(SDL_Rect damage, SDL_Rect* changed);
    // Where a command draws, a pixel around.
    SDL_Rect boxOf(const Command& c) const;
    // The pieces of a command left to draw (count -1: all of it; 0: nothing) once the opaque copies
    // drawn after it hide what lies under them.
    struct Span {
        int first = 0, count = -1;
    };
    // The spans of the pending commands and the rectangles the clear still shows, for the current clip.
    void planVisible();
    // The pending clear and commands, each only where it shows.
    void sendVisible();
    void send(const Command& c, const Span& span);
    void drawOwn(const Command& c, const Span& span);
    SDL_Texture* sdlTextureOf(StretchedCopy& copy);
    void setBlend(SDL_Texture* texture, SDL_BlendMode blend);
    void forgetUnusedCopies();
    void forgetFreshCopies();

    SDL_Renderer* renderer_; // the one drawn with now: the output's, or a page's
    SDL_Renderer* output_;
    std::function<SDL_Surface*()> outputSurface_;
    std::shared_ptr<Registry> registry_;
    float scaleX_ = 1, scaleY_ = 1, offsetX_ = 0, height_ = 0;
    // The software renderer draws an axis-aligned quad as a rectangle with its edges cut down to
    // whole pixels, which leaves a gap between neighbours on fractional edges; corners rounded to
    // whole pixels tile exactly.
    bool software_ = false;
    uint64_t tick_ = 0;        // clears so far: the age of a stretched copy
    bool freshCopies_ = false; // copies made on first ask, not asked for again yet
    std::optional<SDL_Color> pendingClear_;
    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    Occlusion occlusion_;
    std::vector<Span> spans_;
    std::vector<SDL_Rect> pieces_, clearPieces_;
    // The last frame flushChanges() sent to the output; reset by anything else drawn there.
    std::optional<DrawnFrame> drawn_;
    SDL_Rect changed_{};
    struct TargetDeleter {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    struct Target {
        std::unique_ptr<SDL_Texture, TargetDeleter> texture;
        int width = 0, height = 0;
        std::optional<uint64_t> signature; // of the commands last sent into it
        std::optional<DrawnFrame> drawn;   // in software: the frame last sent into it
    };
    // The texture kept in a slot, made anew when it has another size.
    SDL_Texture* keepTexture(Target& target, int width, int height, SDL_TextureAccess access);
    static constexpr int TARGET_SLOTS = 2;
    Target targets_[TARGET_SLOTS];
    Target scratch_;
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };
    struct FreeDeleter {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    struct Page {
        // Left unwritten until drawn into (a page is drawn where the turn shows it): its memory is
        // taken as it is written.
        std::unique_ptr<uint8_t, FreeDeleter> pixels;
        std::unique_ptr<SDL_Surface, SurfaceDeleter> surface; // on pixels
        std::unique_ptr<SDL_Renderer, RendererDeleter> sdl;
        std::vector<std::pair<uint64_t, std::unique_ptr<SDL_Texture, TargetDeleter>>> textures; // by serial
        std::optional<DrawnFrame> drawn;
        SDL_Rect valid{}; // where the pixels are drawn's
    };
    Page pages_[TARGET_SLOTS];
    int page_ = -1; // drawn into now, or -1
};

} // namespace tb
