/*
 * Reads a text font description into glyphs, kerning pairs and page textures, and caches the
 * result under the file's full path. get looks in the cache first, then loads the text and has
 * parse feed it line by line to addLine; the checks that need the whole font follow once all lines
 * are in. A font without a line height or a loaded page is refused, and the refusal is cached as
 * null, so the file is not read again until removeAll. Lesser damage is noted and logged, and the
 * font stays usable.
 */
#include "engine/gfx/BitmapFont.h"

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/gfx/Texture.h"
#include "engine/io/FileLoader.h"

#include <charconv>
#include <sstream>

namespace tb {
namespace {

constexpr int MAX_PAGES = 256;

using Values = std::map<std::string, std::string>;

// "char id=48 x=2" -> tag "char", {id: 48, x: 2}; values may be quoted and hold spaces.
std::string splitLine(const std::string& line, Values& values) {
    size_t i = 0, n = line.size();
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (i < n && isSpace(line[i]))
        ++i;
    size_t tagStart = i;
    while (i < n && !isSpace(line[i]))
        ++i;
    std::string tag = line.substr(tagStart, i - tagStart);
    while (i < n) {
        while (i < n && isSpace(line[i]))
            ++i;
        size_t keyStart = i;
        while (i < n && line[i] != '=' && !isSpace(line[i]))
            ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        // The scan stands on a space or at the end here, so the outer loop moves on or stops.
        if (i >= n || line[i] != '=') continue; // a bare word: ignored
        ++i;
        std::string value;
        if (i < n && line[i] == '"') {
            size_t close = line.find('"', i + 1);
            // A quote that is never closed takes the rest of the line as its value.
            if (close == std::string::npos) close = n;
            value = line.substr(i + 1, close - i - 1);
            i = close < n ? close + 1 : n;
        } else {
            size_t valueStart = i;
            while (i < n && !isSpace(line[i]))
                ++i;
            value = line.substr(valueStart, i - valueStart);
        }
        // A pair without a name, such as "=5", is read past and dropped; a repeated key keeps its
        // last value.
        if (!key.empty()) values[key] = std::move(value);
    }
    return tag;
}

std::optional<int> integer(const Values& values, const char* key) {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    int v = 0;
    const std::string& s = it->second;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole value must be a number that fits an int: "-3" is read, while "12px", an empty
    // value and an overflowing one give nothing.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

int integerOr(const Values& values, const char* key, int fallback) {
    // The fallback also covers a value that is there but unreadable, so "x=abc" with fallback 0
    // reads as 0.
    return integer(values, key).value_or(fallback);
}

uint64_t pairKey(uint32_t first, uint32_t second) {
    // The order matters: (1, 2) gives 0x100000002 and (2, 1) gives 0x200000001, so a pair and its
    // reverse have separate kernings.
    return uint64_t(first) << 32 | second;
}

} // namespace

struct BitmapFont::Counts {
    // Empty when the file declares no count or an unreadable one; parse then has nothing to
    // compare.
    std::optional<int> declaredChars, declaredKernings, declaredPages;
    int chars = 0, kernings = 0, pages = 0, unreadable = 0;
};

std::map<std::string, std::shared_ptr<const BitmapFont>>& BitmapFont::cache() {
    static std::map<std::string, std::shared_ptr<const BitmapFont>> fonts;
    return fonts;
}

void BitmapFont::removeAll() {
    // Drops only the cache's shares: a font that a caller still holds lives on, and the next get
    // reads the file anew, refused ones included.
    cache().clear();
}

std::shared_ptr<const BitmapFont> BitmapFont::get(const std::string& fntFile) {
    const FileLoader& loader = FileLoader::instance();
    std::string key = loader.fullPathForFilename(fntFile);
    // A hit may be null, which means the font was refused earlier.
    if (auto it = cache().find(key); it != cache().end()) return it->second;

    std::string text = loader.getData(fntFile, true, MAX_FILE_BYTES).toString();
    if (text.empty()) {
        log("BitmapFont: cannot read the font %s", fntFile.c_str());
        cache().emplace(key, nullptr);
        return nullptr;
    }
    size_t slash = key.rfind('/');
    // Page pictures are looked up beside the font: "fonts/a.fnt" gives "fonts/", and a path
    // without a slash gives an empty folder.
    std::string folder = slash == std::string::npos ? std::string() : key.substr(0, slash + 1);
    std::string error;
    std::unique_ptr<BitmapFont> font = parse(text, folder, error);
    if (!font) {
        log("BitmapFont: %s refused: %s", fntFile.c_str(), error.c_str());
        cache().emplace(key, nullptr);
        return nullptr;
    }
    // Logged once: the font stays cached as it is.
    if (!font->damage().empty())
        log("BitmapFont: %s is damaged: %s", fntFile.c_str(), font->damage().c_str());
    std::shared_ptr<const BitmapFont> shared = std::move(font);
    cache().emplace(key, shared);
    return shared;
}

std::unique_ptr<BitmapFont> BitmapFont::parse(const std::string& text, const std::string& pageFolder,
                                              std::string& error) {
    std::unique_ptr<BitmapFont> font(new BitmapFont());
    std::istringstream lines(text);
    std::string line;
    Counts counts;
    while (std::getline(lines, line)) {
        Values values;
        std::string tag = splitLine(line, values);
        font->addLine(tag, values, pageFolder, counts);
    }
    // A missing or unreadable lineHeight ends up here too, since addLine reads it as 0.
    if (font->lineHeight_ <= 0) {
        error = "no common line with a line height";
        return nullptr;
    }
    bool anyPage = false;
    for (const auto& page : font->pages_)
        anyPage = anyPage || page;
    if (!anyPage) {
        error = "no page picture could be loaded";
        return nullptr;
    }
    // Glyphs must lie on a page that loaded, so that quads never sample outside it.
    size_t dropped = std::erase_if(font->glyphs_, [&](const auto& entry) {
        const Glyph& g = entry.second;
        Texture* page = font->page(g.page);
        return !page || g.rect.maxX() > float(page->width()) || g.rect.maxY() > float(page->height());
    });
    auto compare = [&](const std::optional<int>& declared, int held, const char* what) {
        // held counts the lines accepted, before the drop above and with repeated ids counted
        // again, so it measures the file and not what the font ends up with.
        if (declared && *declared != held)
            font->noteDamage("declares " + std::to_string(*declared) + " " + what + ", holds " +
                             std::to_string(held));
    };
    compare(counts.declaredChars, counts.chars, "glyphs");
    compare(counts.declaredKernings, counts.kernings, "kerning pairs");
    compare(counts.declaredPages, counts.pages, "pages");
    if (counts.unreadable) font->noteDamage(std::to_string(counts.unreadable) + " unreadable lines");
    if (dropped)
        font->noteDamage(std::to_string(dropped) + " glyphs outside their page or on a missing page");
    return font;
}

void BitmapFont::noteDamage(const std::string& what) {
    damage_ += (damage_.empty() ? "" : "; ") + what;
}

void BitmapFont::addLine(const std::string& tag, const Values& values, const std::string& pageFolder,
                         Counts& counts) {
    if (tag == "common") {
        lineHeight_ = float(integerOr(values, "lineHeight", 0));
        base_ = float(integerOr(values, "base", 0));
        counts.declaredPages = integer(values, "pages");
    } else if (tag == "chars") {
        counts.declaredChars = integer(values, "count");
    } else if (tag == "kernings") {
        counts.declaredKernings = integer(values, "count");
    } else if (tag == "page") {
        auto id = integer(values, "id");
        auto file = values.find("file");
        // The upper bound also limits the resize below, so a huge id in a damaged file cannot
        // demand a huge vector.
        if (!id || *id < 0 || *id >= MAX_PAGES || file == values.end() || file->second.empty()) {
            ++counts.unreadable;
            return;
        }
        // Ids may come in any order or with gaps: after pages 0 and 2 the vector has three slots
        // and slot 1 is null, which page reports as missing.
        if (size_t(*id) >= pages_.size()) pages_.resize(size_t(*id) + 1);
        pages_[size_t(*id)] = TextureCache::instance().addImage(pageFolder + file->second);
        // Counts the line even when its picture did not load; the glyphs on such a page are
        // dropped and noted by parse.
        ++counts.pages;
    } else if (tag == "char") {
        auto id = integer(values, "id");
        int x = integerOr(values, "x", 0), y = integerOr(values, "y", 0);
        int w = integerOr(values, "width", 0), h = integerOr(values, "height", 0);
        // Only the id is required. Missing numbers read as 0, and a negative position or size
        // makes the line unreadable, which leaves parse only the right and bottom edges to check.
        if (!id || *id < 0 || x < 0 || y < 0 || w < 0 || h < 0) {
            ++counts.unreadable;
            return;
        }
        Glyph g;
        g.rect = Rect(float(x), float(y), float(w), float(h));
        g.xOffset = float(integerOr(values, "xoffset", 0));
        g.yOffset = float(integerOr(values, "yoffset", 0));
        g.xAdvance = float(integerOr(values, "xadvance", 0));
        // Not checked here: for -1 or an id without a picture, page returns null and parse drops
        // the glyph.
        g.page = integerOr(values, "page", 0);
        glyphs_[uint32_t(*id)] = g;
        ++counts.chars;
    } else if (tag == "kerning") {
        auto first = integer(values, "first"), second = integer(values, "second");
        auto amount = integer(values, "amount");
        // Unlike the two code points, the amount may be negative, which draws the pair closer
        // together.
        if (!first || !second || !amount || *first < 0 || *second < 0) {
            ++counts.unreadable;
            return;
        }
        kernings_[pairKey(uint32_t(*first), uint32_t(*second))] = float(*amount);
        ++counts.kernings;
    }
}

const BitmapFont::Glyph* BitmapFont::glyph(uint32_t codePoint) const {
    auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

float BitmapFont::kerning(uint32_t first, uint32_t second) const {
    auto it = kernings_.find(pairKey(first, second));
    return it == kernings_.end() ? 0 : it->second;
}

Texture* BitmapFont::page(int id) const {
    // The sign is tested before the cast, since a negative id would turn into a huge index.
    if (id < 0 || size_t(id) >= pages_.size()) return nullptr;
    return pages_[size_t(id)].get();
}

namespace {

const ResetOnRestart resetBitmapFont(engineResets(), ResetStage::Caches, "BitmapFont",
                                     [] { BitmapFont::removeAll(); });

} // namespace

} // namespace tb
