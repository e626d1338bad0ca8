/*
 * Reads, decodes and shrinks pictures on one worker thread and turns the pixels into cached
 * textures on the game thread. A load files its callback under an id and queues a job; the worker
 * posts the pixels back with that id, and delivery looks the callbacks up again. The job queue,
 * the stop flag and the in-flight count are shared under the mutex, while the pending maps belong
 * to the game thread and need no lock.
 */
#include "engine/gfx/TextureLoader.h"

#include "engine/base/JobQueue.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/LocalFile.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>

namespace tb {

TextureLoader& TextureLoader::instance() {
    static TextureLoader loader;
    return loader;
}

TextureLoader::~TextureLoader() {
    reset();
}

void TextureLoader::load(const std::string& path, Limits limits, Ref* target, Callback done) {
    // The path comes last, so spaces in it cannot be mistaken for the separators: default limits
    // and a.png give "4096 0 0 a.png".
    std::string key = std::to_string(limits.maxDimension) + " " + std::to_string(limits.boxWidth) + " " +
                      std::to_string(limits.boxHeight) + " " + path;
    if (auto same = byKey_.find(key); same != byKey_.end()) {
        pending_[same->second].waiters.push_back({RefPtr<Ref>(target), std::move(done)});
        return;
    }
    const uint64_t id = nextId_++;
    byKey_[key] = id;
    Pending& pending = pending_[id];
    pending.key = std::move(key);
    pending.waiters.push_back({RefPtr<Ref>(target), std::move(done)});
    // The thread starts with the first load, and again with the first one after a reset. The flag
    // needs no lock here because no worker is running.
    if (!worker_.joinable()) {
        stopping_ = false;
        worker_ = std::thread([this] { workerLoop(); });
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({id, path, limits});
        ++inFlight_;
    }
    wake_.notify_one();
}

void TextureLoader::workerLoop() {
    for (;;) {
        std::optional<Job> next = waitForJob(mutex_, wake_, stopping_, jobs_);
        if (!next) return;
        Job& job = *next;
        DecodedImage image;
        Data data = LocalFile::read(job.path, false, Texture::MAX_DATA_SIZE);
        if (!data.bytes()) {
            image.notes.push_back("Texture: cannot read " + job.path + ": " +
                                  LocalFile::readProblem(errno, Texture::MAX_DATA_SIZE));
        } else {
            image = Texture::decodePixels(data, job.path, job.limits.maxDimension);
            image = shrinkToFit(std::move(image), job.limits.boxWidth, job.limits.boxHeight);
        }
        // The result is queued before the count drops, so once awaitIdle sees zero every result is
        // already waiting for the game thread.
        Director::instance().runOnGameThread(
            [this, id = job.id, path = std::move(job.path), image = std::move(image)]() mutable {
                deliver(id, path, std::move(image));
            });
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --inFlight_;
        }
        idle_.notify_all();
    }
}

void TextureLoader::deliver(uint64_t id, const std::string& path, DecodedImage image) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return; // abandoned
    // The entry leaves both maps before any callback runs, so a callback may load the same path
    // again or reset the loader without disturbing this list. The targets stay retained until this
    // local goes.
    Pending pending = std::move(it->second);
    pending_.erase(it);
    byKey_.erase(pending.key);
    for (const std::string& note : image.notes)
        logText(note);
    Texture* texture =
        image.ok() ? Texture::create(image.width, image.height, std::move(image.rgba), path) : nullptr;
    TextureCache::instance().addTexture(texture);
    for (Waiter& waiter : pending.waiters)
        if (waiter.done) waiter.done(texture);
}

// Waits for decoding only: the callbacks still need the game thread to run the queued results.
bool TextureLoader::awaitIdle(double maxSeconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    return idle_.wait_for(lock, std::chrono::duration<double>(maxSeconds), [this] { return inFlight_ == 0; });
}

// Joining waits for a decode in progress to end. Results already queued find no pending entry and
// are dropped; ids are not restarted, so a late result cannot match a newer load.
void TextureLoader::reset() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    inFlight_ = 0;
    pending_.clear();
    byKey_.clear();
}

DecodedImage TextureLoader::shrinkToFit(DecodedImage image, int boxWidth, int boxHeight) {
    const int w = image.width, h = image.height;
    if (!image.ok() || boxWidth <= 0 || boxHeight <= 0 || (w <= boxWidth && h <= boxHeight)) return image;
    // The tighter side decides: 400 x 200 into 100 x 100 gives a scale of 0.25 and 100 x 50. The
    // clamp keeps a very thin picture at least one pixel thick.
    const double scale = std::min(double(boxWidth) / w, double(boxHeight) / h);
    const int dw = std::clamp(int(std::lround(w * scale)), 1, boxWidth);
    const int dh = std::clamp(int(std::lround(h * scale)), 1, boxHeight);
    std::vector<uint8_t> out(size_t(dw) * size_t(dh) * 4);
    for (int y = 0; y < dh; ++y) {
        // Each output row covers a run of source rows without gaps or overlap: 5 rows into 2 give
        // rows 0-1 and 2-4. The 64-bit product cannot overflow, and the run is never empty.
        const int y0 = int(int64_t(y) * h / dh), y1 = std::max(y0 + 1, int(int64_t(y + 1) * h / dh));
        for (int x = 0; x < dw; ++x) {
            const int x0 = int(int64_t(x) * w / dw), x1 = std::max(x0 + 1, int(int64_t(x + 1) * w / dw));
            // Colours weighted by their alpha, so transparent pixels lend no colour to the edge.
            uint64_t colour[3] = {0, 0, 0}, alpha = 0;
            for (int sy = y0; sy < y1; ++sy) {
                const uint8_t* p = image.rgba.data() + (size_t(sy) * size_t(w) + size_t(x0)) * 4;
                for (int sx = x0; sx < x1; ++sx, p += 4) {
                    for (int c = 0; c < 3; ++c)
                        colour[c] += uint64_t(p[c]) * p[3];
                    alpha += p[3];
                }
            }
            // One opaque red pixel averaged with one transparent pixel gives red 255 * 255 / 255 =
            // 255 and alpha 255 / 2 = 127.
            const uint64_t count = uint64_t(x1 - x0) * uint64_t(y1 - y0);
            uint8_t* d = out.data() + (size_t(y) * size_t(dw) + size_t(x)) * 4;
            for (int c = 0; c < 3; ++c)
                d[c] = alpha ? uint8_t(colour[c] / alpha) : 0;
            d[3] = uint8_t(alpha / count);
        }
    }
    image.width = dw;
    image.height = dh;
    image.rgba = std::move(out);
    return image;
}

namespace {

const ResetOnRestart resetTextureLoader(engineResets(), ResetStage::Requests, "TextureLoader",
                                        [] { TextureLoader::instance().reset(); });

} // namespace

} // namespace tb
