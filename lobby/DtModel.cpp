/*
 * Runs an icon from URL to picture through a file cache. initNetPic either shows the cached file
 * or shows the packaged fallback and starts a download, whose completion saves the bytes and shows
 * them through showFile. getImagePath gives the file name to the lookup, the save and the display
 * alike, so a change to its naming orphans the files already stored. Late results are a normal
 * case: netPic holds the wanted URL, and decodes of cached files check it when they finish.
 */
#include "lobby/DtModel.h"

#include "engine/base/Log.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureLoader.h"
#include "engine/io/FileLoader.h"
#include "engine/io/LocalFile.h"
#include "engine/net/HttpClient.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// The longest cache name the writable directory takes, with room for the temporary file's suffix
// while it is written.
size_t longestName(const std::string& dir) {
    // pathconf answers -1 both on an error and when there is no limit; 255 is assumed then. An
    // empty directory name means the current one.
    const long max = pathconf(dir.empty() ? "." : dir.c_str(), _PC_NAME_MAX);
    return (max > 0 ? size_t(max) : 255) - tb::LocalFile::TEMPORARY_SUFFIX_MAX;
}

} // namespace

DtModel::~DtModel() = default;

DtModel* DtModel::create(const std::string& path) {
    auto* sprite = new DtModel();
    if (!sprite->initWithFile(path)) {
        sprite->release();
        return nullptr;
    }
    // Taken while the packaged picture is still the one shown; later pictures are scaled to this
    // size.
    sprite->box_ = sprite->getContentSize();
    sprite->autorelease();
    return sprite;
}

DtModel* DtModel::createWithFrame(const std::string& name) {
    auto* sprite = new DtModel();
    if (!sprite->setSpriteFrame(name)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

DtModel* DtModel::createWithUrl(const std::string&, const std::string& url) {
    auto* sprite = new DtModel();
    sprite->autorelease();
    // The result is dropped, so unlike the other two creators this one returns a sprite even when
    // no texture could be set.
    sprite->initNetPic(url);
    return sprite;
}

std::string& DtModel::replace_all(std::string& text, const std::string& from, const std::string& to) {
    // An empty pattern is found at every position, so the loop below would never end.
    if (from.empty()) return text;
    // Searching from the start again would never end when the inserted text holds from.
    if (to.find(from) != std::string::npos) return replace_all_distinct(text, from, to);
    // Restarting from the front also catches matches that a replacement creates: with "//" to "/",
    // "a////b" becomes "a/b", while replace_all_distinct would stop at "a//b".
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from))
        text.replace(at, from.size(), to);
    return text;
}

std::string& DtModel::replace_all_distinct(std::string& text, const std::string& from,
                                           const std::string& to) {
    if (from.empty()) return text;
    // Resumes behind the inserted text, so "a" to "aa" turns "aba" into "aabaa" and ends.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string DtModel::getImagePath(const std::string& url) const {
    // A NUL would cut the file name (and the download's URL) short.
    if (url.find('\0') != std::string::npos) {
        tb::log("getImagePath: the icon URL %s holds a NUL character; refused", url.c_str());
        return "";
    }
    // Decided on the untouched URL, because the loop below removes the dots. For example,
    // "a/b.png" is reduced to "abpng" and stored as "abpng.png"; a URL without ".png" anywhere
    // gets ".jpg".
    const bool png = url.find(".png") != std::string::npos;
    std::string name = url;
    for (const char* strip : {"/", "\\", ":", "."})
        replace_all(name, strip, "");
    const std::string dir = tb::FileLoader::instance().getWritablePath();
    const std::string extension = png ? ".png" : ".jpg";
    if (name.size() + extension.size() > longestName(dir)) {
        tb::log("getImagePath: the cache name of %s is too long", url.c_str());
        return "";
    }
    std::string path = dir + "/" + name;
    // The writable path may itself end in a slash; joining "d/" and "n" gives "d//n", which
    // becomes "d/n".
    replace_all(path, "//", "/");
    path += extension;
    tb::log("getImagePath=%s", path.c_str());
    return path;
}

bool DtModel::isExist(const std::string& url) const {
    // A URL refused by getImagePath counts as not cached.
    const std::string path = getImagePath(url);
    return !path.empty() && tb::FileLoader::instance().isFileExist(path);
}

bool DtModel::showFile(const std::string& path, const std::string& forUrl) {
    if (tb::Texture* cached = tb::TextureCache::instance().getTextureForKey(path))
        return initWithTexture(cached);
    const tb::TextureLoader::Limits limits{MAX_ICON_DIMENSION, int(box_.width), int(box_.height)};
    tb::TextureLoader::instance().load(path, limits, this, [this, forUrl](tb::Texture* texture) {
        // Checked when the decode finishes, since initNetPic may have set another URL meanwhile. A
        // failed decode leaves the current picture in place, and an empty forUrl skips the
        // comparison.
        if (!texture || (!forUrl.empty() && forUrl != netPic)) return;
        initWithTexture(texture);
    });
    return true;
}

bool DtModel::initNetPic(const std::string& url) {
    tb::log("DtModel::initNetPic=%s", url.c_str());
    // Set before showFile, whose callback compares against it.
    netPic = url;
    if (isExist(url)) {
        const std::string path = getImagePath(url);
        const long size = tb::FileLoader::instance().getFileSize(path);
        tb::log("exit.size=%i", int(size));
        // A cached file of 4999 bytes ends here, with the current texture kept and no download
        // started; one of 5000 bytes is shown.
        if (size < USABLE_BYTES) return true;
        return showFile(path, url);
    }
    tb::Texture* fallback = tb::TextureCache::instance().addImage(localPic);
    // A URL without a cache name could be fetched but never stored or shown.
    if (!getImagePath(url).empty()) downloadImage(url);
    return initWithTexture(fallback);
}

void DtModel::downloadImage(const std::string& url) {
    // URLs of three characters or fewer send no request.
    if (url.size() <= 3) return;
    tb::HttpRequest* request = tb::HttpRequest::create();
    request->setUrl(url);
    request->setMaxBodyBytes(MAX_ICON_BYTES);
    request->setResponseCallback(this, [this](tb::HttpClient* client, tb::HttpResponse* response) {
        onDownloadCompleted(client, response);
    });
    tb::HttpClient::instance().send(request);
}

void DtModel::onDownloadCompleted(tb::HttpClient*, tb::HttpResponse* response) {
    if (!response) return;
    tb::log("response code: %d", int(response->responseCode));
    if (!response->succeed) {
        tb::log("response failed");
        tb::log("error buffer: %s", response->errorBuffer.c_str());
        return;
    }
    // Named after the URL that was requested, not netPic, which may have changed while the
    // download ran.
    const std::string path = saveImage(response->data, response->request->getUrl());
    if (path.empty()) return;
    const long size = tb::FileLoader::instance().getFileSize(path);
    tb::log("onDownloadCompleted.size=%i", int(size));
    // Whichever usable download arrives last shows, even for an earlier URL.
    if (size >= USABLE_BYTES) showFile(path, "");
}

std::string DtModel::saveImage(const std::vector<char>& bytes, const std::string& url) const {
    const std::string path = getImagePath(url);
    if (path.empty()) return "";
    // Written whole or not at all, so a cut-off write never leaves a half picture in the cache.
    if (!tb::FileLoader::writeFileAtomically(path, std::string(bytes.begin(), bytes.end()), false)) {
        tb::log("saveImage: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return "";
    }
    return path;
}
