/*
 * Turns the host's calls into dialogs in two stages, so that nothing opens in the middle of a
 * frame. The call handler copies a call into one queue; runPending() turns the queued calls into
 * questions and opens the front one if no dialog is up. handle() then feeds events to that dialog
 * until it yields a choice, and passes the choice to the callback stored with the question. A
 * callback may ask again, which joins the end of the same queue.
 */
#include "desktop/player/PlayerHost.h"

#include "desktop/player/ParentalGate.h"
#include "desktop/player/UrlOpener.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

#include <fstream>
#include <random>

PlayerHost::PlayerHost(InProcessHost& host, SDL_Window* window) : host_(host), window_(window) {
    host_.setCallHandler([this](const InProcessHost::Call& call) {
        if (call.name == "showApp" || call.name == "showPrivcyDlg" || call.name == "showCommAgent")
            pending_.push_back(call);
    });
    host_.setQuitHandler([this] {
        tb::log("Player: asking whether to quit");
        if (quitListener_.asked) quitListener_.asked();
        // Return keeps playing: a child pressing keys at random does not end the game.
        ask({"tambre", "Quit the game?", {"Keep playing", "Quit"}, false, 0},
            [this](int choice, const std::string&) {
                if (choice == 1) {
                    tb::Director::instance().end();
                } else if (quitListener_.keptPlaying) {
                    quitListener_.keptPlaying();
                }
            });
    });
}

// Both handlers capture this, so they are replaced before the object goes. A later quit call then
// ends the game without a question.
PlayerHost::~PlayerHost() {
    host_.setCallHandler({});
    host_.setQuitHandler([] { tb::Director::instance().end(); });
}

void PlayerHost::runPending() {
    while (!pending_.empty()) {
        // Taken out of the queue before it is acted on; a showApp whose first argument is not a
        // string is dropped.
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
    // Later questions wait for a call that finds no dialog open.
    if (dialog_ || questions_.empty()) return;
    auto [content, answer] = std::move(questions_.front());
    questions_.pop_front();
    dialog_ = PlayerDialog::open(window_, std::move(content));
    if (dialog_) {
        answer_ = std::move(answer);
    } else if (answer) {
        // Choice 0 is the harmless one: the quit question keeps playing and the gate stays shut.
        answer(0, {}); // as if cancelled
    }
}

bool PlayerHost::handle(const SDL_Event& event) {
    if (!dialog_) return false;
    if (!dialog_->handle(event)) {
        // The game behind takes no input until the dialog is answered.
        switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return true;
        default:
            return false;
        }
    }
    if (const std::optional<int> choice = dialog_->choice()) {
        // Text and callback are taken out first, since reset() destroys the dialog; the callback
        // then runs with dialogOpen() already false.
        const std::string typed = dialog_->typed();
        Answer answer = std::move(answer_);
        dialog_.reset();
        // The keyboard goes back to the game: without a window manager nobody else gives it back.
        SDL_RaiseWindow(window_);
        SDL_SetWindowInputFocus(window_);
        if (answer) answer(*choice, typed);
    }
    // The event that closes the dialog is also consumed, so the game does not act on it.
    return true;
}

void PlayerHost::ask(DialogContent content, Answer answer) {
    questions_.emplace_back(std::move(content), std::move(answer));
}

void PlayerHost::showApp(const std::string& package) {
    const std::optional<std::string> url = host_.config().storePage(package);
    if (!url) return;
    static std::mt19937 random{std::random_device{}()};
    const GateQuestion question = makeGateQuestion(random);
    DialogContent gate{"Grown-ups only",
                       "For grown-ups: another app's page.\n" + question.text() +
                           "\nType the answer, then Enter. Escape cancels.",
                       {"Cancel", "Open"},
                       true};
    // Runs frames later, so it holds its own copies of the question and the address. Choice 1 is
    // "Open"; a correct number with "Cancel" opens nothing.
    ask(std::move(gate), [this, question, url = *url](int choice, const std::string& typed) {
        if (choice != 1 || !question.accepts(typed)) {
            tb::log("Player: the parental gate was not passed, %s stays closed", url.c_str());
            return;
        }
        openStorePage(url);
    });
}

void PlayerHost::openStorePage(const std::string& url) {
    if (const std::string problem = openUrl(url); !problem.empty()) {
        tb::log("Player: cannot open %s: %s", url.c_str(), problem.c_str());
        ask({"Store page", "The page cannot be opened here: " + problem + ".\nIts address:\n" + url, {"OK"}});
        return;
    }
    tb::log("Player: opened %s", url.c_str());
}

void PlayerHost::showText(const char* title, const std::string& file) {
    std::string text = "No text is set for this player.";
    if (!file.empty()) {
        std::ifstream in(file, std::ios::binary);
        std::string read(MAX_TEXT_BYTES, '\0');
        in.read(read.data(), std::streamsize(read.size()));
        // Shrinks the buffer to what was read: a 300-byte file leaves 300 bytes, a 20,000-byte one
        // is cut at 16,384. A missing file gives 0, the same as an empty one.
        read.resize(size_t(in.gcount()));
        if (read.empty()) {
            tb::log("Player: cannot read %s", file.c_str());
            text = "The text cannot be read.";
        } else {
            text = read;
        }
    }
    ask({title, text, {"OK"}});
}
