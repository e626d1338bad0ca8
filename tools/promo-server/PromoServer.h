#pragma once
// The promotion server: answers the lobby's app-list request from an apps file and serves the icon
// files of one folder, nothing outside it. Binds to loopback unless told otherwise, logs every
// request, caps request sizes and times (GuardedServer).
#include "AppsFile.h"
#include "GuardedServer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace promo {

struct ServerConfig {
    std::string bind = "127.0.0.1";
    int port = 8088; // 0: any free port
    std::string appsFile;
    std::string iconsDir;
    // Where clients reach this server, for icon paths in the apps file; empty: http://BIND:PORT,
    // which an every-address bind (0.0.0.0, ::) cannot use.
    std::string publicBase;
    size_t maxIconBytes = 8 * 1024 * 1024; // a larger icon file is not served
};

// Why the server cannot start with config before any file is read: a public base that is not
// UTF-8, an every-address bind without a public base.
std::optional<std::string> configProblem(const ServerConfig& config);

class PromoServer {
  public:
    static constexpr size_t MAX_REQUEST_BYTES = 8 * 1024;

    explicit PromoServer(RequestLimits limits = {});
    ~PromoServer();

    // Reads the apps file, checks the icons folder and binds. False with the reason in *error.
    bool open(const ServerConfig& config, std::string* error);
    int port() const { return port_; }
    const std::string& base() const { return base_; }
    // Serves until stop() (any thread).
    void run();
    bool running() const;
    void stop();
    // One line a request; standard error by default.
    void setLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }

  private:
    void routes();

    std::unique_ptr<GuardedServer> server_;
    std::vector<AppRecord> apps_;
    std::string iconsDir_; // canonical
    size_t maxIconBytes_ = 0;
    std::string base_;
    int port_ = 0;
    std::function<void(const std::string&)> log_;
};

// Text from a request made fit for one log line: bytes that are not printable ASCII (controls, a
// space, DEL, anything beyond) and "%" percent-encoded, so a target can neither forge a line nor
// move the terminal.
std::string loggable(const std::string& text);

// The file an icon request names, inside dir (canonical); empty when the name is not a plain file
// name or the file resolves outside dir.
std::string iconFile(const std::string& dir, const std::string& name);

} // namespace promo
