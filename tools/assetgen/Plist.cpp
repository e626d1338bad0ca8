/*
 * Turns named pictures into one texture and the property list that tells where each one lies in
 * it. makeSpriteSheet() measures the pictures, packShelves() gives every size a position, and
 * sheetPlist() writes those positions as XML. Placing goes by height, but the layout keeps the
 * caller's order, and drawing relies on that to pair pictures with positions by index. Results are
 * returned in memory; nothing is kept between calls.
 */
#include "Plist.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <sstream>
#include <stdexcept>

namespace assetgen {

namespace {

// Works in one pass over the bytes, so the ampersands it inserts are not escaped again. Multi-byte
// UTF-8 characters pass unchanged, since their bytes never equal one of these four characters.
std::string escapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

SheetLayout packShelves(const std::vector<FrameSize>& sizes, int maxWidth, int padding) {
    std::set<std::string> names;
    for (const FrameSize& f : sizes) {
        if (!names.insert(f.name).second) throw std::invalid_argument("duplicate frame name " + f.name);
        // Counts the margin on both sides: with a limit of 1024 and padding 2 the widest frame
        // allowed is 1020. It also guarantees that a frame fits on a fresh shelf.
        if (f.width + 2 * padding > maxWidth) throw std::invalid_argument("frame " + f.name + " is too wide");
    }
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sizes[a].height > sizes[b].height; });

    SheetLayout layout;
    layout.frames.resize(sizes.size());
    int x = padding, y = padding, shelfHeight = 0;
    for (size_t i : order) {
        const FrameSize& f = sizes[i];
        // Example with limit 40 and padding 2: a 30x40 frame goes to (2,2) and moves x to 34. A
        // 10x20 frame would then need 46, so it opens a shelf at y = 2 + 40 + 2 = 44. The sheet
        // ends up 34 by 66.
        if (x + f.width + padding > maxWidth) {
            y += shelfHeight + padding;
            x = padding;
            shelfHeight = 0;
        }
        layout.frames[i] = {f.name, x, y, f.width, f.height};
        x += f.width + padding;
        shelfHeight = std::max(shelfHeight, f.height);
        // x already includes the padding after the frame, so the sheet keeps its right margin.
        layout.width = std::max(layout.width, x);
    }
    layout.height = y + shelfHeight + padding;
    return layout;
}

Bytes sheetPlist(const SheetLayout& layout, const std::string& textureFileName) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const PackedFrame& f : layout.frames) {
        // Frames are packed whole and unturned, hence the zero offset, the false rotation flag and
        // a source rectangle of full size.
        out << "        <key>" << escapeXml(f.name) << "</key>\n        <dict>\n"
            << "            <key>frame</key>\n            <string>{{" << f.x << ',' << f.y << "},{" << f.width
            << ',' << f.height << "}}</string>\n"
            << "            <key>offset</key>\n            <string>{0,0}</string>\n"
            << "            <key>rotated</key>\n            <false/>\n"
            << "            <key>sourceColorRect</key>\n            <string>{{0,0},{" << f.width << ','
            << f.height << "}}</string>\n"
            << "            <key>sourceSize</key>\n            <string>{" << f.width << ',' << f.height
            << "}</string>\n        </dict>\n";
    }
    out << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
        << "        <key>format</key>\n        <integer>2</integer>\n"
        << "        <key>size</key>\n        <string>{" << layout.width << ',' << layout.height
        << "}</string>\n"
        << "        <key>textureFileName</key>\n        <string>" << escapeXml(textureFileName)
        << "</string>\n    </dict>\n</dict>\n</plist>\n";
    const std::string text = out.str();
    return Bytes(text.begin(), text.end());
}

SpriteSheet makeSpriteSheet(const std::vector<SheetFrame>& frames, const std::string& textureFileName,
                            int maxWidth) {
    std::vector<FrameSize> sizes;
    for (const SheetFrame& f : frames)
        sizes.push_back({f.name, f.picture.width(), f.picture.height()});
    const SheetLayout layout = packShelves(sizes, maxWidth);
    Canvas texture(layout.width, layout.height);
    for (size_t i = 0; i < frames.size(); ++i)
        texture.draw(frames[i].picture, layout.frames[i].x, layout.frames[i].y);
    return {sheetPlist(layout, textureFileName), texture.toPng()};
}

} // namespace assetgen
