#pragma once
// The more-apps lobby: a popup of two pages of ten app slots over the running scene. Slots start from
// the built-in package names and packaged icons; the first usable reply of the promotion server
// (kept for the process) may replace the name and icon of any slot. A tap on a slot asks the host to
// open that app.
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "lobby/LobbyLayout.h"

#include <string>

namespace tb {
class HttpClient;
class Node;
struct HttpResponse;
} // namespace tb
class DtModel;
class ScreenFactory;

class UIDating : public tb::Layer {
  public:
    static constexpr int Z_ORDER = 110;
    static constexpr size_t MAX_URL_LENGTH = 399; // a longer request address is not sent
    static constexpr const char* REQUEST_TAG = "getHttp_handshake";
    // The app-list request takes bodies up to this size.
    static constexpr size_t MAX_REPLY_BYTES = size_t(1) * 1024 * 1024;
    static constexpr size_t MAX_LOGGED_REPLY_BYTES = 4096;

    static void PopDating(tb::Scene* scene, int page);
    static UIDating* create(int page);

    // The promotion server's base address: the one set for this process, else the build's default.
    static std::string serverBase();
    static void setServerBase(std::string base);

    // Host calls: 1002 (lobby closed) for true, 1001 (lobby open) for false; open an app.
    static void showOrHideAd(bool closed);
    static void showApp(const std::string& package);

    void loadNetApp();
    void getNetAppResponse(tb::HttpClient* client, tb::HttpResponse* response);
    void BindData();
    static void AddNodeX(tb::Node* node, float factor);
    static void DoScale(tb::Node* node, float factor);
    static void DoScaleQuck(tb::Node* node, float factor);
    void BtnClickCallBack(tb::Node* sender);
    void goHome();

    int page() const { return curPage; }
    // The package name a slot of this lobby opens.
    const std::string& packageName(int slot) const { return (curPage == 0 ? pkgNames0 : pkgNames1)[slot]; }

  protected:
    friend class ScreenFactory;
    UIDating();
    bool init(int page);

  private:
    void setUpSlot(tb::Widget* board, int slot);

    int curPage = 0;
    DtModel* icons[LobbyLayout::SLOT_COUNT] = {};
    std::string pkgNames0[LobbyLayout::SLOT_COUNT];
    std::string pkgNames1[LobbyLayout::SLOT_COUNT];
    int totalSize = 0;
};
