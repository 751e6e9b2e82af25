#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace httplib {
class SSLServer;
}

namespace accountd {

class AccountService;

// HTTPS in front of the service: POST /public/index/Usercontroller/<endpoint>, bounded bodies,
// JSON replies.
class HttpFrontend {
public:
    static constexpr size_t kMaxBody = 16 * 1024;

    HttpFrontend(AccountService& service, const std::string& certPath, const std::string& keyPath,
                 int threads);
    ~HttpFrontend();

    bool valid() const;
    bool isRunning() const;
    // Binds; answers the port (useful with port 0), or -1.
    int bind(const std::string& address, int port);
    // Serves until stop(); blocks.
    bool serve();
    // Stops a running server; waits until serve() has started, so an early stop is never lost.
    void stop();

private:
    AccountService& service_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::mutex mutex_;
    bool serving_ = false;
    bool stopRequested_ = false;
};

}  // namespace accountd
