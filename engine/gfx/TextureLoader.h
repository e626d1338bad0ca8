#pragma once
// Pictures decoded off the game thread: a file is read and decoded on the loader's own thread, and
// only the finished pixels come back to the game thread, which makes the texture inside
// Director::step. So no picture, however costly to decode, can stall a frame. The lines the
// decoding notes are logged on the game thread when its result arrives.
#include "engine/base/Ref.h"
#include "engine/gfx/Texture.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tb {

class TextureLoader {
  public:
    struct Limits {
        // Wider or higher pictures are refused before decoding.
        int maxDimension = Texture::MAX_DIMENSION;
        // A picture larger than this box is scaled down to fit it, keeping its shape; 0 x 0: no box.
        int boxWidth = 0, boxHeight = 0;
    };
    // Runs on the game thread with the texture, or null when the picture was refused.
    using Callback = std::function<void(Texture* texture)>;

    static TextureLoader& instance();

    // Game thread. Reads the file-system file at path and decodes it on the loader's thread; the
    // texture is kept in the texture cache under path before done runs. target (may be null) is
    // retained until then. A load of a path and limits that is already pending is decoded once for
    // both.
    void load(const std::string& path, Limits limits, Ref* target, Callback done);
    // Loads whose callback has not run yet.
    size_t pendingCount() const { return pending_.size(); }
    // For the headless runner and tests only: blocks until every load has queued its result for the
    // next step, or until the wall-clock budget is spent. True when none is left.
    bool awaitIdle(double maxSeconds);
    // Abandons every pending load (callbacks never run, targets are let go) and stops the thread.
    void reset();

    // The picture scaled down by area averaging to fit the box, keeping its shape; as it is when it
    // fits already (or the box is 0 x 0).
    static DecodedImage shrinkToFit(DecodedImage image, int boxWidth, int boxHeight);

  private:
    struct Job {
        uint64_t id;
        std::string path;
        Limits limits;
    };
    struct Waiter {
        RefPtr<Ref> target;
        Callback done;
    };
    struct Pending {
        std::string key; // the path and limits
        std::vector<Waiter> waiters;
    };

    TextureLoader() = default;
    ~TextureLoader();
    void workerLoop();
    void deliver(uint64_t id, const std::string& path, DecodedImage image);

    // Game thread only.
    std::map<uint64_t, Pending> pending_;
    std::map<std::string, uint64_t> byKey_; // the pending load of each path and limits
    uint64_t nextId_ = 1;
    // Shared with the worker.
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    int inFlight_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace tb
