#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"

namespace ax::network {

class HttpClient;
class HttpResponse;

using HttpResponseCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

// One request: method, URL, body bytes, extra header lines ("Name: value"), a tag the caller
// recognises its reply by, and the completion callback. The client copies what it sends when the
// request is handed over, so changing the object afterwards does not change a transfer.
class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };

    HttpRequest() = default;

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setRequestData(const char* data, size_t size) { data_.assign(data, data + size); }
    const std::vector<char>& getRequestData() const { return data_; }
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }
    void setResponseCallback(HttpResponseCallback callback) { callback_ = std::move(callback); }
    const HttpResponseCallback& getResponseCallback() const { return callback_; }

private:
    Type type_ = Type::GET;
    std::string url_;
    std::vector<char> data_;
    std::vector<std::string> headers_;
    std::string tag_;
    HttpResponseCallback callback_;
};

}  // namespace ax::network
