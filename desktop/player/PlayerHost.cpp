#include "desktop/player/PlayerHost.h"

#include "desktop/player/ParentalGate.h"
#include "engine/base/Log.h"

#include <SDL.h>

#include <fstream>

PlayerHost::PlayerHost(InProcessHost& host, SDL_Window* window) : host_(host), window_(window) {
    host_.setCallHandler([this](const InProcessHost::Call& call) {
        if (call.name == "showApp" || call.name == "showPrivcyDlg" || call.name == "showCommAgent")
            pending_.push_back(call);
    });
}

PlayerHost::~PlayerHost() {
    host_.setCallHandler({});
}

void PlayerHost::runPending() {
    while (!pending_.empty()) {
        const InProcessHost::Call call = std::move(pending_.front());
        pending_.pop_front();
        if (call.name == "showApp" && !call.args.empty()) {
            if (const auto* package = std::get_if<std::string>(&call.args.front())) showApp(*package);
        } else if (call.name == "showPrivcyDlg") {
            showText("Privacy", host_.config().privacyFile);
        } else if (call.name == "showCommAgent") {
            showText("User agreement", host_.config().agreementFile);
        }
    }
}

void PlayerHost::showApp(const std::string& package) {
    const std::optional<std::string> url = host_.config().storePage(package);
    if (!url) return;
    if (!askParentalGate(window_)) {
        tb::log("Player: the parental gate was not passed, %s stays closed", url->c_str());
        return;
    }
    if (SDL_OpenURL(url->c_str()) != 0) {
        tb::log("Player: cannot open %s: %s", url->c_str(), SDL_GetError());
        return;
    }
    tb::log("Player: opened %s", url->c_str());
}

void PlayerHost::showText(const char* title, const std::string& file) {
    std::string text = "No text is set for this player.";
    if (!file.empty()) {
        std::ifstream in(file, std::ios::binary);
        std::string read(MAX_TEXT_BYTES, '\0');
        in.read(read.data(), std::streamsize(read.size()));
        read.resize(size_t(in.gcount()));
        if (read.empty()) {
            tb::log("Player: cannot read %s", file.c_str());
            text = "The text cannot be read.";
        } else {
            text = read;
        }
    }
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title, text.c_str(), window_) != 0)
        tb::log("Player: cannot show the %s dialog: %s", title, SDL_GetError());
}
