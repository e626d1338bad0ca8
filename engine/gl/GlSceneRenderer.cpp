#include "engine/gl/GlSceneRenderer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace tb {

namespace {

constexpr PageCurl::Rgb WHITE{255, 255, 255};
constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};

Vertex corner(float x, float y, float u, float v, PageCurl::Rgb c, uint8_t alpha) {
    return {{x, y}, {u, v}, c.r, c.g, c.b, alpha};
}

PageCurl::Rgb shaded(PageCurl::Rgb base, float light) {
    return {PageCurl::channel(base.r * light), PageCurl::channel(base.g * light),
            PageCurl::channel(base.b * light)};
}

} // namespace

bool GlSceneRenderer::renderFrame(int width, int height) {
    if (!renderer_.beginFrame(width, height)) return false;
    // The pages of a turn are made ahead, with the first frame of a size: making them in the turn's
    // first frame would cost more than the frame.
    GlPage* pages[2] = {renderer_.page(0, width, height), renderer_.page(1, width, height)};
    Director& director = Director::instance();
    if (director.isInTransition() && pages[0] && pages[1] && drawTransition(*pages[0], *pages[1])) {
        renderer_.flush();
        return true;
    }
    queueScene(director.getRunningScene());
    renderer_.flush();
    return true;
}

void GlSceneRenderer::contextLost() {
    renderer_.contextLost();
}

void GlSceneRenderer::queueScene(Scene* scene) {
    // Each scene is drawn for the shape it was laid out for.
    Director& director = Director::instance();
    Size visible = scene ? scene->getContentSize() : director.getVisibleSize();
    const ViewTransform view = director.viewFor(visible, renderer_.outputSize());
    renderer_.setView(view);
    renderer_.clear(Director::BACKGROUND.r, Director::BACKGROUND.g, Director::BACKGROUND.b, 255);
    // Nothing of the scene reaches into the bars beside it.
    renderer_.setClip(ScissorRect{int(std::lround(view.offset.x)), int(std::lround(view.offset.y)),
                                  int(std::lround(visible.width * view.scale.x)),
                                  int(std::lround(visible.height * view.scale.y))});
    if (scene) scene->visit(renderer_, Affine::identity());
    renderer_.setClip(std::nullopt);
}

void GlSceneRenderer::drawPage(GlPage& page, Scene* scene) {
    renderer_.setTarget(&page);
    queueScene(scene);
    // A page keeps its pixels: it is drawn again only when its scene draws something else.
    const uint64_t signature = renderer_.pendingSignature();
    if (page.signature == signature) {
        renderer_.discardPending();
        return;
    }
    renderer_.flush();
    page.signature = signature;
}

bool GlSceneRenderer::drawTransition(GlPage& outPage, GlPage& inPage) {
    Director& director = Director::instance();
    Scene* outgoing = director.outgoingScene();
    Scene* incoming = director.getRunningScene();
    if (!outgoing || !incoming) return false;
    const Size size = renderer_.outputSize();
    drawPage(outPage, outgoing);
    drawPage(inPage, incoming);
    renderer_.setTarget(nullptr);
    // The pages cover the whole output: no clear.
    const float progress = director.transitionProgress();
    const bool backwards = director.transitionBackwards();
    drawTurn(backwards ? outPage : inPage, backwards ? inPage : outPage, size.width, size.height,
             backwards ? 1 - progress : progress);
    return true;
}

void GlSceneRenderer::flatSpan(const GlPage& page, float left, float right, float width, float height) {
    if (left >= right) return;
    const float u0 = left / width, u1 = right / width;
    const Vertex quad[4] = {corner(left, 0, u0, 0, WHITE, 255), corner(right, 0, u1, 0, WHITE, 255),
                            corner(right, height, u1, 1, WHITE, 255),
                            corner(left, height, u0, 1, WHITE, 255)};
    renderer_.drawPixels(&page, quad, 4, QUAD, 6, false);
}

void GlSceneRenderer::addStrip(std::vector<Vertex>& vertices, std::vector<int>& indices,
                               const PageCurl::Strip& s, float width, float height, PageCurl::Rgb base,
                               uint8_t alpha) {
    const PageCurl::Sample &a = s.a, &b = s.b;
    const PageCurl::Rgb colorA = shaded(base, s.lightA), colorB = shaded(base, s.lightB);
    const float half = height / 2;
    const float ka = PageCurl::halfHeight(a.z, width, height), kb = PageCurl::halfHeight(b.z, width, height);
    const float ua = a.u / width, ub = b.u / width;
    const int first = int(vertices.size());
    vertices.push_back(corner(a.x, half - ka, ua, 0, colorA, alpha));
    vertices.push_back(corner(b.x, half - kb, ub, 0, colorB, alpha));
    vertices.push_back(corner(b.x, half + kb, ub, 1, colorB, alpha));
    vertices.push_back(corner(a.x, half + ka, ua, 1, colorA, alpha));
    for (int i : QUAD)
        indices.push_back(first + i);
}

void GlSceneRenderer::drawTurn(const GlPage& under, const GlPage& page, float width, float height,
                               float turned) {
    if (!curl_.plan(width, height, turned)) {
        flatSpan(turned <= 0 ? page : under, 0, width, width, height);
        return;
    }
    for (auto* v : {&front_, &back_, &ghost_})
        v->clear();
    for (auto* i : {&frontIndices_, &backIndices_, &ghostIndices_})
        i->clear();
    for (const PageCurl::Strip& s : curl_.strips()) {
        if (!s.back) {
            addStrip(front_, frontIndices_, s, width, height, WHITE, 255);
            continue;
        }
        // The picture shaded, then the paper over it: the picture shows faintly through.
        addStrip(ghost_, ghostIndices_, s, width, height, WHITE, 255);
        addStrip(back_, backIndices_, s, width, height, PageCurl::PAPER, 255 - PageCurl::GHOST_ALPHA);
    }
    flatSpan(under, curl_.flatRight(), width, width, height);
    if (const PageCurl::Shadow& shadow = curl_.shadow(); shadow.width > 0) {
        const float half = height / 2, k = PageCurl::halfHeight(2 * curl_.radius(), width, height);
        const float l = shadow.left, r = shadow.left + shadow.width;
        const uint8_t dark = uint8_t(shadow.alpha);
        const PageCurl::Rgb black{0, 0, 0};
        const Vertex shade[4] = {corner(l, half - k, 0, 0, black, dark), corner(r, half - k, 0, 0, black, 0),
                                 corner(r, half + k, 0, 0, black, 0), corner(l, half + k, 0, 0, black, dark)};
        renderer_.drawPixels(nullptr, shade, 4, QUAD, 6, true);
    }
    flatSpan(page, 0, curl_.flatRight(), width, height);
    renderer_.drawPixels(&page, front_.data(), int(front_.size()), frontIndices_.data(),
                         int(frontIndices_.size()), false);
    renderer_.drawPixels(&page, ghost_.data(), int(ghost_.size()), ghostIndices_.data(),
                         int(ghostIndices_.size()), false);
    renderer_.drawPixels(nullptr, back_.data(), int(back_.size()), backIndices_.data(),
                         int(backIndices_.size()), true);
}

} // namespace tb
