#pragma once
// The rocking more-apps button on the main menu, shown from the host's open day on; its picture
// follows the host's package type. A tap opens the lobby on its first page.
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

class ScreenFactory;

class UIDtBtn : public tb::Layer {
  public:
    static constexpr int Z_ORDER = 100;
    static constexpr int BTN_MORE = 104;

    // Adds the button layer to the menu scene when today is the open day or later.
    static void PopDating(tb::Scene* scene);
    static UIDtBtn* create();

    // Fill openDay and pkgType from the host while they are negative.
    static void getShowTime();
    static void getPkgType();
    static void disableExitDialog(int n);
    // Today's local date from the clock service, as yyyymmdd.
    static void updateTodayDate();

    // The kept values: first day (yyyymmdd) the button shows, today (yyyymmdd), the package type.
    static int openDay();
    static int todayDate();
    static int pkgType();

    void BtnClickCallBack(tb::Node* sender);

  protected:
    friend class ScreenFactory;
    UIDtBtn() = default;
    bool init();
};
