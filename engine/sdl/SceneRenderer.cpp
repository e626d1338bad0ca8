#include "engine/sdl/SceneRenderer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/PageTurn.h"
#include "engine/sdl/SdlRenderer.h"

#include <cmath>

namespace tb {

SceneRenderer::SceneRenderer(SdlRenderer& renderer)
    : renderer_(renderer), pageTurn_(std::make_unique<PageTurn>()) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::renderFrame() {
    renderer_.setTarget(nullptr);
    if (Director::instance().isInTransition() && drawTransition()) return;
    endTurn();
    drawScene(Director::instance().getRunningScene());
}

bool SceneRenderer::renderFrameIfChanged() {
    renderer_.setTarget(nullptr);
    const Size size = renderer_.outputSize();
    changed_ = {0, 0, int(size.width), int(size.height)};
    if (Director::instance().isInTransition() && drawTransition()) {
        lastFrame_.reset();
        return true;
    }
    endTurn();
    queueScene(Director::instance().getRunningScene());
    uint64_t signature = renderer_.pendingSignature();
    if (lastFrame_ == signature) {
        renderer_.discardPending();
        changed_ = {};
        return false;
    }
    lastFrame_ = signature;
    // In software only what changed is drawn again.
    const bool drawn = renderer_.flushChanges();
    const SDL_Rect r = renderer_.changedRect();
    changed_ = drawn ? PixelRect{r.x, r.y, r.w, r.h} : PixelRect{};
    return drawn;
}

void SceneRenderer::invalidate() {
    lastFrame_.reset();
    renderer_.forgetDrawnFrame();
}

void SceneRenderer::drawScene(Scene* scene) {
    queueScene(scene);
    renderer_.flush();
    SDL_RenderSetClipRect(renderer_.sdl(), nullptr);
}

void SceneRenderer::queueScene(Scene* scene) {
    // Each scene is drawn for the shape it was laid out for.
    Director& director = Director::instance();
    Size visible = scene ? scene->getContentSize() : director.getVisibleSize();
    const ViewTransform view = director.viewFor(visible, renderer_.outputSize());
    renderer_.setView(view);
    renderer_.clear({Director::BACKGROUND.r, Director::BACKGROUND.g, Director::BACKGROUND.b, 255});
    // Nothing of the scene reaches into the bars beside it (the clip holds until the caller flushes).
    const SDL_Rect area{int(std::lround(view.offset.x)), int(std::lround(view.offset.y)),
                        int(std::lround(visible.width * view.scale.x)),
                        int(std::lround(visible.height * view.scale.y))};
    SDL_RenderSetClipRect(renderer_.sdl(), &area);
    if (scene) scene->visit(renderer_, Affine::identity());
}

void SceneRenderer::endTurn() {
    if (!turning_) return;
    turning_ = false;
    pageTurn_->release();
    renderer_.releasePageTextures();
    outgoingSlot_ = 1 - outgoingSlot_;
}

bool SceneRenderer::drawTransition() {
    Director& director = Director::instance();
    Scene* outgoing = director.outgoingScene();
    Scene* incoming = director.getRunningScene();
    if (!outgoing || !incoming) return false;
    Size size = renderer_.outputSize();
    int w = int(size.width), h = int(size.height);
    const int inSlot = 1 - outgoingSlot_;
    float progress = director.transitionProgress();
    bool backwards = director.transitionBackwards();
    // In software the pages are pixels of our own, drawn into and turned here.
    if (renderer_.beginPage(outgoingSlot_, w, h)) {
        turning_ = true;
        queueScene(outgoing);
        renderer_.flushIntoPage(0, w);
        SDL_RenderSetClipRect(renderer_.sdl(), nullptr);
        renderer_.endPage();
        if (renderer_.beginPage(inSlot, w, h)) {
            // The incoming page is drawn as it is uncovered: only the columns the turn shows of it
            // (none in its first frame), the rest in the frames after.
            const auto [from, to] =
                pageTurn_->columnsRead(w, h, backwards ? 1 - progress : progress, !backwards);
            queueScene(incoming);
            renderer_.flushIntoPage(from, to);
            SDL_RenderSetClipRect(renderer_.sdl(), nullptr);
            renderer_.endPage();
            const uint8_t *outPixels = renderer_.pagePixels(outgoingSlot_),
                          *inPixels = renderer_.pagePixels(inSlot);
            if (pageTurn_->drawPages(renderer_, backwards ? outPixels : inPixels,
                                     backwards ? inPixels : outPixels, w, h,
                                     backwards ? 1 - progress : progress))
                return true;
        }
    }
    SDL_Texture* outPage = renderer_.targetTexture(outgoingSlot_, w, h);
    SDL_Texture* inPage = renderer_.targetTexture(inSlot, w, h);
    turning_ = true;
    if (!outPage || !inPage) return false;
    // A page is drawn again only when its scene draws something else than last frame (in software
    // only where it does).
    renderer_.setTarget(outPage);
    queueScene(outgoing);
    renderer_.flushIntoSlot(outgoingSlot_);
    SDL_RenderSetClipRect(renderer_.sdl(), nullptr);
    renderer_.setTarget(inPage);
    queueScene(incoming);
    renderer_.flushIntoSlot(inSlot);
    SDL_RenderSetClipRect(renderer_.sdl(), nullptr);
    renderer_.setTarget(nullptr);

    // The pages cover the whole output: no clear.
    pageTurn_->draw(renderer_, backwards ? outPage : inPage, backwards ? inPage : outPage, size.width,
                    size.height, backwards ? 1 - progress : progress);
    return true;
}

} // namespace tb
