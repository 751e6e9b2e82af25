#pragma once

#include <functional>
#include <memory>

#include "net/HttpTransfer.h"

namespace ax::network {

// Runs every transfer at once: over a libcurl multi handle on a thread of its own, or in a
// browser through its fetch. Certificate and host name verification are always on; the only TLS
// choice is which CA bundle to trust (a browser trusts what it trusts). Destroying the worker
// cancels what is in flight; cancelled transfers are dropped without a completion.
class HttpWorker {
public:
    // Called for every transfer that ran to an end (success or failure): on the worker thread,
    // or on the main thread where the platform has no threads.
    using Completion = std::function<void(std::unique_ptr<HttpTransfer>)>;

    explicit HttpWorker(Completion completion);
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void add(std::unique_ptr<HttpTransfer> transfer);

    // The platform's transport: libcurl on its own thread, or the browser's fetch.
    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace ax::network
