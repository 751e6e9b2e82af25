/*
 * Accepts TCP connections, works out each peer's address and hands the socket to an
 * HttpConnection, behind a thin class that keeps the networking types out of its header. bind()
 * has to succeed before serve(), which starts the accept loop and lends the calling thread to the
 * I/O context until stop() or a finished drain ends it. Connections run on that context, each on
 * its own strand, while service calls go to a separate worker pool. They reach the limits, quota,
 * TLS context and pool through one struct of references, so the order of the members decides what
 * still exists during teardown.
 */
#include "HttpFrontend.h"

#include <openssl/ssl.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <thread>
#include <vector>

#include "AccountService.h"
#include "ConnectionQuota.h"
#include "HttpConnection.h"

namespace accountd {

namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

// TLS handshakes are the front's only real work; a few threads keep them off each other's way.
unsigned ioThreads() {
    // The thread that calls serve() counts as one of these. hardware_concurrency() may answer 0
    // when it cannot tell, which still gives 2; 6 gives 3, and 16 gives 8, cut to 4.
    return std::clamp(std::thread::hardware_concurrency() / 2, 2u, 4u);
}

std::string addressText(const tcp::endpoint& endpoint) {
    net::ip::address a = endpoint.address();
    if (a.is_v6() && a.to_v6().is_v4_mapped()) {
        a = net::ip::make_address_v4(net::ip::v4_mapped, a.to_v6());
    }
    return a.to_string();
}

}  // namespace

class HttpFrontend::Impl {
public:
    Impl(AccountService& service, const std::string& certPath, const std::string& keyPath,
         int threads, const FrontendLimits& limits)
        : limits_(limits),
          quota_(limits.connectionsPerAddress, limits.connections),
          tls_(net::ssl::context::tls_server),
          workers_(static_cast<size_t>(std::max(threads, 1))),
          shared_{tls_, service, workers_, limits_, open_, quota_} {
        boost::system::error_code ec;
        tls_.set_options(net::ssl::context::default_workarounds | net::ssl::context::no_sslv2 |
                         net::ssl::context::no_sslv3 | net::ssl::context::no_compression);
        // Load errors land in ec instead of being thrown, so construction completes even with a
        // bad file and the outcome is kept for valid().
        tls_.use_certificate_chain_file(certPath, ec);
        if (!ec) {
            tls_.use_private_key_file(keyPath, net::ssl::context::pem, ec);
        }
        tlsValid_ = !ec && SSL_CTX_check_private_key(tls_.native_handle()) == 1;
    }

    ~Impl() {
        // Calls already queued on the workers still finish during join(). The answers they post
        // stay unrun in the stopped context and are destroyed with it.
        io_.stop();
        workers_.join();  // no worker may post to the connections once they are gone
    }

    bool valid() const { return tlsValid_; }
    bool running() const { return running_; }

    int bind(const std::string& address, int port) {
        boost::system::error_code ec;
        tcp::resolver resolver(io_);
        auto found = resolver.resolve(address, std::to_string(port),
                                      tcp::resolver::numeric_service | tcp::resolver::passive, ec);
        if (ec || found.empty()) {
            return -1;
        }
        // Only the first resolved address is tried. Each later step runs only if ec is still
        // clear, so the first failure is the one that counts.
        tcp::endpoint endpoint = found.begin()->endpoint();
        acceptor_.open(endpoint.protocol(), ec);
        if (!ec) {
            acceptor_.set_option(net::socket_base::reuse_address(true), ec);
        }
        if (!ec) {
            acceptor_.bind(endpoint, ec);
        }
        if (!ec) {
            acceptor_.listen(net::socket_base::max_listen_connections, ec);
        }
        if (ec) {
            // A closed acceptor is how serve() knows that nothing was bound.
            acceptor_.close();
            return -1;
        }
        // Asks the socket rather than repeating the argument, since port 0 lets the system choose.
        return acceptor_.local_endpoint().port();
    }

    bool serve() {
        if (!acceptor_.is_open()) {
            return false;
        }
        // The pending accept is the work that keeps run() from returning at once, so it comes
        // before any thread enters the context.
        accept();
        std::vector<std::thread> more;
        for (unsigned i = 1; i < ioThreads(); ++i) {
            more.emplace_back([this] { io_.run(); });
        }
        running_ = true;
        io_.run();
        for (auto& t : more) {
            t.join();
        }
        running_ = false;
        return true;
    }

    // Safe before serve(): a stopped context makes a later run() return at once.
    void stop() { io_.stop(); }

    void drain(std::chrono::milliseconds limit) {
        net::post(io_, [this, limit] {
            boost::system::error_code ignored;
            acceptor_.close(ignored);
            pause_.cancel();
            open_.beginDrain([](const std::shared_ptr<HttpConnection>& c) { c->drain(); });
            // Must be set before checkDrained(), which compares the clock with it.
            drainUntil_ = std::chrono::steady_clock::now() + limit;
            checkDrained();
        });
    }

private:
    // Every connection holds work on the context, so the context would run out of work by itself
    // once they are gone; the check stops it at the deadline too.
    void checkDrained() {
        // Polls every 20 ms. Connections still open at the deadline are cut off, because their
        // handlers no longer run.
        if (open_.empty() || std::chrono::steady_clock::now() >= drainUntil_) {
            io_.stop();
            return;
        }
        drainCheck_.expires_after(std::chrono::milliseconds(20));
        drainCheck_.async_wait([this](boost::system::error_code ec) {
            if (!ec) {
                checkDrained();
            }
        });
    }

    void accept() {
        // The new socket takes the strand as its executor, so one connection's handlers never
        // overlap although several threads run the context.
        acceptor_.async_accept(net::make_strand(io_),
                               [this](boost::system::error_code ec, tcp::socket socket) {
                                   onAccept(ec, std::move(socket));
                               });
    }

    void onAccept(boost::system::error_code ec, tcp::socket socket) {
        // Closing the acceptor in drain() ends the pending accept with this error, and not
        // accepting again ends the loop.
        if (ec == net::error::operation_aborted) {
            return;
        }
        if (ec) {
            // Out of descriptors, most likely: pause instead of spinning on the error.
            pause_.expires_after(std::chrono::milliseconds(50));
            pause_.async_wait([this](boost::system::error_code) { accept(); });
            return;
        }
        socket.set_option(tcp::no_delay(true), ec);
        // Fails if the client has already gone; the socket is then dropped and accepting
        // continues.
        tcp::endpoint peer = socket.remote_endpoint(ec);
        if (!ec) {
            std::string remote = addressText(peer);
            // Compares text, so a proxy must be listed exactly as addressText() writes it.
            bool proxy = std::find(limits_.proxies.begin(), limits_.proxies.end(), remote) !=
                         limits_.proxies.end();
            if (proxy) {
                // Nothing here keeps the pointer: the handlers of pending operations own the
                // connection, which goes away when none is left.
                std::make_shared<HttpConnection>(std::move(socket), shared_, std::nullopt,
                                                 std::move(remote))
                    ->start();
            } else if (auto token = quota_.acquire(remote)) {
                std::make_shared<HttpConnection>(std::move(socket), shared_, std::move(*token),
                                                 std::move(remote))
                    ->start();
            }
            // Over its quota, the socket closes here, unread.
        }
        accept();
    }

    // A copy, so the caller's struct need not outlive the front.
    const FrontendLimits limits_;
    ConnectionQuota quota_;  // outlives the context, whose connections hold its tokens
    OpenConnections open_;   // the same
    net::ssl::context tls_;
    bool tlsValid_ = false;
    net::thread_pool workers_;
    // Holds references to the members above, so it must stay declared after them.
    HttpConnection::Shared shared_;
    net::io_context io_;
    tcp::acceptor acceptor_{io_};
    net::steady_timer pause_{io_};
    net::steady_timer drainCheck_{io_};
    std::chrono::steady_clock::time_point drainUntil_;
    // Atomic because isRunning() may be asked from another thread while serve() blocks.
    std::atomic<bool> running_{false};
};

HttpFrontend::HttpFrontend(AccountService& service, const std::string& certPath,
                           const std::string& keyPath, int threads, const FrontendLimits& limits)
    : impl_(std::make_unique<Impl>(service, certPath, keyPath, threads, limits)) {}

HttpFrontend::~HttpFrontend() = default;

bool HttpFrontend::valid() const {
    return impl_->valid();
}

bool HttpFrontend::isRunning() const {
    return impl_->running();
}

int HttpFrontend::bind(const std::string& address, int port) {
    return impl_->bind(address, port);
}

bool HttpFrontend::serve() {
    {
        // The lock is released before the blocking call, since stop() and drain() need the mutex
        // while the server runs.
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopRequested_) {
            return false;
        }
    }
    return impl_->serve();
}

void HttpFrontend::stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Never reset, so a serve() called after this returns false.
    stopRequested_ = true;
    impl_->stop();
}

void HttpFrontend::drain(std::chrono::milliseconds limit) {
    std::lock_guard<std::mutex> lock(mutex_);
    stopRequested_ = true;
    impl_->drain(limit);
}

}  // namespace accountd
