#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace accountd {

class AccountService;

// How much the front lets one client take. The deadlines are what an idle or slow client can hold
// a connection for; none of them holds a thread, only a socket and a few kilobytes.
struct FrontendLimits {
    size_t maxBody = 16 * 1024;   // however the body is framed
    size_t maxHeader = 8 * 1024;  // request line and header fields together
    std::chrono::milliseconds handshake{5000};
    // From the moment a request may start (connection ready, or the previous answer sent) to the
    // end of its header: covers keep-alive idling and clients that send the header slowly.
    std::chrono::milliseconds header{10000};
    std::chrono::milliseconds body{10000};
    std::chrono::milliseconds write{10000};
    int connectionsPerAddress = 256;
    int connections = 4096;
    // Load balancers that pass TLS through: a connection from one of these addresses must begin
    // with a PROXY protocol (v1) line naming the client, and the client's address is what limits
    // and quotas count. From any other address such a line is not accepted.
    std::vector<std::string> proxies;
    // The one web page origin whose scripts may call from a browser (cross-origin requests and
    // their preflights are answered for it alone); empty: none.
    std::string allowOrigin;
};

// HTTPS in front of the service: POST /public/index/Usercontroller/<endpoint>, JSON replies.
// Sockets are served by a few event-driven I/O threads; the service's calls (password hashing,
// storage) run on a separate pool of `threads` workers, so a slow request never stalls the
// others' I/O. Requests on one connection are answered one at a time, in order, which is what
// makes pipelining work.
class HttpFrontend {
public:
    static constexpr size_t kMaxBody = 16 * 1024;

    HttpFrontend(AccountService& service, const std::string& certPath, const std::string& keyPath,
                 int threads, const FrontendLimits& limits = FrontendLimits());
    ~HttpFrontend();

    // The certificate and key were loaded and belong together.
    bool valid() const;
    bool isRunning() const;
    // Binds and listens; answers the port (useful with port 0), or -1.
    int bind(const std::string& address, int port);
    // Serves until stop(); blocks.
    bool serve();
    // Stops a running server, or one whose serve() has not started yet (it then returns at once).
    void stop();
    // Stops accepting, closes idle connections, lets requests under way be answered (each answer
    // closing its connection) and ends serve() once all connections are gone or `limit` has
    // passed, whichever is first. Any thread.
    void drain(std::chrono::milliseconds limit);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
    std::mutex mutex_;
    bool stopRequested_ = false;
};

}  // namespace accountd
