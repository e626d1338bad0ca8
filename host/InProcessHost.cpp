/*
 * Plays the Java host inside the process: calls are checked against a table of methods, recorded,
 * and answered from the config. A void call goes on to the quit handling if it is the back button,
 * otherwise to the onCall_ handler; an int call returns its configured answer. Calls the host
 * lacks leave a trace line but are not recorded.
 */
#include "host/InProcessHost.h"

#include "engine/base/KeepLatest.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "host/HostCallText.h"
#include "state/GameData.h"
#include "state/HostBridge.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

struct Method {
    std::string_view cls, name, sig;
};

// Every static method the Java host offers.
constexpr std::array<Method, 10> kMethods{{
    {HostClass::ACTIVITY, "info", "(I)V"},
    {HostClass::ACTIVITY, "backButtonClicked", "()V"},
    {HostClass::SDK, "showOrHideAd", "(I)V"},
    {HostClass::SDK, "showApp", "(Ljava/lang/String;)V"},
    {HostClass::SDK, "disableExitDialog", "(I)V"},
    {HostClass::SDK, "getOpenday", "()I"},
    {HostClass::SDK, "getPkgType", "()I"},
    {HostClass::SDK, "IsShowCommAgent", "()I"},
    {HostClass::SDK, "showCommAgent", "(I)V"},
    {HostClass::SDK, "showPrivcyDlg", "(I)V"},
}};

// A lobby slot whose record has no package name.
bool isEmptyText(const std::vector<HostChannel::Arg>& args) {
    const std::string* text = args.empty() ? nullptr : std::get_if<std::string>(&args.front());
    return text && text->empty();
}

} // namespace

InProcessHost::InProcessHost(HostConfig config) : config_(std::move(config)) {}

bool InProcessHost::has(const std::string& cls, const std::string& name, const std::string& sig) const {
    const bool known = std::any_of(kMethods.begin(), kMethods.end(), [&](const Method& m) {
        return m.cls == cls && m.name == name && m.sig == sig;
    });
    // The config can take a known method away but cannot add one; its entries carry no signature.
    return known && !config_.missing.contains(cls + "." + name);
}

bool InProcessHost::hasStaticMethod(const std::string& cls, const std::string& name, const std::string& sig) {
    if (has(cls, name, sig)) return true;
    tb::Trace::instance().emit("host-missing: " + hostCallText(cls, name, sig));
    return false;
}

void InProcessHost::record(Call call) {
    tb::Trace::instance().emit("host: " +
                               hostCallText(call.cls, call.name, call.sig, call.args, call.result));
    // Room is made before the new call is added, so calls_.back() is the call just recorded. The
    // trace text is built first because the call is moved away here.
    tb::keepLatest(calls_, KEPT_CALLS);
    calls_.push_back(std::move(call));
}

void InProcessHost::callStaticVoid(const std::string& cls, const std::string& name, const std::string& sig,
                                   const std::vector<Arg>& args) {
    if (!hasStaticMethod(cls, name, sig)) return;
    record({cls, name, sig, args, std::nullopt});
    lobbyBack_.called(cls, name, args);
    // An empty slot is logged and recorded but does not reach onCall_.
    if (cls == HostClass::SDK && name == "showApp" && isEmptyText(args)) {
        tb::logText(NO_APP);
        return;
    }
    if (cls != HostClass::ACTIVITY || name != "backButtonClicked") {
        if (onCall_) onCall_(calls_.back());
        return;
    }
    // lobbyBack_ has seen this call and the ones before it, and can decide here that the quit step
    // is left out.
    if (lobbyBack_.skipsQuitQuestion()) return;
    if (config_.backButton == HostConfig::BackButton::Log) {
        tb::logText("PellowActivity.backButtonClicked: kiosk host, not quitting");
        return;
    }
    if (quit_) quit_();
}

int InProcessHost::callStaticInt(const std::string& cls, const std::string& name, const std::string& sig) {
    // A missing method gives 0, the same as a real answer of 0; only the trace tells them apart.
    if (!hasStaticMethod(cls, name, sig)) return 0;
    const auto it = config_.answers.find(name);
    const int result = it == config_.answers.end() ? 0 : it->second;
    record({cls, name, sig, {}, result});
    return result;
}

// Changes a query's answer while running. No value makes the method missing; a value brings it
// back, even if the config file had listed it as missing. Names without an entry in answers are
// refused and change nothing.
bool InProcessHost::setAnswer(const std::string& name, std::optional<int> value) {
    if (!config_.answers.contains(name)) return false;
    const std::string method = HostClass::SDK + ("." + name);
    if (!value) {
        config_.missing.insert(method);
        return true;
    }
    config_.missing.erase(method);
    config_.answers[name] = *value;
    return true;
}

void InProcessHost::controlSound(int code) {
    GameData::ControlSound(code);
}
