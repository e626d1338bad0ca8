/*
 * Performs a blocking HTTP GET by driving a libcurl easy handle through a multi handle. get()
 * builds a fresh easy handle, applies the limits, then alternates between perform and poll until
 * curl reports completion or the abandoned flag is seen. The body streams through a write callback
 * straight into the result, and the checks after the loop turn the outcome into success or an
 * error text. The multi handle and the flag belong to the object and outlast a single get().
 */
#include "engine/net/CurlTransfer.h"

#include <curl/curl.h>

#include <memory>

namespace tb {

namespace {

struct Sink {
    std::vector<char>* body;
    size_t cap;
    bool overflow = false;
};

// curl takes a return value other than the chunk's byte count as a write error and ends the
// transfer. With a cap of 10 and 8 bytes held, a chunk of 2 still fits, while a chunk of 3 is
// refused whole.
size_t writeBody(char* bytes, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    if (sink->body->size() + n > sink->cap) {
        sink->overflow = true;
        return 0; // aborts the transfer
    }
    sink->body->insert(sink->body->end(), bytes, bytes + n);
    return n;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

void setSafeDefaults(CURL* easy, const TransferLimits& limits) {
    // Keeps curl from using signals for time-outs, which do not mix with transfers on several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, CurlTransfer::MAX_REDIRECTS);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.transferTimeoutMs);
    // Lets curl refuse a body whose announced length is over the cap; writeBody's own count covers
    // a length that was not announced.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "tambre");
    // Requests are few and far apart: no connection is kept open after its transfer.
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
}

} // namespace

CurlTransfer::CurlTransfer() : multi_(curl_multi_init()) {}

CurlTransfer::~CurlTransfer() {
    curl_multi_cleanup(multi_);
}

void CurlTransfer::abandon() {
    // The flag goes up before the wakeup, so the loop finds it set when poll returns. A wakeup
    // sent before poll begins still ends the next poll.
    abandoned_ = true;
    curl_multi_wakeup(multi_);
}

TransferResult CurlTransfer::get(const std::string& url, const TransferLimits& limits) {
    TransferResult result;
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!multi_ || !easy) {
        result.error = "cannot set up the transfer";
        return result;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Sink sink{&result.body, limits.maxBodyBytes};
    setSafeDefaults(easy.get(), limits);
    curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy.get(), CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &sink);

    curl_multi_add_handle(multi_, easy.get());
    CURLcode code = CURLE_OK;
    bool done = false;
    while (!done && !abandoned_) {
        int running = 0;
        if (curl_multi_perform(multi_, &running) != CURLM_OK) break;
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            code = message->data.result;
            done = true;
        }
        // Sleeps for up to 1000 ms unless a socket becomes active or abandon() wakes it. It is
        // skipped once done, so a finished transfer returns without delay.
        if (!done) curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &result.responseCode);
    // The easy handle has to leave the multi handle before its deleter cleans it up on return.
    curl_multi_remove_handle(multi_, easy.get());

    if (abandoned_ && !done) {
        result.abandoned = true;
        result.error = "abandoned";
        return result;
    }
    // Tested before the general code check, because curl reports the refusal in writeBody as a
    // plain write error and the caller would lose the real reason.
    if (sink.overflow || code == CURLE_FILESIZE_EXCEEDED) {
        result.body.clear();
        result.error = "body over " + std::to_string(limits.maxBodyBytes) + " bytes";
        return result;
    }
    if (code != CURLE_OK) {
        result.body.clear();
        result.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
        return result;
    }
    // Unlike the two failures above, a body that came with a status such as 404 stays in the
    // result.
    if (result.responseCode < 200 || result.responseCode > 299) {
        result.error = "HTTP status " + std::to_string(result.responseCode);
        return result;
    }
    result.succeed = true;
    return result;
}

} // namespace tb
