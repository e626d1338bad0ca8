#pragma once
// The icon downloads in flight, one per URL: the first sprite that asks for a URL sends the request,
// and those that ask for it while it runs wait for that response (kept alive until then) instead of
// fetching it again. Game thread only; emptied with the HTTP client's pending requests.
#include "engine/base/Ref.h"

#include <map>
#include <string>
#include <vector>

class DtModel;

class IconDownloads {
  public:
    static IconDownloads& instance();

    // Whether a request for url may be sent: true for the first asker, who must call finished(url)
    // with its response; false when url is in flight, and then sprite waits for it.
    bool start(const std::string& url, DtModel* sprite);
    // The sprites that waited for url's response; url is no longer in flight.
    std::vector<tb::RefPtr<DtModel>> finished(const std::string& url);
    void reset() { waiting_.clear(); }

  private:
    IconDownloads() = default;
    std::map<std::string, std::vector<tb::RefPtr<DtModel>>> waiting_;
};
