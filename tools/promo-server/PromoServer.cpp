/*
 * Puts the app list and the icon files behind two GET routes of a GuardedServer. open must succeed
 * before run: it loads the records, resolves the icons folder, registers the routes and binds. The
 * handlers run on several workers at once and read apps_, iconsDir_ and base_ without a lock,
 * which holds only as long as nothing changes them while serving. The log function is likewise
 * called from several threads.
 */
#include "PromoServer.h"

#include "CappedFile.h"
#include "GuardedServer.h"

#include "engine/io/Json.h"

#include <arpa/inet.h>

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace promo {

namespace {

bool plainName(const std::string& name) {
    // Refusing a leading dot rules out ".", ".." and hidden files; with no slash allowed below, a
    // name cannot reach another folder.
    if (name.empty() || name.size() > 128 || name[0] == '.') return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

// The match is case-sensitive: "A.PNG" goes out as application/octet-stream.
const char* contentType(const std::string& path) {
    if (path.ends_with(".png")) return "image/png";
    if (path.ends_with(".jpg") || path.ends_with(".jpeg")) return "image/jpeg";
    return "application/octet-stream";
}

// Whether addr is a literal address of every interface ("0.0.0.0", "::").
bool everyAddress(const std::string& addr) {
    // inet_pton takes only literal addresses, so a host name gives false.
    in_addr v4{};
    in6_addr v6{};
    if (inet_pton(AF_INET, addr.c_str(), &v4) == 1) return v4.s_addr == htonl(INADDR_ANY);
    return inet_pton(AF_INET6, addr.c_str(), &v6) == 1 && IN6_IS_ADDR_UNSPECIFIED(&v6);
}

// The base of icon URLs when no public base is given: the bound address, in brackets when IPv6.
std::string boundBase(const std::string& bind, int port) {
    in6_addr v6{};
    const bool six = inet_pton(AF_INET6, bind.c_str(), &v6) == 1;
    return "http://" + (six ? "[" + bind + "]" : bind) + ":" + std::to_string(port);
}

} // namespace

std::optional<std::string> configProblem(const ServerConfig& config) {
    // The base becomes part of the JSON reply, which has to be UTF-8.
    if (!tb::Json::isUtf8(config.publicBase)) return "--public-base is not valid UTF-8";
    if (config.publicBase.empty() && everyAddress(config.bind))
        return "--bind " + config.bind +
               " listens on every address, which phones cannot reach as such: pass --public-base "
               "http://ADDRESS:PORT with the address they reach this machine at";
    return std::nullopt;
}

std::string loggable(const std::string& text) {
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        // "%" is encoded too, so the output stays unambiguous: a newline becomes "%0A", a literal
        // "%0A" becomes "%250A".
        if (c > 0x20 && c < 0x7f && c != '%') {
            out += char(c);
            continue;
        }
        out += '%';
        out += HEX[c >> 4];
        out += HEX[c & 15];
    }
    return out;
}

std::string iconFile(const std::string& dir, const std::string& name) {
    if (!plainName(name)) return "";
    std::error_code ec;
    // Resolves links and fails when the file does not exist.
    const fs::path file = fs::canonical(fs::path(dir) / name, ec);
    if (ec || !fs::is_regular_file(file, ec)) return "";
    // A symbolic link may still lead out of the folder.
    const fs::path relative = file.lexically_relative(dir);
    // With dir "/srv/icons", a link to "/srv/b.png" gives "../b.png" and one into a subfolder
    // gives "sub/b.png"; both are refused. The comparison is on text only, so dir must already be
    // canonical.
    if (relative.empty() || relative.begin()->string() == ".." || relative.has_parent_path()) return "";
    return file.string();
}

// The lambda looks up log_ at each call, so a function given to setLog later also gets the lines
// of GuardedServer.
PromoServer::PromoServer(RequestLimits limits)
    : server_(std::make_unique<GuardedServer>(limits, [this](const std::string& line) { log_(line); })),
      log_([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }) {}

PromoServer::~PromoServer() = default;

// Config and files are checked before binding, so a bad setup fails without taking the port.
bool PromoServer::open(const ServerConfig& config, std::string* error) {
    if (auto problem = configProblem(config)) {
        *error = *problem;
        return false;
    }
    auto apps = loadApps(config.appsFile, error);
    if (!apps) return false;
    apps_ = std::move(*apps);
    std::error_code ec;
    const fs::path icons = fs::canonical(config.iconsDir, ec);
    if (ec || !fs::is_directory(icons, ec)) {
        *error = "no icons folder at " + config.iconsDir;
        return false;
    }
    iconsDir_ = icons.string();
    maxIconBytes_ = config.maxIconBytes;

    // Caps the body only; the head has its own caps in RequestLimits.
    server_->set_payload_max_length(MAX_REQUEST_BYTES);
    server_->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        log_("promo-server: " + request.remote_addr + " " + loggable(request.method) + " " +
             loggable(request.target) + " " + std::to_string(response.status) + " " +
             std::to_string(response.body.size()));
    });
    routes();

    // port_ is left at zero or below when binding fails, which the check below relies on.
    if (config.port == 0) {
        port_ = server_->bind_to_any_port(config.bind);
    } else if (server_->bind_to_port(config.bind, config.port)) {
        port_ = config.port;
    }
    if (port_ <= 0 || !server_->widenBacklog()) {
        *error = "cannot listen on " + config.bind + ":" + std::to_string(config.port);
        return false;
    }
    // Only now is the real port known when the config asked for port 0.
    base_ = config.publicBase.empty() ? boundBase(config.bind, port_) : config.publicBase;
    return true;
}

void PromoServer::routes() {
    server_->Get("/mogame_do.jsp", [this](const httplib::Request& request, httplib::Response& response) {
        // A missing Action reads as an empty string and gets the 400 as well.
        if (request.get_param_value("Action") != "getMore") {
            response.status = 400;
            response.set_content("unknown action", "text/plain");
            return;
        }
        response.set_content(appListReply(apps_, base_), "application/json");
    });
    server_->Get(R"(/icons/([^/]+))", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string file = iconFile(iconsDir_, request.matches[1]);
        // Opened once and its size taken from the open file: a file swapped in after the look
        // above is read no further than the cap.
        std::string problem;
        // iconFile returned a path with its links resolved, so a link found there now was put in
        // since and is refused. A bad name, a missing file and one over the cap all end in the
        // same 404.
        std::optional<std::string> bytes =
            file.empty() ? std::nullopt : readCapped(file, {maxIconBytes_, false}, &problem);
        if (!bytes) {
            response.status = 404;
            response.set_content("no such icon", "text/plain");
            return;
        }
        response.set_content(std::move(*bytes), contentType(file));
    });
}

// Blocks the calling thread until the server stops.
void PromoServer::run() {
    log_("promo-server: listening on " + base_ + " (" + std::to_string(apps_.size()) + " apps, icons in " +
         iconsDir_ + ")");
    server_->listen_after_bind();
}

bool PromoServer::running() const {
    return server_->is_running();
}

void PromoServer::stop() {
    // Once httplib gives up its listening socket, stopping() in GuardedServer turns true and
    // pending waits end within about one slice of 100 ms.
    server_->stop();
}

} // namespace promo
