/*
 * Puts a swinging button on a scene once the host's open day has come, and opens the lobby when it
 * is tapped. PopDating refreshes the host's values and today's date before it compares them, since
 * isOpen only reads what is kept.
 */
#include "lobby/UIDtBtn.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "lobby/LobbyLayout.h"
#include "lobby/UIDating.h"
#include "screen/CornerButtons.h"
#include "screen/ScreenFactory.h"

namespace {

constexpr float SWING_DEGREES = 30, SWING_SECONDS = 1.4f;

const char* morePicture(int pkgType) {
    if (pkgType == 1) return LobbyLayout::MORE_TYPE1;
    if (pkgType == 2) return LobbyLayout::MORE_TYPE2;
    return LobbyLayout::MORE_OTHER;
}

// With the year in the highest digits, comparing the integers follows the calendar. A negative
// open day counts as open.
bool isOpen() {
    return UIDtBtn::openDay() <= UIDtBtn::todayDate();
}

} // namespace

void UIDtBtn::PopDating(tb::Scene* scene) {
    getShowTime();
    getPkgType();
    updateTodayDate();
    if (!scene || !isOpen()) return;
    if (UIDtBtn* layer = create()) scene->addChild(layer, Z_ORDER);
}

UIDtBtn* UIDtBtn::create() {
    return ScreenFactory::create<UIDtBtn>();
}

bool UIDtBtn::init() {
    // Covers a layer made through create() directly: before the open day it is valid but empty.
    if (!isOpen()) return true;
    const tb::Size visibleSize = tb::Director::instance().getVisibleSize();
    const char* picture = morePicture(pkgType());
    auto* button =
        CornerButtons::add(this, picture, picture, BTN_MORE, clickMethod(this, &UIDtBtn::BtnClickCallBack));
    button->setPosition(visibleSize.width - 60, visibleSize.height / 2);
    // The first turn covers 30 degrees, each later one 60 in the same 1.4 s.
    button->runAction(tb::RepeatForever::create(
        tb::Sequence::create({tb::RotateTo::create(SWING_SECONDS, SWING_DEGREES),
                              tb::RotateTo::create(SWING_SECONDS, -SWING_DEGREES)})));
    return true;
}

void UIDtBtn::BtnClickCallBack(tb::Node* sender) {
    tb::log("UIDtBtn>>>>>>>>>>>>>>>>>> click");
    if (sender->getTag() != BTN_MORE) return;
    disableExitDialog(1);
    UIDating::PopDating(tb::Director::instance().getRunningScene(), 0);
}
