#pragma once

#include <string>
#include <vector>

#include "base/Ref.h"

namespace ax::network {

class HttpRequest;

// The outcome of one request, handed to its callback on the main thread. Success means the
// exchange completed and the server answered with a 2xx status; the body of any answer (error
// statuses included) is kept.
class HttpResponse : public Ref {
public:
    // Retains the request for as long as the response lives.
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }
    bool isSucceed() const { return succeed_; }
    // 0 when no HTTP answer arrived (refused, timed out, certificate rejected, ...).
    long getResponseCode() const { return responseCode_; }
    std::vector<char>* getResponseData() { return &data_; }
    const std::vector<char>& getResponseDataVector() const { return data_; }
    std::string getResponseDataString() const { return std::string(data_.begin(), data_.end()); }
    const std::vector<char>& getResponseHeader() const { return header_; }
    // Why it failed; empty on success.
    const std::string& getErrorBuffer() const { return error_; }

    void setSucceed(bool succeed) { succeed_ = succeed; }
    void setResponseCode(long code) { responseCode_ = code; }
    void setResponseData(std::vector<char> data) { data_ = std::move(data); }
    void setResponseHeader(std::vector<char> header) { header_ = std::move(header); }
    void setErrorBuffer(const std::string& error) { error_ = error; }

private:
    HttpRequest* request_;
    bool succeed_ = false;
    long responseCode_ = 0;
    std::vector<char> data_;
    std::vector<char> header_;
    std::string error_;
};

}  // namespace ax::network
