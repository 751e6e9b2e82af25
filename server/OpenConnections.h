#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace accountd {

class HttpConnection;

// The front's open connections, so that a server that stops can reach each of them: idle ones are
// closed, busy ones finish the request they are on. A connection adds itself when it starts and
// removes itself when it ends.
class OpenConnections {
public:
    void add(const std::shared_ptr<HttpConnection>& connection);
    void remove(const HttpConnection* connection);
    bool empty();
    // From now on every answer closes its connection; `visit` is called for each open one.
    void beginDrain(const std::function<void(const std::shared_ptr<HttpConnection>&)>& visit);
    bool draining() const { return draining_; }

private:
    std::mutex mutex_;
    std::unordered_map<const HttpConnection*, std::weak_ptr<HttpConnection>> open_;
    std::atomic<bool> draining_{false};
};

}  // namespace accountd
