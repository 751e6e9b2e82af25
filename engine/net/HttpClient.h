#pragma once

#include <map>
#include <memory>
#include <string>

#include "net/HttpRequest.h"
#include "net/HttpResponse.h"

namespace ax::network {

class HttpWorker;
struct HttpTransfer;

// Asynchronous HTTP(S). send() returns at once; the transfer runs on a worker thread and the
// request's callback runs later on the main thread (through the Director's scheduler, so during
// a frame), exactly once per request, with the request itself reachable from the response.
// Settings apply to requests sent after they change. Main thread only, except for the worker.
//
// Destroying the client (destroyInstance) cancels what is in flight: no callback runs after that,
// and every request it held is released.
class HttpClient {
public:
    static HttpClient* getInstance();
    static void destroyInstance();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Seconds allowed for the connection (TCP and TLS) to be made.
    void setTimeoutForConnect(int seconds) { connectTimeout_ = seconds; }
    int getTimeoutForConnect() const { return connectTimeout_; }
    // Seconds without a single byte moving before a transfer fails; 0 waits for ever.
    void setTimeoutForRead(int seconds) { readTimeout_ = seconds; }
    int getTimeoutForRead() const { return readTimeout_; }
    // A PEM bundle of certificates to trust instead of the system's. Verification itself cannot
    // be turned off.
    void setSSLVerification(const std::string& caFile) { caFile_ = caFile; }
    const std::string& getSSLVerification() const { return caFile_; }

    // Retains the request until its callback has run (or the client is destroyed).
    void send(HttpRequest* request);
    // Requests sent and not yet answered.
    size_t getPendingCount() const { return pending_.size(); }

private:
    void deliver(HttpTransfer& transfer);

    int connectTimeout_ = 30;
    int readTimeout_ = 60;
    std::string caFile_;
    std::map<unsigned long, HttpRequest*> pending_;
    unsigned long nextId_ = 1;
    // Completions queued for the main thread hold this weakly: once the client is gone they
    // find it expired and do nothing.
    std::shared_ptr<HttpClient*> self_;
    std::unique_ptr<HttpWorker> worker_;
};

}  // namespace ax::network
