/*
 * Places the privacy button and, if the host's answer is 1, the agreement button above it, both
 * reporting to one click handler that tells them apart by tag.
 */
#include "lobby/UIPrivcy.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "lobby/LobbyLayout.h"
#include "lobby/UIDtBtn.h"
#include "screen/CornerButtons.h"
#include "screen/FormatText.h"
#include "screen/ScreenFactory.h"

void UIPrivcy::PopPriv(tb::Scene* scene, int n) {
    if (!scene) return;
    if (UIPrivcy* layer = create(n)) scene->addChild(layer, Z_ORDER);
}

UIPrivcy* UIPrivcy::create(int n) {
    return ScreenFactory::create<UIPrivcy>(n);
}

bool UIPrivcy::init(int n) {
    const tb::Size visibleSize = tb::Director::instance().getVisibleSize();
    auto click = clickMethod(this, &UIPrivcy::BtnClickCallBack);
    // The number selects the picture: 0 gives "gmore/pr0.png".
    const std::string privacy = formatText(LobbyLayout::PRIVACY_PICTURE, n);
    CornerButtons::add(this, privacy.c_str(), privacy.c_str(), BTN_PRIVACY, click)
        ->setPosition(visibleSize.width, 30);
    // Must run before showAgentFlag is read, so that the flag holds the host's current answer.
    getShowAgent();
    if (showAgentFlag() == 1) {
        // The package type is not requested here; UIDtBtn::getPkgType has to have filled it
        // earlier, as UIDtBtn::PopDating does.
        const char* agreement =
            UIDtBtn::pkgType() == 1 ? LobbyLayout::AGREEMENT_TYPE1 : LobbyLayout::AGREEMENT_OTHER;
        CornerButtons::add(this, agreement, agreement, BTN_AGREEMENT, click)
            ->setPosition(visibleSize.width - 60, 100);
    }
    return true;
}

void UIPrivcy::BtnClickCallBack(tb::Node* sender) {
    switch (sender->getTag()) {
    case BTN_PRIVACY:
        tb::log("UIPrivcy>>>>>>>>>>>>>>>>>> click");
        showPrivcyDlg(1);
        break;
    case BTN_AGREEMENT:
        tb::log("UIPrivcy>>>>>>>>>>>>>>>>>> showCommAgent click");
        showCommAgent(0);
        break;
    default:
        break;
    }
}
