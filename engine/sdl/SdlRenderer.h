#pragma once
// tb::Renderer on an SDL_Renderer: triangles go out through SDL_RenderGeometry, batched while the
// texture and blend mode stay the same. Vertices arrive in design points (y up) and are mapped onto
// the pixels of the current target. SDL textures are made lazily from Texture pixels and kept in
// Texture::backendData; all of them are destroyed with this object, which must therefore go before
// the SDL_Renderer it draws on.
#include "engine/gfx/Renderer.h"
#include "engine/scene/Director.h"

#include <SDL.h>

#include <memory>
#include <vector>

namespace tb {

class SdlRenderer : public Renderer {
  public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    // Pixel size of the current target (the window, the surface, or a target texture).
    Size outputSize() const;
    // Design points (visible area, origin bottom-left) onto pixels (origin top-left).
    void setView(Size visible, Size pixels);
    void setView(const ViewTransform& view);

    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendMode blend) override;
    // Sends the pending batch to SDL.
    void flush();
    void clear(SDL_Color color);

    // The SDL texture of a picture, made on first use; null when SDL cannot make it.
    SDL_Texture* textureFor(const Texture& texture);
    // A render-target texture of the given pixel size kept in one of a few slots, remade on size change.
    SDL_Texture* targetTexture(int slot, int width, int height);
    // Draws to a target texture, or back to the default output with null.
    void setTarget(SDL_Texture* target);
    // Raw SDL geometry in pixels, in the batch order (after what is pending).
    void drawPixelGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                           const int* indices, int indexCount, SDL_BlendMode blend);

    // RGBA pixels of the current target, top row first; empty on failure.
    std::vector<uint8_t> readPixels();

    struct Registry;
    // Called when a picture's SDL texture is about to go: a pending batch that uses it is sent first.
    void textureGoing(SDL_Texture* texture);

  private:
    void setBlend(SDL_Texture* texture, SDL_BlendMode blend);

    SDL_Renderer* renderer_;
    std::shared_ptr<Registry> registry_;
    float scaleX_ = 1, scaleY_ = 1, offsetX_ = 0, height_ = 0;
    // The software renderer draws an axis-aligned quad as a rectangle with its edges cut down to
    // whole pixels, which leaves a gap between neighbours on fractional edges; corners rounded to
    // whole pixels tile exactly.
    bool snapToPixels_ = false;
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    struct TargetDeleter {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    struct Target {
        std::unique_ptr<SDL_Texture, TargetDeleter> texture;
        int width = 0, height = 0;
    };
    static constexpr int TARGET_SLOTS = 2;
    Target targets_[TARGET_SLOTS];
};

} // namespace tb
