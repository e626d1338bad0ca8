#pragma once
// The saved-data singleton: the values that survive a restart, the coin scrambler, and the
// screen-fit helpers every screen uses.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <atomic>
#include <mutex>
#include <string>

namespace tb {
class Node;
} // namespace tb

class GameData : public tb::Ref {
  public:
    static GameData* sharedGameData();

    bool init();
    void reset();
    void Doflush();

    virtual int getCurrround() const { return currRound; }
    virtual void setCurrround(int v) { currRound = v; }
    virtual bool getIsFirstTime() const { return isFirstTime; }
    virtual void setIsFirstTime(bool v) { isFirstTime = v; }
    virtual int getCoin() const { return coin; }
    virtual void setCoin(int v) { coin = v; }
    virtual int getTaskFinished() const { return taskFinished; }
    virtual void setTaskFinished(int v) { taskFinished = v; }
    virtual int getHighScore() const { return highScore; }
    virtual void setHighScore(int v) { highScore = v; }
    virtual std::string getScoreList() const { return scoreList; }
    virtual void setScoreList(std::string v) { scoreList = std::move(v); }
    virtual std::string getLastLoadDate() const { return lastLoadDate; }
    virtual void setLastLoadDate(std::string v) { lastLoadDate = std::move(v); }
    virtual int getContinueLoginDay() const { return continueLoginDay; }
    virtual void setContinueLoginDay(int v) { continueLoginDay = v; }
    virtual bool getBackGroundMusic() const { return backGroundMusic; }
    virtual void setBackGroundMusic(bool v) { backGroundMusic = v; }
    virtual bool getSound() const { return sound; }
    virtual void setSound(bool v) { sound = v; }

    // The integer-list codec: "3,-1,20". getIntArray parses at most the first 399 characters, skips
    // empty pieces and returns a new[] array the caller deletes (the caller knows the count).
    int* getIntArray(const std::string& text);
    bool saveIntArray(const int* values, const char* key, int count);
    // Today's local date through tb::Clock, "%Y_%m_%d".
    std::string getDate();
    void AddNodeX(tb::Node* node, float factor);
    static tb::Vec2 get4sPoint(tb::Vec2 point, tb::Size visibleSize, int offset);

    static void showAd(int code);
    void ExitGame();
    // The host's music callback (the activity's native ControlSound), from any thread at any time:
    // non-zero resumes the music and effects while the music switch is on, zero pauses them, both at
    // once. While no library runs (none started, or stopped; one that is starting or stopping is
    // waited for) nothing is made, loaded or written: a pause is kept for the next start, which
    // begins paused, and a resume drops it.
    static void ControlSound(int code);
    // Held by the platform entry across a start and a stop, so the host's callback waits for them.
    static std::unique_lock<std::recursive_mutex> holdForLifeCycle();
    // The end of a start: a pause kept while no library ran takes effect. From the first start on, a
    // callback while the process exits does nothing.
    static void applyKeptPause();

    // Releases the singleton so the next sharedGameData loads the store again (every restart).
    static void releaseShared();

    int dataLvl = 0;
    int dataScore = 0;
    int dataBullet = 0;
    int dataHistoryMax = 0;

  private:
    GameData() = default;
    // Held while the singleton is made or let go, across a start and a stop, and by the host's
    // callback while it reads it.
    static std::recursive_mutex& instanceMutex();
    // The singleton when one is made, without making it.
    static GameData* current();

    int currRound = 0;
    bool isFirstTime = false;
    int coin = 0;
    int taskFinished = 0;
    int highScore = 0;
    std::string scoreList;
    std::string lastLoadDate;
    int continueLoginDay = 0;
    // Read by the host's music callback on its own thread.
    std::atomic<bool> backGroundMusic = false;
    bool sound = false;
};

class EncrytionUtil {
  public:
    static const char* key;
    static std::string encryt(std::string text, const char* key);
    static std::string encrytInt(int value);
    static int decrytInt(const std::string& text);
    static std::string encrytString(const std::string& text);
};
