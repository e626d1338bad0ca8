#include "engine/sdl/SdlRenderer.h"

#include "engine/base/Log.h"
#include "engine/gfx/Texture.h"

#include <cmath>
#include <unordered_set>

namespace tb {

namespace {

struct SdlTextureData;

} // namespace

struct SdlRenderer::Registry {
    SdlRenderer* owner = nullptr; // null once the renderer is gone
    std::unordered_set<SdlTextureData*> live;
};

namespace {

// The SDL copy of one picture, owned by the Texture; destroyed with it or with the renderer.
struct SdlTextureData : Texture::BackendData {
    SdlTextureData(std::shared_ptr<SdlRenderer::Registry> r, SDL_Texture* t)
        : registry(std::move(r)), texture(t) {
        registry->live.insert(this);
    }
    ~SdlTextureData() override {
        if (!texture) return;
        if (registry->owner) registry->owner->textureGoing(texture);
        SDL_DestroyTexture(texture);
        registry->live.erase(this);
    }
    SdlTextureData(const SdlTextureData&) = delete;
    SdlTextureData& operator=(const SdlTextureData&) = delete;

    std::shared_ptr<SdlRenderer::Registry> registry;
    SDL_Texture* texture;
};

SDL_BlendMode sdlBlend(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), registry_(std::make_shared<Registry>()) {
    registry_->owner = this;
    SDL_RendererInfo info;
    snapToPixels_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    vertices_.reserve(4096);
    indices_.reserve(6144);
    Size out = outputSize();
    setView(out, out);
}

SdlRenderer::~SdlRenderer() {
    registry_->owner = nullptr;
    for (SdlTextureData* data : registry_->live) {
        SDL_DestroyTexture(data->texture);
        data->texture = nullptr;
    }
    registry_->live.clear();
}

Size SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) {
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    } else {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    }
    return {float(w), float(h)};
}

void SdlRenderer::setView(Size visible, Size pixels) {
    ViewTransform view;
    view.scale = {visible.width > 0 ? pixels.width / visible.width : 1,
                  visible.height > 0 ? pixels.height / visible.height : 1};
    view.visibleHeight = visible.height;
    setView(view);
}

void SdlRenderer::setView(const ViewTransform& view) {
    flush();
    scaleX_ = view.scale.x;
    scaleY_ = view.scale.y;
    offsetX_ = view.offset.x;
    height_ = view.offset.y + view.visibleHeight * view.scale.y;
}

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount, BlendMode blend) {
    if (!vertices || !indices || vertexCount <= 0 || indexCount < 3) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = textureFor(*texture);
        if (!sdlTexture) return;
    }
    int count = indexCount - indexCount % 3;
    for (int i = 0; i < count; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) return;
    }
    SDL_BlendMode mode = sdlBlend(blend);
    if (sdlTexture != batchTexture_ || mode != batchBlend_) {
        flush();
        batchTexture_ = sdlTexture;
        batchBlend_ = mode;
    }
    int base = int(vertices_.size());
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_FPoint p{offsetX_ + v.position.x * scaleX_, height_ - v.position.y * scaleY_};
        if (snapToPixels_) p = {std::round(p.x), std::round(p.y)};
        vertices_.push_back({p, {v.r, v.g, v.b, v.a}, {v.texCoord.x, v.texCoord.y}});
    }
    for (int i = 0; i < count; ++i)
        indices_.push_back(base + indices[i]);
}

void SdlRenderer::flush() {
    if (indices_.empty()) return;
    setBlend(batchTexture_, batchBlend_);
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                       int(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::clear(SDL_Color color) {
    flush();
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::setBlend(SDL_Texture* texture, SDL_BlendMode blend) {
    if (texture) {
        SDL_SetTextureBlendMode(texture, blend);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, blend);
    }
}

SDL_Texture* SdlRenderer::textureFor(const Texture& texture) {
    auto* data = dynamic_cast<SdlTextureData*>(texture.backendData.get());
    if (data && data->registry == registry_ && data->texture) return data->texture;
    int w = texture.width(), h = texture.height();
    if (w <= 0 || h <= 0 || texture.pixels().size() < size_t(w) * size_t(h) * 4) return nullptr;
    SDL_Texture* sdlTexture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!sdlTexture) {
        log("Renderer: cannot make a texture for %s: %s", texture.key().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(sdlTexture, nullptr, texture.pixels().data(), w * 4);
    SDL_SetTextureScaleMode(sdlTexture, SDL_ScaleModeLinear);
    texture.backendData = std::make_unique<SdlTextureData>(registry_, sdlTexture);
    return sdlTexture;
}

void SdlRenderer::textureGoing(SDL_Texture* texture) {
    if (texture != batchTexture_) return;
    flush();
    batchTexture_ = nullptr;
}

SDL_Texture* SdlRenderer::targetTexture(int slot, int width, int height) {
    if (slot < 0 || slot >= TARGET_SLOTS || width <= 0 || height <= 0) return nullptr;
    Target& target = targets_[slot];
    if (target.texture && target.width == width && target.height == height) return target.texture.get();
    flush();
    if (target.texture.get() == SDL_GetRenderTarget(renderer_)) SDL_SetRenderTarget(renderer_, nullptr);
    target.texture.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!target.texture) {
        log("Renderer: cannot make a %dx%d render target: %s", width, height, SDL_GetError());
        return nullptr;
    }
    target.width = width;
    target.height = height;
    SDL_SetTextureBlendMode(target.texture.get(), SDL_BLENDMODE_BLEND);
    return target.texture.get();
}

void SdlRenderer::setTarget(SDL_Texture* target) {
    flush();
    SDL_SetRenderTarget(renderer_, target);
}

void SdlRenderer::drawPixelGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                                    const int* indices, int indexCount, SDL_BlendMode blend) {
    flush();
    if (vertexCount <= 0 || indexCount <= 0) return;
    setBlend(texture, blend);
    SDL_RenderGeometry(renderer_, texture, vertices, vertexCount, indices, indexCount);
}

std::vector<uint8_t> SdlRenderer::readPixels() {
    flush();
    Size size = outputSize();
    int w = int(size.width), h = int(size.height);
    if (w <= 0 || h <= 0) return {};
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
    SDL_Rect all{0, 0, w, h};
    if (SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
        log("Renderer: cannot read the frame: %s", SDL_GetError());
        return {};
    }
    return pixels;
}

} // namespace tb
