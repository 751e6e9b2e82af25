#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

// A deliberately crude client for the front's tests: plain TCP or TLS (without verifying the
// certificate) on a blocking socket with short kernel time-outs, so a test can send bytes in any
// framing and pace it wants, and see what comes back and when the server hangs up.
class RawClient {
public:
    using Millis = std::chrono::milliseconds;

    // Nothing when the TCP connect (or, with `tls`, the handshake) fails. `before` goes out in
    // the clear ahead of the handshake, as a load balancer's PROXY line does.
    static std::unique_ptr<RawClient> connect(int port, bool tls, const std::string& before = "");
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    // False when the bytes could not all be written within `limit` or the peer is gone.
    bool send(const std::string& bytes, Millis limit = Millis(2000));
    // Reads into received() until `done(received())` holds, the peer closes or `limit` passes.
    void readUntil(const std::function<bool(const std::string&)>& done, Millis limit);
    // True when the peer closes the connection within `limit` (whatever it sent before).
    bool closedWithin(Millis limit);
    bool closed() const { return closed_; }
    const std::string& received() const { return received_; }

private:
    RawClient() = default;
    // One read of what arrives within `wait` (at most one kernel time-out slice); false once the
    // connection is over.
    bool readSome(Millis wait);

    int fd_ = -1;
    SSL_CTX* ctx_ = nullptr;
    SSL* ssl_ = nullptr;
    bool closed_ = false;
    std::string received_;
};

// Complete responses at the start of `bytes`, in order (Content-Length framing; interim 1xx
// responses are kept as responses of their own).
struct RawResponse {
    int status = 0;
    std::string headers;  // the header block, lower-cased
    std::string body;
};
std::vector<RawResponse> parseResponses(const std::string& bytes);
