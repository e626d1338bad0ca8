/*
 * Keeps the player's saved values in one object, made on first access and filled from the settings
 * store. The setters change memory only, so a change can survive a restart only if Doflush runs
 * after it. One recursive mutex guards making and releasing the object, and the platform can hold
 * it across a whole start or stop. The integer-list methods stand apart: saving writes straight to
 * the store, while parsing works on a text the caller passes.
 */
#include "state/GameData.h"

#include "assets/DesignSize.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "state/DecimalText.h"
#include "state/LibraryResets.h"
#include "state/SoundManager.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

GameData* sharedInstance = nullptr;

constexpr size_t INT_LIST_BUFFER = 400;

} // namespace

// Recursive because a thread that holds it for a start or stop can still call sharedGameData or
// releaseShared, which lock it again.
std::recursive_mutex& GameData::instanceMutex() {
    // Never destroyed: the host may call in while the process exits.
    static auto* mutex = new std::recursive_mutex;
    return *mutex;
}

std::unique_lock<std::recursive_mutex> GameData::holdForLifeCycle() {
    return std::unique_lock<std::recursive_mutex>(instanceMutex());
}

GameData* GameData::sharedGameData() {
    tb::log("GameData.sharedGameData. ");
    std::lock_guard<std::recursive_mutex> lock(instanceMutex());
    if (!sharedInstance) {
        sharedInstance = new GameData();
        sharedInstance->init();
    }
    return sharedInstance;
}

// Takes no lock, so the caller must hold the instance mutex while it uses the result; null means
// none is made.
GameData* GameData::current() {
    return sharedInstance;
}

// Nothing is flushed here: changes since the last Doflush are lost, and pointers fetched earlier
// must not be used afterwards.
void GameData::releaseShared() {
    std::lock_guard<std::recursive_mutex> lock(instanceMutex());
    if (!sharedInstance) return;
    sharedInstance->release();
    sharedInstance = nullptr;
}

bool GameData::init() {
    auto& store = tb::SettingsStore::instance();
    isFirstTime = store.getBoolForKey("isFirstTime", true);
    tb::log("GameData.init.isFirstTime=%i ", isFirstTime ? 1 : 0);
    if (isFirstTime) {
        // Cleared before the flush, as reset leaves it alone: the stored false sends the next
        // start to the load below.
        isFirstTime = false;
        reset();
        Doflush();
        return true;
    }
    tb::log("GameData.init.load.");
    coin = EncrytionUtil::decrytInt(store.getStringForKey("coin"));
    tb::log("GameData.init.load.coin=%i", coin);
    currRound = store.getIntegerForKey("currRound");
    taskFinished = store.getIntegerForKey("taskFinished");
    highScore = store.getIntegerForKey("highScore");
    scoreList = store.getStringForKey("scoreList");
    lastLoadDate = store.getStringForKey("lastLoadDate");
    continueLoginDay = store.getIntegerForKey("continueLoginDay");
    dataLvl = store.getIntegerForKey("data_lvl");
    dataScore = store.getIntegerForKey("data_score");
    dataBullet = store.getIntegerForKey("data_bullet");
    dataHistoryMax = store.getIntegerForKey("data_history_max");
    tb::log("GameData.init.load.2");
    backGroundMusic = store.getBoolForKey("backGroundMusic");
    sound = store.getBoolForKey("sound");
    tb::log("GameData.init.load.3");
    tb::log("GameData.init.load.levelStatus=%s", store.getStringForKey("levelStatus").c_str());
    tb::log("GameData.init.load.levelSubSarts=%s", store.getStringForKey("levelSubSarts").c_str());
    return true;
}

void GameData::reset() {
    coin = 100;
    taskFinished = 1;
    highScore = 0;
    scoreList.clear();
    lastLoadDate.clear();
    continueLoginDay = 0;
    currRound = 0;
    dataLvl = 0;
    dataScore = 0;
    dataBullet = 0;
    dataHistoryMax = 0;
    backGroundMusic = true;
    sound = true;
}

void GameData::Doflush() {
    auto& store = tb::SettingsStore::instance();
    // One batch: the settings file is replaced once, so a kill keeps the old or the new record whole.
    tb::SettingsStore::Batch batch(store);
    store.setIntegerForKey("currRound", currRound);
    store.setBoolForKey("isFirstTime", isFirstTime);
    store.setStringForKey("coin", EncrytionUtil::encrytInt(coin));
    store.setIntegerForKey("taskFinished", taskFinished);
    store.setIntegerForKey("highScore", highScore);
    store.setStringForKey("lastLoadDate", lastLoadDate);
    store.setIntegerForKey("continueLoginDay", continueLoginDay);
    store.setBoolForKey("backGroundMusic", backGroundMusic);
    store.setBoolForKey("sound", sound);
    store.setIntegerForKey("data_history_max", dataHistoryMax);
    store.setIntegerForKey("data_bullet", dataBullet);
    store.setIntegerForKey("data_score", dataScore);
    store.setIntegerForKey("data_lvl", dataLvl);
}

// Splits at commas: "3,,-1," gives 3 and -1, as the empty piece is skipped and nothing is left
// after the last comma.
int* GameData::getIntArray(const std::string& text) {
    // Only the first 399 characters fit the working buffer; the rest is not parsed.
    char buffer[INT_LIST_BUFFER] = {};
    // Copying one less than the size leaves the final zero in place, which the view needs to find
    // its end.
    std::strncpy(buffer, text.c_str(), INT_LIST_BUFFER - 1);
    std::vector<int> values;
    std::string_view rest(buffer);
    while (!rest.empty()) {
        size_t comma = rest.find(',');
        std::string_view piece = rest.substr(0, comma);
        if (!piece.empty()) values.push_back(decimalToInt(std::string(piece).c_str()));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    int* out = new int[values.size()];
    std::copy(values.begin(), values.end(), out);
    return out;
}

// A count of zero or less stores an empty text, even with null values; a null key, or null values
// with a positive count, stores nothing.
bool GameData::saveIntArray(const int* values, const char* key, int count) {
    if (!key || (count > 0 && !values)) return false;
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        text += std::to_string(values[i]);
    }
    tb::log("saveIntArray(%s =%s)", key, text.c_str());
    auto& store = tb::SettingsStore::instance();
    store.setStringForKey(key, text);
    tb::log("saveIntArray.stored(%s =%s)", key, store.getStringForKey(key).c_str());
    return true;
}

std::string GameData::getDate() {
    return tb::Clock::instance().formatLocal("%Y_%m_%d");
}

void GameData::AddNodeX(tb::Node* node, float factor) {
    if (!node) return;
    float visibleWidth = tb::Director::instance().getVisibleSize().width;
    // Adds to the present position, so a second call moves the node again. A view 100 wider than
    // the design with factor 0.5 gives 50 to the right.
    node->setPositionX(node->getPositionX() + (visibleWidth - DesignSize::WIDTH) * factor);
}

// Only the design height with a width above the narrow one keeps the point; otherwise x 300 with
// offset 40 becomes 260.
tb::Vec2 GameData::get4sPoint(tb::Vec2 point, tb::Size visibleSize, int offset) {
    if (visibleSize.height == DesignSize::HEIGHT && visibleSize.width > DesignSize::NARROW_WIDTH)
        return point;
    return {point.x - static_cast<float>(offset), point.y};
}

namespace {

// The saved-data stage comes after the scenes, so their teardown can still reach this object.
const LibraryReset resetGameData(LibraryResetStage::SavedData, "GameData", [] { GameData::releaseShared(); });

} // namespace
