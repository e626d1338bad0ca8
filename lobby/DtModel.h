#pragma once
// An icon sprite: shows a packaged picture at once and, given the URL of a remote picture, the
// downloaded picture instead. Downloads are cached in the writable directory, one file per URL, and a
// cached file is shown only when it holds at least USABLE_BYTES bytes. Cached and downloaded pictures
// are decoded off the game thread and scaled down to fit the packaged picture's box; pictures wider
// or higher than MAX_ICON_DIMENSION are refused before decoding. A download's body is written to disk
// on the HTTP worker, and one URL is fetched once however many sprites ask for it at a time.
#include "engine/gfx/Sprite.h"

#include <string>

namespace tb {
class HttpClient;
struct HttpResponse;
} // namespace tb

class DtModel : public tb::Sprite {
  public:
    static constexpr long USABLE_BYTES = 5000;
    // The icon download takes bodies up to this size.
    static constexpr size_t MAX_ICON_BYTES = size_t(8) * 1024 * 1024;
    static constexpr int MAX_ICON_DIMENSION = 1024;

    // From a packaged picture; null when it cannot be loaded. localPic stays empty.
    static DtModel* create(const std::string& path);
    static DtModel* createWithFrame(const std::string& name);
    // A new sprite on which initNetPic(url) runs at once; the text is not used.
    static DtModel* createWithUrl(const std::string& text, const std::string& url);

    // Shows the cached picture of url (once decoded, unless initNetPic has run again by then), or
    // localPic while url downloads. Whether the sprite took a texture (true as well while the
    // cached picture decodes, and when a too small cached file leaves it unchanged).
    bool initNetPic(const std::string& url);
    bool isExist(const std::string& url) const;
    // The cache file of url; empty (logged) when its name is too long for the file system or url
    // holds a NUL character.
    std::string getImagePath(const std::string& url) const;
    void downloadImage(const std::string& url);
    void onDownloadCompleted(tb::HttpClient* client, tb::HttpResponse* response);
    // Stores a download under the cache name of the URL it answers: the body the HTTP worker wrote
    // beside that file is renamed into place. The path, or empty (logged) on failure.
    std::string saveImage(const tb::HttpResponse& response) const;

    // Each replaces every from in text by to and returns text. replace_all searches again from the
    // start after each replacement; replace_all_distinct never searches the inserted text.
    static std::string& replace_all(std::string& text, const std::string& from, const std::string& to);
    static std::string& replace_all_distinct(std::string& text, const std::string& from,
                                             const std::string& to);

    std::string localPic; // the packaged fallback, set by the owner
    std::string netPic;   // the URL last given to initNetPic

  protected:
    DtModel() = default;
    ~DtModel() override;

  private:
    // The cache file of url, or empty with the reason in *problem.
    static std::string cachePath(const std::string& url, std::string* problem);
    // Shows a cache file's picture: at once when the texture cache holds it, else once decoded; with
    // forUrl set, only while that is still netPic.
    bool showFile(const std::string& path, const std::string& forUrl);

    tb::Size box_; // the packaged picture's size, which every picture is fitted into
};
