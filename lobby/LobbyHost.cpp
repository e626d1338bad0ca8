// The lobby family's calls into the host and the answers it keeps for the process.
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "lobby/AppList.h"
#include "lobby/UIDating.h"
#include "lobby/UIDtBtn.h"
#include "lobby/UIPrivcy.h"
#include "state/HostBridge.h"
#include "state/LibraryResets.h"

#include <cstdlib>

namespace {

// A value of -1 means the host has not given an answer yet, which askWhileNegative relies on;
// todayDate is 0 until updateTodayDate runs.
struct Kept {
    int openDay = -1;
    int todayDate = 0;
    int pkgType = -1;
    int showAgentFlag = -1;
};

Kept& kept() {
    static Kept values;
    return values;
}

// Asks the host's query while the kept value is negative; a missing query stores 0.
void askWhileNegative(int& value, const char* method, const char* returnLog, const char* missingLog) {
    // An answer of 0 or more is final for the process until the reset. A negative answer is stored
    // as it is, so the next call asks again, whereas a missing method stores 0 and ends the
    // asking.
    if (value >= 0) return;
    const std::optional<int> answer = HostBridge::callInt(HostClass::SDK, method, "()I", missingLog);
    if (!answer) {
        value = 0;
        return;
    }
    tb::log(returnLog, *answer);
    value = *answer;
}

// The host's kept answers, the app list and the server address, as a fresh process has them.
const LibraryReset resetLobby(LibraryResetStage::Values, "LobbyState", [] {
    // Puts the negative defaults back, so the next queries go to the host again instead of reusing
    // old answers.
    kept() = {};
    AppList::appList().clear();
    UIDating::setServerBase("");
});

} // namespace

// The getters here only read what is kept and never call the host; this one gives -1 until
// getShowTime has stored an answer.
int UIDtBtn::openDay() {
    return kept().openDay;
}
int UIDtBtn::todayDate() {
    return kept().todayDate;
}
int UIDtBtn::pkgType() {
    return kept().pkgType;
}
int UIPrivcy::showAgentFlag() {
    return kept().showAgentFlag;
}

void UIDtBtn::getShowTime() {
    tb::log("UIDtBtn::getShowTime ");
    askWhileNegative(kept().openDay, "getOpenday", "getShowTime return = %i",
                     "jni-java: getShowTime method not exist!");
}

void UIDtBtn::getPkgType() {
    tb::log("UIDtBtn::getPkgType ");
    askWhileNegative(kept().pkgType, "getPkgType", "getPkgType return = %i",
                     "jni-java: getPkgType method not exist!");
}

// The braces build the argument list, whose entries must agree in number and type with the
// signature: one int for (I)V.
void UIDtBtn::disableExitDialog(int n) {
    tb::log("UIDtBtn::disableExitDialog ");
    tb::log("CommonUtils::disableExitDialog ");
    HostBridge::callVoid(HostClass::SDK, "disableExitDialog", "(I)V", {n},
                         "jni-java: disableExitDialog method not exist!");
}

void UIDtBtn::updateTodayDate() {
    // The eight digits read as year * 10000 + month * 100 + day, which fits an int and keeps later
    // days larger. The value does not move on at midnight by itself; it changes only when this is
    // called.
    kept().todayDate = std::atoi(tb::Clock::instance().formatLocal("%Y%m%d").c_str());
}

// Asks the host at every call, unlike the two queries above, and a missing method gives 1 rather
// than 0.
void UIPrivcy::getShowAgent() {
    tb::log("UIDtBtn::getShowAgent ");
    const std::optional<int> answer = HostBridge::callInt(HostClass::SDK, "IsShowCommAgent", "()I",
                                                          "jni-java: IsShowCommAgent method not exist!");
    kept().showAgentFlag = answer ? *answer : 1;
}

void UIPrivcy::showPrivcyDlg(int n) {
    tb::log("UIPrivcy::showPrivcyDlg ");
    tb::log("CommonUtils::showPrivcyDlg ");
    HostBridge::callVoid(HostClass::SDK, "showPrivcyDlg", "(I)V", {n},
                         "jni-java: showPrivcyDlg method not exist!");
}

void UIPrivcy::showCommAgent(int n) {
    HostBridge::callVoid(HostClass::SDK, "showCommAgent", "(I)V", {n},
                         "jni-java: showCommAgent method not exist!");
}

// The host receives one of two codes instead of the flag: closed sends 1002, not closed 1001.
void UIDating::showOrHideAd(bool closed) {
    tb::log("CommonUtils::showOrHideAd ");
    const int code = closed ? 1002 : 1001;
    tb::log("CommonUtils::showOrHideAd ");
    HostBridge::callVoid(HostClass::SDK, "showOrHideAd", "(I)V", {code},
                         "jni-java: payProp method not exist!");
}

void UIDating::showApp(const std::string& package) {
    tb::log("UIDating::showAd :%s", package.c_str());
    tb::log("UIDating::showApp android ");
    HostBridge::callVoid(HostClass::SDK, "showApp", "(Ljava/lang/String;)V", {package},
                         "jni-java: showApp method not exist!");
}
