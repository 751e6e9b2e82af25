#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <memory>
#include <optional>
#include <string>

#include "ConnectionQuota.h"
#include "HttpFrontend.h"
#include "OpenConnections.h"

namespace accountd {

// One client connection of the front: TLS handshake, then requests read, answered and written
// one after the other. Every step runs on the connection's strand and has a deadline; a step that
// waits for the client never holds anything but the socket.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    struct Shared {
        boost::asio::ssl::context& tls;
        AccountService& service;
        boost::asio::thread_pool& workers;
        const FrontendLimits& limits;
        OpenConnections& open;
        ConnectionQuota& quota;
    };

    // A connection through a trusted proxy comes without a token: it takes one for the client
    // its PROXY line names.
    HttpConnection(boost::asio::ip::tcp::socket socket, Shared& shared,
                   std::optional<ConnectionQuota::Token> token, std::string remote);
    ~HttpConnection();
    void start();
    // The server is stopping: a connection waiting for a request that has not begun closes now;
    // one with a request under way answers it and then closes. Any thread.
    void drain();

private:
    using ErrorCode = boost::system::error_code;

    void readProxyLine();
    void onProxyLine(ErrorCode ec, size_t bytes);
    void handshake();
    void onHandshake(ErrorCode ec);
    bool unsupportedTransferCoding() const;
    void readHeader();
    void onHeader(ErrorCode ec, size_t bytes);
    void readBody();
    void onBody(ErrorCode ec, size_t bytes);
    // A request could not be read: answer what went wrong where the client can still hear it.
    void refuse(ErrorCode ec);
    void dispatch();
    void respond(int status, std::string json, bool close);
    void onWrite(bool close, ErrorCode ec, size_t bytes);
    // The client may still be sending the rest of a refused request: stop writing, read and drop
    // what comes for a moment, then close, so the refusal is not lost to a connection reset.
    void drainThenClose();
    void onDrain(ErrorCode ec, size_t bytes);
    void closeGracefully();

    boost::beast::ssl_stream<boost::beast::tcp_stream> stream_;
    Shared& shared_;
    std::optional<ConnectionQuota::Token> token_;
    std::string proxyLine_;  // the PROXY line and whatever of the TLS handshake came with it
    std::string remote_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    boost::beast::http::response<boost::beast::http::empty_body> interim_;
    boost::beast::http::response<boost::beast::http::string_body> response_;
    unsigned version_ = 11;
    bool betweenRequests_ = true;  // in the handshake, or waiting for the next request to start
    size_t drained_ = 0;
    std::unique_ptr<char[]> drainBuffer_;  // only while draining
};

}  // namespace accountd
