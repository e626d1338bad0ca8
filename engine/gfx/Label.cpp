/*
 * Turns UTF-8 text into positioned glyph quads once, when the text or font changes, and replays
 * them on each draw. Both setters end in layout(), which decodes the text, asks the font for
 * glyphs and kerning, and rebuilds the quads and the content size together. draw() only reads
 * those quads, adding the node's transform, colour and opacity, so changing these needs no new
 * layout. The quads hold plain page pointers, which the font kept in font_ owns.
 */
#include "engine/gfx/Label.h"

#include "engine/gfx/BitmapFont.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"

#include <algorithm>

namespace tb {
namespace {

// The next code point of UTF-8 text; a broken sequence yields U+FFFD and skips one byte.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
    // A sequence cut off by the end of the text is caught here, before any continuation byte is
    // read.
    if (extra < 0 || i + size_t(extra) >= s.size()) {
        ++i;
        return 0xfffd;
    }
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 continuation bytes. E2
    // 82 AC gives 2, then 0x82, then 0x20AC.
    uint32_t cp = c & (0x3f >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cont = byte(i + size_t(k));
        if ((cont & 0xc0) != 0x80) {
            ++i;
            return 0xfffd;
        }
        cp = cp << 6 | (cont & 0x3f);
    }
    i += size_t(extra) + 1;
    return cp;
}

} // namespace

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

Label* Label::createWithBMFont(const std::string& fontFile, const std::string& text) {
    auto* label = new Label();
    label->autorelease();
    // Set directly rather than through setString, so that the text is laid out once, with the font
    // in place.
    label->text_ = text;
    label->setBMFontFile(fontFile);
    return label;
}

void Label::setBMFontFile(const std::string& fontFile) {
    font_ = fontFile.empty() ? nullptr : BitmapFont::get(fontFile);
    layout();
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void Label::layout() {
    quads_.clear();
    if (!font_) {
        setContentSize({0, 0});
        return;
    }
    const float lineHeight = font_->lineHeight();
    struct Placed {
        GlyphQuad quad;
        int line;
    };
    std::vector<Placed> placed;
    float pen = 0, width = 0;
    int line = 0;
    uint32_t previous = 0;
    for (size_t i = 0; i < text_.size();) {
        uint32_t cp = nextCodePoint(text_, i);
        if (cp == '\n') {
            width = std::max(width, pen);
            pen = 0;
            // Zero means no previous glyph, so no kerning is applied across a line break.
            previous = 0;
            ++line;
            continue;
        }
        const BitmapFont::Glyph* g = font_->glyph(cp);
        // A character the font lacks takes no room and leaves previous alone, so its neighbours
        // are kerned as a pair.
        if (!g) continue;
        if (previous) pen += font_->kerning(previous, cp);
        previous = cp;
        // Glyphs without a picture, such as a space, get no quad but still move the pen.
        if (g->rect.size.width > 0 && g->rect.size.height > 0) {
            // y from the line's top for now; turned into content space once the height is known
            Rect local(pen + g->xOffset, g->yOffset + g->rect.size.height, g->rect.size.width,
                       g->rect.size.height);
            placed.push_back({{local, g->rect, font_->page(g->page)}, line});
        }
        pen += g->xAdvance;
    }
    width = std::max(width, pen);
    // Empty text still counts as one line, and a trailing newline adds another.
    const float height = lineHeight * float(line + 1);
    for (Placed& p : placed) {
        float lineTop = height - lineHeight * float(p.line);
        // Flips y to point up. With line height 20 and two lines, the second line's top is 20; a
        // glyph with offset 3 and height 10 was stored at 13 and lands at 7, its top at 17.
        p.quad.local.origin.y = lineTop - p.quad.local.origin.y;
        quads_.push_back(p.quad);
    }
    setContentSize({width, height});
}

void Label::draw(Renderer& renderer, const Affine& nodeToWorld) {
    if (quads_.empty()) return;
    const Color3B color = getColor();
    const uint8_t alpha = getOpacity();
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    auto flush = [&](const Texture* page) {
        if (vertices.empty()) return;
        renderer.drawTriangles(page, vertices.data(), int(vertices.size()), indices.data(),
                               int(indices.size()), BlendMode::Alpha);
        vertices.clear();
        indices.clear();
    };
    const Texture* current = quads_.front().page;
    for (const GlyphQuad& q : quads_) {
        // Quads are batched while the page stays the same; flushing empties the vertices, so base
        // restarts at 0 for the new page.
        if (q.page != current) {
            flush(current);
            current = q.page;
        }
        const float tw = float(q.page->width()), th = float(q.page->height());
        const Rect& l = q.local;
        const Rect& t = q.texture;
        // bottom-left, bottom-right, top-left, top-right
        const Vec2 corners[4] = {
            {l.minX(), l.minY()}, {l.maxX(), l.minY()}, {l.minX(), l.maxY()}, {l.maxX(), l.maxY()}};
        // Same corner order as above, but with the y edges swapped because the texture's y points
        // down.
        const Vec2 texels[4] = {
            {t.minX(), t.maxY()}, {t.maxX(), t.maxY()}, {t.minX(), t.minY()}, {t.maxX(), t.minY()}};
        const int base = int(vertices.size());
        for (int k = 0; k < 4; ++k) {
            Vertex v;
            v.position = nodeToWorld.apply(corners[k]);
            v.texCoord = {texels[k].x / tw, texels[k].y / th};
            v.r = color.r;
            v.g = color.g;
            v.b = color.b;
            v.a = alpha;
            vertices.push_back(v);
        }
        for (int k : {0, 1, 2, 1, 3, 2})
            indices.push_back(base + k);
    }
    flush(current);
}

} // namespace tb
