#include "engine/runtime/EngineRuntime.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Trace.h"
#include "engine/gfx/BitmapFont.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureLoader.h"
#include "engine/io/FileLoader.h"
#include "engine/io/SettingsStore.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"

#include <memory>
#include <random>

namespace tb {

void EngineRuntime::reset() {
    // Pending requests are abandoned, not waited for; their targets go with the scenes.
    HttpClient::instance().reset();
    TextureLoader::instance().reset();
    // Scenes first: their destructors may still reach the caches, the audio or the log.
    Director::instance().reset();
    SpriteFrameCache::instance().removeAll();
    TextureCache::instance().removeAll();
    TextureCache::instance().setLimit(TextureCache::DEFAULT_LIMIT);
    // Pictures of the screens left behind go once their scene has.
    Director::instance().setSceneLeftHandler([] {
        SpriteFrameCache::instance().removeUnusedSheets();
        TextureCache::instance().trim();
    });
    BitmapFont::removeAll();
    AudioEngine::instance().setBackend(std::make_unique<RecordingAudioBackend>());

    FileLoader& files = FileLoader::instance();
    files.setContentFilter(nullptr);
    files.setAssetSource(nullptr);
    files.setSearchPaths({"assets/"});
    files.setWritablePath("");
    SettingsStore::instance().open("");

    Clock::instance().unfix();
    seedRandom(std::random_device{}());

    Trace& trace = Trace::instance();
    trace.setSink({});
    trace.setRecording(true);
    trace.clear();
    LogCapture& capture = LogCapture::instance();
    capture.clear();
    capture.setEchoToStderr(true);
}

} // namespace tb
