#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "net/HttpTransfer.h"

namespace ax::network {

// One thread running every transfer at once over a libcurl multi handle. Certificate and host
// name verification are always on; the only TLS choice is which CA bundle to trust. Destroying
// the worker cancels what is in flight and joins the thread; cancelled transfers are dropped
// without a completion.
class HttpWorker {
public:
    // Called on the worker thread for every transfer that ran to an end (success or failure).
    using Completion = std::function<void(std::unique_ptr<HttpTransfer>)>;

    explicit HttpWorker(Completion completion);
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void add(std::unique_ptr<HttpTransfer> transfer);

private:
    struct Active;

    void run();
    void start(std::unique_ptr<HttpTransfer> transfer);
    void finish(void* easy, int result);
    void cancelAll();

    Completion completion_;
    void* multi_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<HttpTransfer>> queue_;
    bool stopping_ = false;
    // Worker thread only.
    std::vector<std::unique_ptr<Active>> active_;
    std::thread thread_;
};

}  // namespace ax::network
