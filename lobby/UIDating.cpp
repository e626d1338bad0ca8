/*
 * Builds a popup page from its layout, wires the close, tab and slot buttons to one click handler,
 * and lays an icon sprite over each slot button. The page then asks for the promoted apps: a list
 * already kept for the process is bound at once, otherwise a request goes out, its reply is parsed
 * on the HTTP worker, and the response callback stores and binds it. Binding overwrites the
 * built-in package names and icons of the current page. Changing tabs opens a second lobby for the
 * other page and removes this one.
 */
#include "lobby/UIDating.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/event/EventListener.h"
#include "engine/io/SettingsStore.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "lobby/AppList.h"
#include "lobby/DtModel.h"
#include "lobby/LobbyLayout.h"
#include "screen/Click.h"
#include "screen/FormatText.h"
#include "screen/SceneSwitch.h"
#include "screen/ScreenFactory.h"
#include "screen/ScreenLayout.h"
#include "state/GameData.h"

namespace {

constexpr const char* SCREEN = "UIDating";
constexpr const char* SERVER_KEY = "serverBase";

// The promoted apps of the two pages. On page 0 slots 6 and 7 repeat slots 8 and 9; on page 1 they
// share one name. Both are hidden, so their names are never opened.
constexpr const char* BUILT_IN0[LobbyLayout::SLOT_COUNT] = {
    "com.korvanti.farmpuzzle", "com.korvanti.abctrain", "com.korvanti.colorzoo", "com.korvanti.shapeboat",
    "com.korvanti.tinypiano",  "com.korvanti.sortshop", "com.korvanti.bathtime", "com.korvanti.dinodig",
    "com.korvanti.bathtime",   "com.korvanti.dinodig"};
constexpr const char* BUILT_IN1[LobbyLayout::SLOT_COUNT] = {
    "com.korvanti.bakery",   "com.korvanti.firetruck", "com.korvanti.countbugs", "com.korvanti.moonrover",
    "com.korvanti.garden",   "com.korvanti.dressup",   "com.korvanti.spare",     "com.korvanti.spare",
    "com.korvanti.seaworld", "com.korvanti.drumband"};

// Process-wide and empty at first; empty means that no override is set, so setting an empty base
// brings back the stored or default address.
std::string& serverOverride() {
    static std::string base;
    return base;
}

// slot must be 0 to 9, since it indexes the name table unchecked. Page 0, slot 8 takes "x7" and
// gives gmore/dt/x7.kvjpg.
std::string iconPicture(int page, int slot) {
    return formatText(LobbyLayout::ICON_PICTURE,
                      (page == 0 ? LobbyLayout::ICONS0 : LobbyLayout::ICONS1)[slot]);
}

} // namespace

void UIDating::PopDating(tb::Scene* scene, int page) {
    if (!scene) return;
    if (UIDating* lobby = create(page)) scene->addChild(lobby, Z_ORDER);
}

UIDating* UIDating::create(int page) {
    return ScreenFactory::create<UIDating>(page);
}

// Both pages are filled because curPage is not known until init runs.
UIDating::UIDating() {
    for (int i = 0; i < LobbyLayout::SLOT_COUNT; ++i) {
        pkgNames0[i] = BUILT_IN0[i];
        pkgNames1[i] = BUILT_IN1[i];
    }
}

// The override wins, then the value stored under SERVER_KEY, then the build's default.
std::string UIDating::serverBase() {
    if (!serverOverride().empty()) return serverOverride();
    return tb::SettingsStore::instance().getStringForKey(SERVER_KEY, TAMBRE_SERVER_BASE);
}

void UIDating::setServerBase(std::string base) {
    serverOverride() = std::move(base);
}

// curPage is set first because setUpSlot and BindData read it, and loadNetApp comes last because a
// kept list is bound immediately, into the icons that setUpSlot stored. Without a board no slot is
// set up and the icons stay null, yet init still succeeds.
bool UIDating::init(int page) {
    curPage = page;
    SceneSwitch::addBackKeyHandler(this, [this] { goHome(); });
    auto* root =
        loadScreenLayout(this, page == 0 ? LobbyLayout::PAGE0_FILE : LobbyLayout::PAGE1_FILE, SCREEN);
    auto click = clickMethod(this, &UIDating::BtnClickCallBack);
    if (auto* board = layoutWidget<tb::ImageView>(root, LobbyLayout::BOARD, SCREEN)) {
        board->loadTexture(LobbyLayout::BOARD_PICTURE);
        const char* pictures[3] = {page == 0 ? LobbyLayout::TAB0_SELECTED : LobbyLayout::TAB0_OTHER,
                                   page == 0 ? LobbyLayout::TAB1_OTHER : LobbyLayout::TAB1_SELECTED,
                                   LobbyLayout::CLOSE_PICTURE};
        // Runs parallel to pictures: the same index gives a button's tag and its picture.
        const int tags[3] = {LobbyLayout::TAB0, LobbyLayout::TAB1, LobbyLayout::CLOSE};
        for (int i = 0; i < 3; ++i) {
            auto* button = layoutWidget<tb::Button>(board, tags[i], SCREEN);
            if (!button) continue;
            onClick(button, click);
            button->loadTextureNormal(pictures[i]);
        }
        for (int slot = 0; slot < LobbyLayout::SLOT_COUNT; ++slot)
            setUpSlot(board, slot);
    }
    showOrHideAd(false);
    loadNetApp();
    return true;
}

void UIDating::setUpSlot(tb::Widget* board, int slot) {
    auto* button = layoutWidget<tb::Button>(board, LobbyLayout::FIRST_SLOT + slot, SCREEN);
    if (!button) return;
    const std::string picture = iconPicture(curPage, slot);
    onClick(button, clickMethod(this, &UIDating::BtnClickCallBack));
    button->loadTextureNormal(picture);
    button->setOpacity(1);
    DtModel* icon = DtModel::create(picture);
    // create leaves localPic empty, and initNetPic shows localPic while a download runs, so it is
    // set here.
    if (icon) {
        icon->localPic = picture;
        icon->setPosition(button->getPosition());
        // The sprite joins the button's own parent, so the copied position means the same place.
        // Icons get orders 100 down to 91 and buttons 50 down to 41, which puts every icon above
        // every button.
        button->getParent()->addChild(icon, 100 - slot);
    }
    // May be null when the picture did not load; later users of icons check for that.
    icons[slot] = icon;
    button->setLocalZOrder(50 - slot);
    if (LobbyLayout::isHiddenSlot(slot)) {
        button->setVisible(false);
        if (icon) icon->setVisible(false);
    }
    if (slot == 0 && icon) DoScale(icon, 1.05f);
}

void UIDating::loadNetApp() {
    tb::log("loadNetApp...");
    totalSize = int(AppList::appList().size());
    tb::log("loadNetApp.totalsize:%i", totalSize);
    if (!AppList::appList().empty()) {
        BindData();
        return;
    }
    const std::string base = serverBase();
    tb::log("loadNetApp.totalsize2:%i", totalSize);
    tb::log("loadNetApp...request from server!");
    tb::log("loadNetApp.request  server=%s", base.c_str());
    const std::string url =
        formatText("%s/mogame_do.jsp?Action=getMore&ArgLen=2&Arg2=0&Arg1=0", base.c_str());
    if (url.empty() || url.size() > MAX_URL_LENGTH) {
        tb::log("loadNetApp: the server address is too long for the request, no request sent");
        return;
    }
    tb::log("loadNetApp...set url ok");
    tb::log("loadNetApp...surl=%s", url.c_str());
    tb::HttpRequest* request = tb::HttpRequest::create();
    request->setUrl(url);
    request->setTag(REQUEST_TAG);
    request->setMaxBodyBytes(MAX_REPLY_BYTES);
    // Parsed on the HTTP worker: a long reply costs the game thread no frame.
    request->setBodyReader([](const std::vector<char>& body) {
        // The parsed reply travels in the response's reading, where getNetAppResponse casts it
        // back. The lambda captures nothing, so the worker never touches the lobby.
        return std::make_shared<AppList::Reply>(AppList::read(std::string(body.begin(), body.end())));
    });
    request->setResponseCallback(this, [this](tb::HttpClient* client, tb::HttpResponse* response) {
        getNetAppResponse(client, response);
    });
    tb::HttpClient::instance().send(request);
    tb::log("loadNetApp...end");
}

void UIDating::getNetAppResponse(tb::HttpClient*, tb::HttpResponse* response) {
    if (!response) return;
    const std::string text(response->data.begin(), response->data.end());
    // A long reply is logged by its beginning, so it cannot flood the log in one frame.
    if (text.size() <= MAX_LOGGED_REPLY_BYTES) {
        tb::log("return ret = %s", text.c_str());
    } else {
        tb::log("return ret = %s... (%zu bytes)", text.substr(0, MAX_LOGGED_REPLY_BYTES).c_str(),
                text.size());
    }
    // Even an empty JSON object, "{}", is only two bytes and stops here, before its notes are
    // logged.
    if (text.size() < 3) {
        tb::log("----- -getNetAppResponse data isnull return!");
        return;
    }
    // Applied before the isRunning check, so a reply that arrives after closing still fills the
    // list. An unusable one leaves the list as it was.
    if (auto* reply = dynamic_cast<AppList::Reply*>(response->reading.get()))
        AppList::apply(*reply, AppList::appList());
    tb::log("-------   getNetAppResponse end");
    // The list is kept for the next lobby; a lobby that was closed (or left with its scene) binds nothing.
    if (!isRunning()) return;
    BindData();
}

// Positions 0 to 9 are page 0 and 20 to 29 page 1: 23 gives page 1, slot 3, while 12 gives slot 12
// and is skipped. Higher values wrap within page 1, so 45 lands on slot 5.
void UIDating::BindData() {
    // Only the last record of a slot shows, so it alone is bound: a long list that piles onto one
    // slot starts one download, not one a record.
    const MAppmodel* bound[LobbyLayout::SLOT_COUNT] = {};
    for (const MAppmodel& record : AppList::appList()) {
        // The remainder of a negative number is negative in C++ (-3 % 20 is -3), which would pass
        // the upper-bound check below and index before the array.
        if (record.posId < 0) continue; // addresses no slot
        const int page = record.posId > 19 ? 1 : 0;
        if (page != curPage) continue;
        const int slot = record.posId % 20;
        if (slot >= LobbyLayout::SLOT_COUNT) continue; // addresses no slot
        bound[slot] = &record;
    }
    for (int slot = 0; slot < LobbyLayout::SLOT_COUNT; ++slot) {
        if (!bound[slot]) continue;
        if (icons[slot]) icons[slot]->initNetPic(bound[slot]->iconUrl);
        (curPage == 0 ? pkgNames0 : pkgNames1)[slot] = bound[slot]->pkgName;
    }
}

void UIDating::AddNodeX(tb::Node* node, float factor) {
    GameData::sharedGameData()->AddNodeX(node, factor);
}

// Pulses forever, 0.9 seconds each way, around the scale the node has at the call: from 1.0 with
// factor 1.05 it swings between 1.0 and 1.05.
void UIDating::DoScale(tb::Node* node, float factor) {
    const float s = node->getScale();
    node->runAction(tb::RepeatForever::create(
        tb::Sequence::create({tb::ScaleTo::create(0.9f, s * factor), tb::ScaleTo::create(0.9f, s)})));
}

void UIDating::DoScaleQuck(tb::Node* node, float factor) {
    const float s = node->getScale();
    node->runAction(
        tb::Sequence::create({tb::ScaleTo::create(0.2f, s * factor), tb::ScaleTo::create(0.2f, s)}));
}

// One handler serves all buttons and tells them apart by tag.
void UIDating::BtnClickCallBack(tb::Node* sender) {
    tb::log("UIDating>>>>>>>>>>>>>>>>>> click");
    const int tag = sender->getTag();
    if (tag == LobbyLayout::CLOSE) {
        goHome();
        return;
    }
    if (tag == LobbyLayout::TAB0 || tag == LobbyLayout::TAB1) {
        const int target = tag - LobbyLayout::TAB0;
        if (target == curPage) return;
        // Removing the lobby may drop its last other reference while this handler still runs. The
        // host gets no closed call here, as the new lobby has just reported itself open.
        tb::RefPtr<UIDating> keep(this);
        PopDating(tb::Director::instance().getRunningScene(), target);
        removeFromParent();
        return;
    }
    const int slot = tag - LobbyLayout::FIRST_SLOT;
    if (slot < 0 || slot >= LobbyLayout::SLOT_COUNT) return;
    if (DtModel* icon = icons[slot]) {
        // DoScaleQuck takes the current scale as its base, so a running animation is stopped and
        // the scale reset first; otherwise a tap in mid-pulse would leave the icon at an
        // in-between size. This also ends slot 0's endless pulse.
        icon->stopAllActions();
        icon->setScale(1.0f);
        DoScaleQuck(icon, 1.1f);
    }
    showApp(packageName(slot));
}

void UIDating::goHome() {
    tb::RefPtr<UIDating> keep(this); // the handler that closes the lobby runs inside it
    showOrHideAd(true);
    removeFromParent();
}
