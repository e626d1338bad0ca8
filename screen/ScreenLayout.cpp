/*
 * Puts a layout file's widget tree on a screen's layer and shifts it sideways to fit the visible
 * width.
 */
#include "screen/ScreenLayout.h"

#include "engine/scene/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "state/GameData.h"

tb::Widget* loadScreenLayout(tb::Node* layer, const char* file, const char* screen) {
    tb::Widget* root = tb::LayoutLoader::load(file);
    if (!root) {
        tb::log("%s: cannot load the layout %s", screen, file);
        return nullptr;
    }
    layer->addChild(root);
    root->setPositionX(root->getPositionX() + tb::Director::instance().getVisibleOrigin().x);
    // At a visible width of 1160 this adds (1160 - 960) * 0.5 = 100 to x.
    GameData::sharedGameData()->AddNodeX(root, 0.5f);
    return root;
}
