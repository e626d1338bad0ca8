#pragma once
// An AngelCode BMFont in the text format (info, common, page, chars, char and kerning lines). Page
// pictures are loaded through the texture cache, relative to the folder of the .fnt file. Fonts
// are cached by resolved path for the process.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tb {

class Texture;

class BitmapFont {
  public:
    struct Glyph {
        Rect rect; // in the page texture, y down
        float xOffset = 0, yOffset = 0, xAdvance = 0;
        int page = 0;
    };

    // The packaged fonts' files are far smaller; a larger one is refused before it is read.
    static constexpr size_t MAX_FILE_BYTES = 1024 * 1024;

    // The cached font of a file, loaded on first use; null (logged) when it cannot be read. A font
    // refused once is not read again.
    static std::shared_ptr<const BitmapFont> get(const std::string& fntFile);
    // Forgets the cached fonts (a fresh process); labels keep the fonts they hold.
    static void removeAll();

    // Parses .fnt text. pageFolder is put before every page file name. Null (error set) when the
    // text has no common line with a line height or no page picture that loads. A font that loads
    // with less than its file declares (glyphs, kerning pairs, pages), or with lines it cannot read,
    // tells what in damage().
    static std::unique_ptr<BitmapFont> parse(const std::string& text, const std::string& pageFolder,
                                             std::string& error);

    float lineHeight() const { return lineHeight_; }
    float base() const { return base_; }
    const Glyph* glyph(uint32_t codePoint) const;
    float kerning(uint32_t first, uint32_t second) const;
    // The picture of a page; null when the page is missing.
    Texture* page(int id) const;
    // What is wrong with a font that loaded only in part; empty for a sound one.
    const std::string& damage() const { return damage_; }

  private:
    BitmapFont() = default;
    static std::map<std::string, std::shared_ptr<const BitmapFont>>& cache();
    struct Counts; // what the file declares and what it holds
    void addLine(const std::string& tag, const std::map<std::string, std::string>& values,
                 const std::string& pageFolder, Counts& counts);
    void noteDamage(const std::string& what);

    float lineHeight_ = 0, base_ = 0;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, float> kernings_;
    std::vector<RefPtr<Texture>> pages_;
    std::string damage_;
};

} // namespace tb
