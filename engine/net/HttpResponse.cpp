/*
 * Pairs the constructor's retain with the destructor's release, and accepts a null request by
 * skipping both.
 */
#include "net/HttpResponse.h"

#include "net/HttpRequest.h"

namespace ax::network {

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) {
    if (request_) {
        request_->retain();
    }
}

HttpResponse::~HttpResponse() {
    if (request_) {
        request_->release();
    }
}

}  // namespace ax::network
