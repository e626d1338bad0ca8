/*
 * Creates autoreleased requests and hands a response to the stored handler, which is used up by
 * the call.
 */
#include "engine/net/HttpRequest.h"

namespace tb {

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

void HttpRequest::setResponseCallback(Ref* target, Callback callback) {
    target_.reset(target);
    callback_ = std::move(callback);
}

void HttpRequest::deliver(HttpClient* client, HttpResponse* response) {
    // Handler and target move to locals first, so the handler may install a new pair on this
    // request while it runs.
    Callback callback = std::move(callback_);
    callback_ = nullptr;
    RefPtr<Ref> keepAlive = std::move(target_);
    target_.reset();
    if (callback) callback(client, response);
}

} // namespace tb
