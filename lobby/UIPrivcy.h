#pragma once
// The privacy button on the main menu's right edge and, when the host wants it, the user-agreement
// button. Both only ask the host to show its dialogs.
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

class ScreenFactory;

class UIPrivcy : public tb::Layer {
  public:
    static constexpr int Z_ORDER = 100;
    static constexpr int BTN_PRIVACY = 104, BTN_AGREEMENT = 105;

    static void PopPriv(tb::Scene* scene, int n);
    static UIPrivcy* create(int n);

    // Asks the host every time whether to show the agreement button (1: show).
    static void getShowAgent();
    static int showAgentFlag();
    static void showPrivcyDlg(int n);
    static void showCommAgent(int n);

    void BtnClickCallBack(tb::Node* sender);

  protected:
    friend class ScreenFactory;
    UIPrivcy() = default;
    bool init(int n);
};
