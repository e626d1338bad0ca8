#include "lobby/DtModel.h"

#include "engine/base/Log.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureLoader.h"
#include "engine/io/FileLoader.h"
#include "engine/io/LocalFile.h"
#include "engine/net/HttpClient.h"
#include "lobby/IconDownloads.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

// The longest cache name the writable directory takes.
size_t longestName(const std::string& dir) {
    const long max = pathconf(dir.empty() ? "." : dir.c_str(), _PC_NAME_MAX);
    return max > 0 ? size_t(max) : 255;
}

// A download's body, written beside its cache file on the HTTP worker; removed unless saveImage
// renamed it into place.
struct StagedIcon : tb::HttpBodyReading {
    std::string temporary; // empty when it could not be written
    int error = 0;
    ~StagedIcon() override {
        if (!temporary.empty()) ::unlink(temporary.c_str());
    }
};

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

std::string DtModel::cachePath(const std::string& url, std::string* problem) {
    // A NUL would cut the file name (and the download's URL) short.
    if (url.find('\0') != std::string::npos) {
        *problem =
            "getImagePath: the icon URL " + std::string(url.c_str()) + " holds a NUL character; refused";
        return "";
    }
    const bool png = url.find(".png") != std::string::npos;
    std::string name = url;
    for (const char* strip : {"/", "\\", ":", "."})
        replace_all(name, strip, "");
    const std::string dir = tb::FileLoader::instance().getWritablePath();
    const std::string extension = png ? ".png" : ".jpg";
    if (name.size() + extension.size() > longestName(dir)) {
        *problem = "getImagePath: the cache name of " + url + " is too long";
        return "";
    }
    std::string path = dir + "/" + name;
    replace_all(path, "//", "/");
    return path + extension;
}

std::string DtModel::getImagePath(const std::string& url) const {
    std::string problem;
    const std::string path = cachePath(url, &problem);
    if (path.empty()) {
        tb::logText(problem);
        return "";
    }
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
    if (url.size() <= 3) return;
    // While url is fetched for another sprite, this one waits for that response.
    if (!IconDownloads::instance().start(url, this)) return;
    std::string problem;
    tb::HttpRequest* request = tb::HttpRequest::create();
    request->setUrl(url);
    request->setMaxBodyBytes(MAX_ICON_BYTES);
    // Written on the worker, so a large body costs the game thread no copy and no write.
    request->setBodyReader([path = cachePath(url, &problem)](const std::vector<char>& body) {
        auto staged = std::make_shared<StagedIcon>();
        if (path.empty()) return staged;
        std::optional<std::string> temporary =
            tb::LocalFile::writeTemporary(path, std::string_view(body.data(), body.size()), false);
        if (temporary)
            staged->temporary = std::move(*temporary);
        else
            staged->error = errno;
        return staged;
    });
    request->setResponseCallback(this, [this](tb::HttpClient* client, tb::HttpResponse* response) {
        onDownloadCompleted(client, response);
    });
    tb::HttpClient::instance().send(request);
}

void DtModel::onDownloadCompleted(tb::HttpClient*, tb::HttpResponse* response) {
    if (!response) return;
    const std::vector<tb::RefPtr<DtModel>> waiting =
        IconDownloads::instance().finished(response->request->getUrl());
    tb::log("response code: %d", int(response->responseCode));
    if (!response->succeed) {
        tb::log("response failed");
        tb::log("error buffer: %s", response->errorBuffer.c_str());
        return;
    }
    const std::string path = saveImage(*response);
    if (path.empty()) return;
    const long size = tb::FileLoader::instance().getFileSize(path);
    tb::log("onDownloadCompleted.size=%i", int(size));
    if (size < USABLE_BYTES) return;
    // Whichever usable download arrives last shows, even for an earlier URL; the sprites that waited
    // for this one show it too (the file is decoded once for all).
    showFile(path, "");
    for (const tb::RefPtr<DtModel>& sprite : waiting)
        sprite->showFile(path, "");
}

std::string DtModel::saveImage(const tb::HttpResponse& response) const {
    const std::string path = getImagePath(response.request->getUrl());
    if (path.empty()) return "";
    auto* staged = dynamic_cast<StagedIcon*>(response.reading.get());
    // Renamed whole into place, so a cut-off write never leaves a half picture in the cache.
    const int error = !staged                                                     ? EIO
                      : staged->temporary.empty()                                 ? staged->error
                      : std::rename(staged->temporary.c_str(), path.c_str()) != 0 ? errno
                                                                                  : 0;
    if (error != 0) {
        tb::log("saveImage: cannot write %s: %s", path.c_str(), std::strerror(error));
        return "";
    }
    staged->temporary.clear();
    return path;
}
