#include "engine/gl/GlSceneRenderer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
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
    // The page of a turn is made ahead, with the first frame of a size: making it in the turn's first
    // frame would cost more than the frame.
    GlPage* page = renderer_.page(width, height);
    Director& director = Director::instance();
    if (director.isInTransition() && page && drawTransition(*page)) {
        renderer_.flush();
        return true;
    }
    queueScene(director.getRunningScene(), std::nullopt);
    renderer_.flush();
    return true;
}

void GlSceneRenderer::contextLost() {
    renderer_.contextLost();
}

void GlSceneRenderer::queueScene(Scene* scene, std::optional<ScissorRect> columns) {
    // Each scene is drawn for the shape it was laid out for.
    Director& director = Director::instance();
    Size visible = scene ? scene->getContentSize() : director.getVisibleSize();
    const ViewTransform view = director.viewFor(visible, renderer_.outputSize());
    renderer_.setView(view);
    renderer_.clear(Director::BACKGROUND.r, Director::BACKGROUND.g, Director::BACKGROUND.b, 255, columns);
    // Nothing of the scene reaches into the bars beside it.
    ScissorRect clip{int(std::lround(view.offset.x)), int(std::lround(view.offset.y)),
                     int(std::lround(visible.width * view.scale.x)),
                     int(std::lround(visible.height * view.scale.y))};
    if (columns) {
        const int left = std::max(clip.x, columns->x);
        const int right = std::min(clip.x + clip.w, columns->x + columns->w);
        clip.x = left;
        clip.w = std::max(right - left, 0);
    }
    renderer_.setClip(clip);
    if (scene) scene->visit(renderer_, Affine::identity());
    renderer_.setClip(std::nullopt);
}

bool GlSceneRenderer::drawTransition(GlPage& page) {
    Director& director = Director::instance();
    Scene* outgoing = director.outgoingScene();
    Scene* incoming = director.getRunningScene();
    if (!outgoing || !incoming) return false;
    const Size size = renderer_.outputSize();
    const float progress = director.transitionProgress();
    const bool backwards = director.transitionBackwards();
    drawTurn(backwards ? outgoing : incoming, backwards ? incoming : outgoing, page, size.width, size.height,
             backwards ? 1 - progress : progress);
    return true;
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

void GlSceneRenderer::drawTurn(Scene* under, Scene* turning, GlPage& page, float width, float height,
                               float turned) {
    if (!curl_.plan(width, height, turned)) {
        queueScene(turned <= 0 ? turning : under, std::nullopt);
        return;
    }
    for (auto* v : {&front_, &back_, &ghost_})
        v->clear();
    for (auto* i : {&frontIndices_, &backIndices_, &ghostIndices_})
        i->clear();
    // The columns of the page that curl, the rightmost its front reaches and the leftmost its back does.
    float curledFrom = width, frontRight = 0, backLeft = width;
    for (const PageCurl::Strip& s : curl_.strips()) {
        curledFrom = std::min(curledFrom, s.a.u);
        if (!s.back) {
            frontRight = std::max({frontRight, s.a.x, s.b.x});
            addStrip(front_, frontIndices_, s, width, height, WHITE, 255);
            continue;
        }
        backLeft = std::min({backLeft, s.a.x, s.b.x});
        // The picture shaded, then the paper over it: the picture shows faintly through.
        addStrip(ghost_, ghostIndices_, s, width, height, WHITE, 255);
        addStrip(back_, backIndices_, s, width, height, PageCurl::PAPER, 255 - PageCurl::GHOST_ALPHA);
    }
    // Only the part of the page that curls goes through the page's texture (with a column more on
    // its left for the filtering at its edge); what lies flat is drawn straight into the output, but
    // for what the curl covers (at least the page's height wherever it lies: a column of overlap
    // either side for its fractional edges).
    const int w = int(width), h = int(height), flat = int(curl_.flatRight());
    const int from = std::max(int(curledFrom) - 2, 0);
    const int underFrom = std::clamp(int(frontRight) - 1, flat, w);
    const int pageTo = std::clamp(int(std::ceil(backLeft)) + 1, 0, flat);
    renderer_.setTarget(&page);
    queueScene(turning, ScissorRect{from, 0, w - from, h});
    renderer_.setTarget(nullptr);
    queueScene(under, ScissorRect{underFrom, 0, w - underFrom, h});
    if (const PageCurl::Shadow& shadow = curl_.shadow(); shadow.width > 0) {
        const float half = height / 2, k = PageCurl::halfHeight(2 * curl_.radius(), width, height);
        const float l = shadow.left, r = shadow.left + shadow.width;
        const uint8_t dark = uint8_t(shadow.alpha);
        const PageCurl::Rgb black{0, 0, 0};
        const Vertex shade[4] = {corner(l, half - k, 0, 0, black, dark), corner(r, half - k, 0, 0, black, 0),
                                 corner(r, half + k, 0, 0, black, 0), corner(l, half + k, 0, 0, black, dark)};
        renderer_.drawPixels(nullptr, shade, 4, QUAD, 6, true);
    }
    queueScene(turning, ScissorRect{0, 0, pageTo, h});
    renderer_.drawPixels(&page, front_.data(), int(front_.size()), frontIndices_.data(),
                         int(frontIndices_.size()), false);
    renderer_.drawPixels(&page, ghost_.data(), int(ghost_.size()), ghostIndices_.data(),
                         int(ghostIndices_.size()), false);
    renderer_.drawPixels(nullptr, back_.data(), int(back_.size()), backIndices_.data(),
                         int(backIndices_.size()), true);
}

} // namespace tb
