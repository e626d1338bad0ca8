#pragma once
// One GET run by libcurl on a worker thread with the client's safe defaults: http and https only
// (redirects too), at most MAX_REDIRECTS redirects, TLS certificates and host names verified, a
// connect and a whole-transfer time-out, the body capped. The transfer runs on a multi handle so
// that abandon() (any thread) ends it at once instead of at its time-out.
#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

typedef void CURLM;

namespace tb {

struct TransferLimits {
    long connectTimeoutMs = 10'000;
    long transferTimeoutMs = 30'000;
    size_t maxBodyBytes = 0;
};

struct TransferResult {
    bool succeed = false;
    bool abandoned = false;
    long responseCode = 0;
    std::vector<char> body;
    std::string error;
};

class CurlTransfer {
  public:
    static constexpr long MAX_REDIRECTS = 3;

    CurlTransfer();
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Blocks the calling worker until the transfer ends or is abandoned.
    TransferResult get(const std::string& url, const TransferLimits& limits);
    // Ends the running transfer (and every later one) as abandoned.
    void abandon();

  private:
    CURLM* multi_;
    std::atomic<bool> abandoned_{false};
};

} // namespace tb
