#pragma once
// The host channel of the desktop player, the runner and the tests: a stand-in for the Java host
// that knows the host's method table, answers its queries from a host config, traces every call
// ("host: ..." / "host-missing: ...") and keeps the list of calls. Its back-key handler skips the quit
// question of the back key that closed the lobby (LobbyBackSkip).
#include "host/HostConfig.h"
#include "host/LobbyBackSkip.h"
#include "state/HostChannel.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class InProcessHost : public HostChannel {
  public:
    struct Call {
        std::string cls, name, sig;
        std::vector<Arg> args;
        std::optional<int> result; // set for queries
    };

    static constexpr const char* NO_APP = "KestPPUtil.showApp: no package name, nothing to open";

    explicit InProcessHost(HostConfig config = {});

    // A failed lookup traces "host-missing: CLASS.METHOD SIGNATURE".
    bool hasStaticMethod(const std::string& cls, const std::string& name, const std::string& sig) override;
    void callStaticVoid(const std::string& cls, const std::string& name, const std::string& sig,
                        const std::vector<Arg>& args) override;
    // 0 when the host has no such query.
    int callStaticInt(const std::string& cls, const std::string& name, const std::string& sig) override;

    // From now on the query `name` answers `value`; nullopt makes it missing. False for a name that
    // is not one of the host's queries.
    bool setAnswer(const std::string& name, std::optional<int> value);
    // Runs after each call of a void method but the back-key handler and a showApp without a package
    // name (logged, nothing to open): the player shows what the host would (another app's page, the
    // dialogs); the runner and tests only record.
    void setCallHandler(std::function<void(const Call&)> handler) { onCall_ = std::move(handler); }
    // From now on the back-key handler quits or only logs.
    void setBackButton(HostConfig::BackButton mode) { config_.backButton = mode; }
    // What the back-key handler runs in "quit" mode (the runner ends the engine, the player asks first).
    void setQuitHandler(std::function<void()> handler) { quit_ = std::move(handler); }
    // The host's native music callback into the library.
    void controlSound(int code);

    const HostConfig& config() const { return config_; }
    // The calls made, in order: the latest KEPT_CALLS of them.
    static constexpr size_t KEPT_CALLS = 1024;
    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

  private:
    bool has(const std::string& cls, const std::string& name, const std::string& sig) const;
    void record(Call call);

    HostConfig config_;
    LobbyBackSkip lobbyBack_;
    std::function<void()> quit_;
    std::function<void(const Call&)> onCall_;
    std::vector<Call> calls_;
};
