#include "HttpConnection.h"

#include <boost/asio/post.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <exception>
#include <vector>

#include "AccountService.h"

namespace accountd {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace net = boost::asio;

namespace {

constexpr std::string_view kPrefix = "/public/index/Usercontroller/";
// Hard cap of the read buffer, which outlives single requests: bytes of a pipelined next request
// that arrive early wait in it. Hitting the cap surfaces as buffer_overflow, which refuse()
// answers with 431.
constexpr size_t kMaxBuffer = 64 * 1024;
// A client still uploading reads the refusal only between its writes: give it that long.
constexpr auto kDrainTime = std::chrono::milliseconds(2000);
constexpr size_t kMaxDrain = 16 * 1024 * 1024;
constexpr size_t kDrainChunk = 16 * 1024;
constexpr auto kShutdownTime = std::chrono::milliseconds(1000);
const std::string kBadRequestJson = "{\"code\":1003}";

// "PROXY TCP4 192.0.2.1 198.51.100.1 56324 443\r\n" is at most this long.
constexpr size_t kMaxProxyLine = 107;

// The client address a PROXY protocol v1 line names, "" for "PROXY UNKNOWN" (a proxy's own
// health check), or nothing when the line is not one.
std::optional<std::string> proxiedClient(std::string_view line) {
    if (line.size() < 2 || line.substr(line.size() - 2) != "\r\n") {
        return std::nullopt;
    }
    line.remove_suffix(2);
    std::vector<std::string_view> words;
    while (!line.empty()) {
        size_t space = line.find(' ');
        words.push_back(line.substr(0, space));
        line = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    }
    if (words.size() >= 2 && words[0] == "PROXY" && words[1] == "UNKNOWN") {
        return std::string();
    }
    if (words.size() != 6 || words[0] != "PROXY" || (words[1] != "TCP4" && words[1] != "TCP6")) {
        return std::nullopt;
    }
    boost::system::error_code ec;
    net::ip::address address = net::ip::make_address(std::string(words[2]), ec);
    if (ec || address.is_v4() != (words[1] == "TCP4")) {
        return std::nullopt;
    }
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        address = net::ip::make_address_v4(net::ip::v4_mapped, address.to_v6());
    }
    return address.to_string();
}

// Beast's HTTP errors share one category, so bad_method serves only as a sample member to fetch
// it. Socket, timeout and TLS errors belong to other categories.
bool isHttpError(const boost::system::error_code& ec) {
    return ec.category() == http::make_error_code(http::error::bad_method).category();
}

// The endpoint named by a target, or "" when the target is not one of the service's paths.
std::string endpointOf(beast::string_view target) {
    std::string_view path(target.data(), target.size());
    // Without a '?', find() gives npos and substr() keeps the whole path. The prefix followed by
    // "login?x=1" thus yields "login", and the bare prefix yields "".
    path = path.substr(0, path.find('?'));
    if (path.substr(0, kPrefix.size()) != kPrefix || path.size() == kPrefix.size()) {
        return {};
    }
    std::string_view name = path.substr(kPrefix.size());
    // Only ASCII letters pass, so a further slash, a digit or a percent escape in the name ends as
    // a 404 and never reaches the service.
    for (char c : name) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
            return {};
        }
    }
    return std::string(name);
}

}  // namespace

HttpConnection::HttpConnection(net::ip::tcp::socket socket, Shared& shared,
                               std::optional<ConnectionQuota::Token> token, std::string remote)
    : stream_(std::move(socket), shared.tls),
      shared_(shared),
      token_(std::move(token)),
      remote_(std::move(remote)),
      buffer_(kMaxBuffer) {}

HttpConnection::~HttpConnection() {
    shared_.open.remove(this);
}

void HttpConnection::start() {
    shared_.open.add(shared_from_this());
    beast::get_lowest_layer(stream_).expires_after(shared_.limits.handshake);
    if (token_) {
        handshake();
    } else {
        readProxyLine();
    }
}

void HttpConnection::readProxyLine() {
    net::async_read_until(
        beast::get_lowest_layer(stream_), net::dynamic_buffer(proxyLine_, kMaxProxyLine), "\r\n",
        beast::bind_front_handler(&HttpConnection::onProxyLine, shared_from_this()));
}

void HttpConnection::onProxyLine(ErrorCode ec, size_t bytes) {
    if (ec) {
        return;  // not a PROXY line within its length, or the proxy gave up
    }
    std::optional<std::string> client =
        proxiedClient(std::string_view(proxyLine_).substr(0, bytes));
    if (!client) {
        return;
    }
    if (!client->empty()) {
        remote_ = std::move(*client);
    }
    // The proxy's own checks ("UNKNOWN") count against the proxy's address.
    token_ = shared_.quota.acquire(remote_);
    if (!token_) {
        return;  // that client already holds its share of connections
    }
    proxyLine_.erase(0, bytes);
    handshake();
}

void HttpConnection::handshake() {
    // Bytes of the handshake read along with a PROXY line are handed back to TLS.
    stream_.async_handshake(net::ssl::stream_base::server, net::buffer(proxyLine_),
                            [self = shared_from_this()](ErrorCode ec, size_t) {
                                self->proxyLine_ = std::string();
                                self->onHandshake(ec);
                            });
}

void HttpConnection::onHandshake(ErrorCode ec) {
    if (ec) {
        return;  // not TLS, too slow, or refused our certificate: nothing to answer
    }
    readHeader();
}

void HttpConnection::drain() {
    net::post(stream_.get_executor(), [self = shared_from_this()] {
        bool started = self->parser_ && self->parser_->got_some();
        if (self->betweenRequests_ && !started && self->buffer_.size() == 0) {
            ErrorCode ignored;
            beast::get_lowest_layer(self->stream_).socket().close(ignored);
        }
        // Otherwise the answer under way sees the drain and asks to close.
    });
}

void HttpConnection::readHeader() {
    if (shared_.open.draining() && buffer_.size() == 0) {
        closeGracefully();
        return;
    }
    betweenRequests_ = true;
    parser_.emplace();
    parser_->header_limit(static_cast<uint32_t>(shared_.limits.maxHeader));
    parser_->body_limit(shared_.limits.maxBody);
    beast::get_lowest_layer(stream_).expires_after(shared_.limits.header);
    http::async_read_header(
        stream_, buffer_, *parser_,
        beast::bind_front_handler(&HttpConnection::onHeader, shared_from_this()));
}

// Bodies come as they are or chunked; any other coding ("gzip, chunked") would be read as if it
// were plain form text.
bool HttpConnection::unsupportedTransferCoding() const {
    const auto& request = parser_->get();
    auto [first, last] = request.equal_range(http::field::transfer_encoding);
    if (first == last) {
        return false;
    }
    std::string_view value(first->value().data(), first->value().size());
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
        value.remove_prefix(1);
    }
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) {
        value.remove_suffix(1);
    }
    return std::next(first) != last || !beast::iequals(value, "chunked");
}

void HttpConnection::onHeader(ErrorCode ec, size_t) {
    betweenRequests_ = false;
    if (ec) {
        refuse(ec);
        return;
    }
    const auto& request = parser_->get();
    version_ = request.version();
    if (unsupportedTransferCoding()) {
        respond(501, kBadRequestJson, true);
        return;
    }
    if (request.version() >= 11 && !parser_->is_done() &&
        beast::iequals(request[http::field::expect], "100-continue")) {
        interim_ = {http::status::continue_, request.version()};
        beast::get_lowest_layer(stream_).expires_after(shared_.limits.write);
        http::async_write(stream_, interim_, [self = shared_from_this()](ErrorCode wec, size_t) {
            if (!wec) {
                self->readBody();
            }
        });
        return;
    }
    readBody();
}

void HttpConnection::readBody() {
    // A request without a body is complete once its header is parsed, and there is nothing left to
    // read.
    if (parser_->is_done()) {
        dispatch();
        return;
    }
    beast::get_lowest_layer(stream_).expires_after(shared_.limits.body);
    http::async_read(stream_, buffer_, *parser_,
                     beast::bind_front_handler(&HttpConnection::onBody, shared_from_this()));
}

void HttpConnection::onBody(ErrorCode ec, size_t) {
    if (ec) {
        refuse(ec);
        return;
    }
    dispatch();
}

void HttpConnection::refuse(ErrorCode ec) {
    if (ec == http::error::body_limit) {
        respond(413, kBadRequestJson, true);
    } else if (ec == http::error::header_limit || ec == http::error::buffer_overflow) {
        respond(431, kBadRequestJson, true);
    } else if (ec == http::error::bad_transfer_encoding) {
        respond(501, kBadRequestJson, true);
    } else if (isHttpError(ec) && ec != http::error::end_of_stream &&
               ec != http::error::partial_message) {
        respond(400, kBadRequestJson, true);
    }
    // Otherwise the client left, timed out or broke the TLS stream: nobody to answer.
}

void HttpConnection::dispatch() {
    auto& request = parser_->get();
    bool close = !request.keep_alive();
    std::string endpoint = endpointOf(request.target());
    if (endpoint.empty()) {
        respond(404, kBadRequestJson, close);
        return;
    }
    // A browser page on the allowed origin may read the answers; any other page may not.
    const std::string& allowed = shared_.limits.allowOrigin;
    auto origin = request.find(http::field::origin);
    bool fromAllowedPage =
        !allowed.empty() && origin != request.end() && origin->value() == allowed;
    if (origin != request.end()) {
        response_.set(http::field::vary, "Origin");
    }
    if (fromAllowedPage) {
        response_.set(http::field::access_control_allow_origin, allowed);
    }
    if (request.method() == http::verb::options &&
        request.find(http::field::access_control_request_method) != request.end()) {
        // A preflight: POST with a Content-Type is all the protocol needs.
        if (!fromAllowedPage) {
            respond(403, kBadRequestJson, close);
            return;
        }
        response_.set(http::field::access_control_allow_methods, "POST");
        response_.set(http::field::access_control_allow_headers, "Content-Type");
        response_.set(http::field::access_control_max_age, "600");
        respond(204, "", close);
        return;
    }
    if (request.method() != http::verb::post) {
        response_.set(http::field::allow, "POST");
        respond(405, kBadRequestJson, close);
        return;
    }
    // The service may hash a password: it runs on a worker, and the answer comes back to this
    // connection's strand. Until then nothing more is read, so answers keep the order of requests.
    net::post(shared_.workers, [self = shared_from_this(), endpoint = std::move(endpoint),
                                body = std::move(request.body()), close] {
        AccountService::Reply reply;
        try {
            reply = self->shared_.service.handle(endpoint, body, self->remote_);
        } catch (const std::exception&) {
            reply = {500, kBadRequestJson};
        }
        net::post(self->stream_.get_executor(), [self, reply = std::move(reply), close]() mutable {
            self->respond(reply.status, std::move(reply.json), close);
        });
    });
}

void HttpConnection::respond(int status, std::string json, bool close) {
    close = close || shared_.open.draining();
    response_.version(version_);
    response_.result(static_cast<unsigned>(status));
    if (status != 204) {
        response_.set(http::field::content_type, "application/json");
    }
    if (status == 503) {
        response_.set(http::field::retry_after, "5");  // the store is down or locked for now
    }
    response_.keep_alive(!close);
    response_.body() = std::move(json);
    response_.prepare_payload();
    beast::get_lowest_layer(stream_).expires_after(shared_.limits.write);
    http::async_write(
        stream_, response_,
        beast::bind_front_handler(&HttpConnection::onWrite, shared_from_this(), close));
}

void HttpConnection::onWrite(bool close, ErrorCode ec, size_t) {
    response_ = {};
    if (ec) {
        return;
    }
    // A 404 with "Connection: close" whose body was read whole takes the TLS shutdown. A 413
    // leaves the parser unfinished and takes the drain.
    if (!close) {
        readHeader();
    } else if (parser_ && parser_->is_done()) {
        closeGracefully();
    } else {
        drainThenClose();
    }
}

void HttpConnection::drainThenClose() {
    auto& tcp = beast::get_lowest_layer(stream_);
    ErrorCode ignored;
    // Ends only the sending direction: the client sees the end of the answer while its own data
    // can still arrive. An error is ignored because the client may already be gone.
    tcp.socket().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
    tcp.expires_after(kDrainTime);
    // The bytes are dropped unread, so they need not be decrypted.
    drainBuffer_ = std::make_unique<char[]>(kDrainChunk);
    tcp.async_read_some(net::buffer(drainBuffer_.get(), kDrainChunk),
                        beast::bind_front_handler(&HttpConnection::onDrain, shared_from_this()));
}

void HttpConnection::onDrain(ErrorCode ec, size_t bytes) {
    drained_ += bytes;
    // The deadline is not renewed between reads, so kDrainTime bounds the whole drain and a
    // trickling client cannot prolong it. The byte cap equals 1024 full chunks of 16 KiB.
    // Returning here drops the last reference, which closes the socket.
    if (ec || drained_ >= kMaxDrain) {
        return;
    }
    beast::get_lowest_layer(stream_).async_read_some(
        net::buffer(drainBuffer_.get(), kDrainChunk),
        beast::bind_front_handler(&HttpConnection::onDrain, shared_from_this()));
}

void HttpConnection::closeGracefully() {
    beast::get_lowest_layer(stream_).expires_after(kShutdownTime);
    // Sends the TLS close notice and waits for the client's, at most kShutdownTime. The result
    // does not matter, as the socket closes either way.
    stream_.async_shutdown([self = shared_from_this()](ErrorCode) {});
}

}  // namespace accountd
