#include "RawClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace {

constexpr int kSliceMs = 50;  // kernel time-out of one blocking call; deadlines are checked between

void setTimeouts(int fd) {
    timeval tv{0, kSliceMs * 1000};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

}  // namespace

std::unique_ptr<RawClient> RawClient::connect(int port, bool tls, const std::string& before) {
    // TLS writes go through write(2): a peer that hung up must give an error, not a signal.
    signal(SIGPIPE, SIG_IGN);
    std::unique_ptr<RawClient> c(new RawClient());
    c->fd_ = socket(AF_INET, SOCK_STREAM, 0);
    if (c->fd_ < 0) {
        return nullptr;
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(c->fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        return nullptr;
    }
    int one = 1;
    setsockopt(c->fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (!before.empty() &&
        ::send(c->fd_, before.data(), before.size(), 0) != static_cast<ssize_t>(before.size())) {
        return nullptr;
    }
    if (!tls) {
        setTimeouts(c->fd_);
        return c;
    }
    timeval handshake{5, 0};
    setsockopt(c->fd_, SOL_SOCKET, SO_RCVTIMEO, &handshake, sizeof handshake);
    c->ctx_ = SSL_CTX_new(TLS_client_method());
    c->ssl_ = SSL_new(c->ctx_);
    SSL_set_fd(c->ssl_, c->fd_);
    if (SSL_connect(c->ssl_) != 1) {
        return nullptr;
    }
    setTimeouts(c->fd_);
    return c;
}

RawClient::~RawClient() {
    if (ssl_) {
        SSL_free(ssl_);
    }
    if (ctx_) {
        SSL_CTX_free(ctx_);
    }
    // SSL_set_fd does not hand over ownership of the descriptor, so SSL_free leaves it open and it
    // is closed here.
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool RawClient::send(const std::string& bytes, Millis limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    size_t done = 0;
    while (done < bytes.size()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        // done advances only by what was accepted, so a retry after a time-out computes the same
        // pointer and length, as OpenSSL requires. When send returns false, part of the bytes may
        // already be out.
        size_t part = std::min<size_t>(bytes.size() - done, 16 * 1024);
        if (ssl_) {
            // A timed-out SSL_write must be repeated with the same bytes.
            int n = SSL_write(ssl_, bytes.data() + done, static_cast<int>(part));
            if (n > 0) {
                done += static_cast<size_t>(n);
            } else if (SSL_get_error(ssl_, n) != SSL_ERROR_WANT_WRITE) {
                ERR_clear_error();
                return false;
            }
        } else {
            ssize_t n = ::send(fd_, bytes.data() + done, part, MSG_NOSIGNAL);
            if (n > 0) {
                done += static_cast<size_t>(n);
            } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
                return false;
            }
        }
    }
    return true;
}

// Makes one attempt to read. True means the connection is still usable, not that data came; false
// goes with closed_ being set.
bool RawClient::readSome(Millis wait) {
    // Bytes that OpenSSL has already decrypted no longer show up in poll, so waiting on the socket
    // first could stall with data at hand.
    if (!(ssl_ && SSL_pending(ssl_) > 0)) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(std::min<Millis::rep>(wait.count(), kSliceMs))) <= 0) {
            return true;
        }
    }
    char buf[16 * 1024];
    if (ssl_) {
        int n = SSL_read(ssl_, buf, sizeof buf);
        if (n > 0) {
            received_.append(buf, static_cast<size_t>(n));
            return true;
        }
        int err = SSL_get_error(ssl_, n);
        ERR_clear_error();
        // The socket was readable but held no complete application data, for example part of a TLS
        // record.
        if (err == SSL_ERROR_WANT_READ) {
            return true;
        }
        closed_ = true;
        return false;
    }
    ssize_t n = recv(fd_, buf, sizeof buf, 0);
    if (n > 0) {
        received_.append(buf, static_cast<size_t>(n));
        return true;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        return true;
    }
    closed_ = true;
    return false;
}

// done sees everything received since connecting, and is tested before the deadline, so a
// condition already met returns at once. Callers must check the outcome themselves, since a
// time-out is not reported.
void RawClient::readUntil(const std::function<bool(const std::string&)>& done, Millis limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!closed_ && !done(received_)) {
        auto left = std::chrono::duration_cast<Millis>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return;
        }
        readSome(left);
    }
}

bool RawClient::closedWithin(Millis limit) {
    readUntil([](const std::string&) { return false; }, limit);
    return closed_;
}

// Returns the complete responses in order and stops at the first unfinished one, which a later
// call with more bytes will include. Without a Content-Length the body counts as empty, as with
// 100 Continue.
std::vector<RawResponse> parseResponses(const std::string& bytes) {
    std::vector<RawResponse> out;
    size_t at = 0;
    while (true) {
        size_t end = bytes.find("\r\n\r\n", at);
        if (end == std::string::npos || bytes.compare(at, 5, "HTTP/") != 0) {
            return out;
        }
        RawResponse r;
        // "HTTP/1.1 " is 9 characters long, so the status code starts there.
        r.status = std::atoi(bytes.c_str() + at + 9);
        r.headers = bytes.substr(at, end - at);
        std::transform(r.headers.begin(), r.headers.end(), r.headers.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        size_t length = 0;
        size_t cl = r.headers.find("content-length:");
        if (cl != std::string::npos) {
            length = std::strtoul(r.headers.c_str() + cl + 15, nullptr, 10);
        }
        size_t bodyStart = end + 4;
        if (bytes.size() < bodyStart + length) {
            return out;
        }
        r.body = bytes.substr(bodyStart, length);
        out.push_back(std::move(r));
        at = bodyStart + length;
    }
}
