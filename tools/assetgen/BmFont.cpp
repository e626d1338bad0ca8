/*
 * Renders each character to its own small picture, packs the pictures into one page and writes a
 * text descriptor that says where each lies and how to place it. makeBmFont first checks the
 * characters and takes the line metrics, since renderGlyph needs the common baseline to work out
 * the vertical offsets. Glyphs, sizes and packed frames share one index, the position in `chars`,
 * which ties a picture to its place on the page.
 */
#include "BmFont.h"

#include "Plist.h"

#include <cmath>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {

struct Glyph {
    char c;
    Canvas picture;
    int xoffset, yoffset, xadvance;
};

void selectFace(cairo_t* cr, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

Glyph renderGlyph(char c, double baseline, const BmFontStyle& style) {
    const std::string text(1, c);
    // The outline reaches outlineWidth beyond the shape, and one more pixel leaves room for
    // smoothed edges: a width of 3 gives a pad of 4.
    const int pad = static_cast<int>(std::ceil(style.outlineWidth)) + 1;
    cairo_text_extents_t ext;
    {
        // Measuring needs a cairo context but draws nothing, so one pixel is enough.
        Canvas probe(1, 1);
        selectFace(probe.cr(), style.size);
        cairo_text_extents(probe.cr(), text.c_str(), &ext);
    }
    const int left = static_cast<int>(std::floor(ext.x_bearing)) - pad;
    const int top = static_cast<int>(std::floor(ext.y_bearing)) - pad;
    // A character without ink, such as the space, has no extent and gets 0, not a box made of
    // padding.
    const int width = ext.width > 0 ? static_cast<int>(std::ceil(ext.x_bearing + ext.width)) + pad - left : 0;
    const int height =
        ext.height > 0 ? static_cast<int>(std::ceil(ext.y_bearing + ext.height)) + pad - top : 0;
    // Adds one outline width, not two, so the outlines of neighbouring letters may overlap.
    const int advance = static_cast<int>(std::lround(ext.x_advance + style.outlineWidth));

    Canvas picture(std::max(width, 1), std::max(height, 1));
    if (width > 0 && height > 0) {
        cairo_t* cr = picture.cr();
        selectFace(cr, style.size);
        // Shifts the origin so that the padded ink box starts at 0,0 of the picture.
        cairo_move_to(cr, -left, -top);
        cairo_text_path(cr, text.c_str());
        // Canvas::fill keeps the path, which the stroke below still needs.
        picture.fill(Fill::vertical(0, height, style.top, style.bottom));
        // The outline goes under the fill: stroke a copy of the path behind it.
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER);
        cairo_set_source_rgba(cr, style.outline.r, style.outline.g, style.outline.b, style.outline.a);
        // A stroke is centred on the path, so half of the doubled width lies outside the shape.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // `top` is measured from the baseline and is negative above it; adding the baseline makes the
    // offset count from the top of the line.
    return {c, std::move(picture), left, static_cast<int>(std::lround(baseline)) + top, advance};
}

} // namespace

BmFontFiles makeBmFont(const std::string& face, std::string_view chars, const std::string& pageFile,
                       const BmFontStyle& style) {
    std::set<char> seen;
    for (char c : chars) {
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126)
            throw std::invalid_argument("bitmap fonts hold printable ASCII only");
        if (!seen.insert(c).second) throw std::invalid_argument(std::string("repeated character ") + c);
    }
    cairo_font_extents_t metrics;
    {
        Canvas probe(1, 1);
        selectFace(probe.cr(), style.size);
        cairo_font_extents(probe.cr(), &metrics);
    }
    const int pad = static_cast<int>(std::ceil(style.outlineWidth));
    const double baseline = metrics.ascent + pad;
    const int lineHeight = static_cast<int>(std::ceil(metrics.ascent + metrics.descent)) + 2 * pad;

    std::vector<Glyph> glyphs;
    std::vector<FrameSize> sizes;
    for (char c : chars) {
        glyphs.push_back(renderGlyph(c, baseline, style));
        sizes.push_back({std::string(1, c), glyphs.back().picture.width(), glyphs.back().picture.height()});
    }
    const SheetLayout layout = packShelves(sizes, 512, 2);
    Canvas page(layout.width, layout.height);
    std::ostringstream fnt;
    fnt << "info face=\"" << face << "\" size=" << std::lround(style.size)
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2\n"
        << "common lineHeight=" << lineHeight << " base=" << std::lround(baseline)
        << " scaleW=" << layout.width << " scaleH=" << layout.height << " pages=1 packed=0\n"
        << "page id=0 file=\"" << pageFile << "\"\n"
        << "chars count=" << glyphs.size() << "\n";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        const PackedFrame& at = layout.frames[i];
        // The space keeps a tiny picture so that the indexes stay aligned, but it is written with
        // no size or offset, and only its advance counts.
        const bool blank = g.c == ' ';
        if (!blank) page.draw(g.picture, at.x, at.y);
        fnt << "char id=" << static_cast<int>(g.c) << " x=" << at.x << " y=" << at.y
            << " width=" << (blank ? 0 : at.width) << " height=" << (blank ? 0 : at.height)
            << " xoffset=" << (blank ? 0 : g.xoffset) << " yoffset=" << (blank ? 0 : g.yoffset)
            << " xadvance=" << g.xadvance << " page=0 chnl=15\n";
    }
    fnt << "kernings count=0\n";
    const std::string text = fnt.str();
    return {Bytes(text.begin(), text.end()), page.toPng()};
}

} // namespace assetgen
