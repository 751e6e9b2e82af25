/*
 * Drives a real HTTPS frontend over loopback, with an SQLite account store and a certificate made
 * for the run. Each test gets its own server from the fixture, and tests that need other limits
 * restart it over the same store and service. Ordinary calls go through httplib, while raw
 * connections send hand-written bytes where framing, timing or closing matters. Server and clients
 * share one process, so memory measurements cover both sides.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "AccountService.h"
#include "DevCertificate.h"
#include "HttpFrontend.h"
#include "RawClient.h"
#include "SqliteAccountStore.h"

using namespace accountd;

namespace {

// Owns the whole server stack for one test. The server runs on thread_, while the test body acts
// as its client through port_.
class HttpFrontendTest : public ::testing::Test {
protected:
    // Builds from the bottom up: the certificate and store need the directory, the service needs
    // the store, and the frontend needs the service and both certificate paths. A fatal failure
    // here keeps the test body from running.
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directories.
        dir_ =
            std::filesystem::temp_directory_path() / ("accountd-http-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        std::string error;
        ASSERT_TRUE(ensureDevCertificate(dir_.string(), cert_, key_, error)) << error;
        // The private key file must not be readable by other users.
        EXPECT_EQ(std::filesystem::status(key_).permissions() & std::filesystem::perms::others_read,
                  std::filesystem::perms::none);
        store_ = SqliteAccountStore::open((dir_ / "a.sqlite").string(), error);
        ASSERT_TRUE(store_) << error;
        service_ = std::make_unique<AccountService>(*store_, hasher_, 100);
        start(FrontendLimits());
    }
    // Starts the frontend, first ending one that is already running. The order matters: stop()
    // lets serve() return, join() waits for that, and only then may the object the thread was
    // using be destroyed. Accounts survive a restart because store and service stay, but the port
    // may change, so clients must be made afterwards.
    void start(const FrontendLimits& limits) {
        if (frontend_) {
            frontend_->stop();
            thread_.join();
            frontend_.reset();
        }
        frontend_ = std::make_unique<HttpFrontend>(*service_, cert_, key_, 4, limits);
        ASSERT_TRUE(frontend_->valid());
        // Port 0 lets the system choose a free port, and the bound number is kept for the clients.
        port_ = frontend_->bind("127.0.0.1", 0);
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { frontend_->serve(); });
        // serve() runs on the other thread, so the caller waits up to 5000 naps of 1 ms until the
        // server reports that it is running.
        for (int i = 0; i < 5000 && !frontend_->isRunning(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(frontend_->isRunning());
    }
    // Also runs after a SetUp that failed part way, hence the checks for a missing frontend and a
    // thread that was not started. The thread must be joined here, because destroying a joinable
    // std::thread terminates the process.
    void TearDown() override {
        if (frontend_) {
            frontend_->stop();
        }
        if (thread_.joinable()) {
            thread_.join();
        }
        std::filesystem::remove_all(dir_);
    }
    // Without trust the client gets no CA file, but verification stays on, so the server's
    // certificate is still checked.
    std::unique_ptr<httplib::SSLClient> client(bool trust) {
        auto c = std::make_unique<httplib::SSLClient>("127.0.0.1", port_);
        if (trust) {
            c->set_ca_cert_path(cert_.c_str());
        }
        c->enable_server_certificate_verification(true);
        c->set_connection_timeout(5);
        return c;
    }
    static std::string path(const char* endpoint) {
        return std::string("/public/index/Usercontroller/") + endpoint;
    }
    // One request as a client writes it, with a Content-Length body.
    static std::string post(const char* endpoint, const std::string& body,
                            const std::string& extraHeaders = "") {
        // Extra headers are pasted in as they are, so each must bring its own CRLF. Content-Length
        // is taken from the body, which keeps the framing right when several requests are joined
        // in one write.
        return "POST " + path(endpoint) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders +
               "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    }
    // Only the head: the caller adds the chunks and the closing "0\r\n\r\n".
    static std::string chunkedHead(const char* endpoint) {
        return "POST " + path(endpoint) +
               " HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n"
               "Content-Type: application/x-www-form-urlencoded\r\n\r\n";
    }
    // The size is written in hexadecimal: "id=kai&" becomes "7\r\nid=kai&\r\n", and 8192 bytes are
    // announced as 2000. Empty data would give "0\r\n\r\n", which ends the body, so pass at least
    // one byte.
    static std::string chunk(const std::string& data) {
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", data.size());
        return size + data + "\r\n";
    }
    // Makes a stop condition for readUntil. It parses everything received so far, so n counts all
    // responses on the connection, not just the new ones.
    static auto responses(size_t n) {
        return [n](const std::string& bytes) { return parseResponses(bytes).size() >= n; };
    }
    // Streams a chunked login body of up to `total` bytes; tells what the server did about it.
    std::string floodChunked(size_t total) {
        auto c = RawClient::connect(port_, true);
        if (!c || !c->send(chunkedHead("login"))) {
            return "no connection";
        }
        // Each piece is 8200 bytes on the wire: 8192 of data, six for the size line and two for
        // the closing CRLF. The count in sent includes this framing.
        const std::string piece = chunk(std::string(8 * 1024, 'a'));
        size_t sent = 0;
        while (sent < total && c->send(piece, std::chrono::milliseconds(500))) {
            sent += piece.size();
            // A 1 ms look for an answer between pieces, so the flood stops soon after the server
            // refuses it.
            c->readUntil(responses(1), std::chrono::milliseconds(1));
            if (!parseResponses(c->received()).empty()) {
                break;
            }
        }
        bool early = sent < total;
        // A failed send can end the loop before the answer has been read, so it gets another five
        // seconds to arrive.
        c->readUntil(responses(1), std::chrono::seconds(5));
        auto got = parseResponses(c->received());
        if (got.size() != 1) {
            return "no answer after " + std::to_string(sent) + " bytes";
        }
        if (got[0].status != 413 || got[0].body != "{\"code\":1003}") {
            return std::to_string(got[0].status) + " " + got[0].body;
        }
        if (!early) {
            return "413 only after the whole body";
        }
        return c->closedWithin(std::chrono::seconds(5)) ? "413 before the end, then closed"
                                                        : "413 before the end, left open";
    }
    // VmHWM is the peak resident size of this process in KiB. It does not fall when memory is
    // released, so callers compare two readings. The offset 6 skips the "VmHWM:" label, and atol
    // skips the blanks after it. Without such a line the result is 0.
    static long peakMemoryKiB() {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmHWM:", 0) == 0) {
                return std::atol(line.c_str() + 6);
            }
        }
        return 0;
    }
    // Creates the account through the service, without a connection, so a test's own traffic holds
    // only the requests it is about.
    void registerDirectly(const std::string& id, const std::string& nickname) {
        ASSERT_EQ(service_
                      ->handle("register", "id=" + id + "&mima=pw&nickname=" + nickname + "&date=1",
                               "127.0.0.9")
                      .json,
                  "{\"code\":1001}");
    }

    std::filesystem::path dir_;
    std::string cert_, key_;
    PasswordHasher hasher_{PasswordHasher::Cost::Min};
    // Members are destroyed in reverse order: the frontend goes before the service it was given,
    // and the service before the store and hasher it was given. Keep this order when adding
    // members.
    std::unique_ptr<SqliteAccountStore> store_;
    std::unique_ptr<AccountService> service_;
    std::unique_ptr<HttpFrontend> frontend_;
    std::thread thread_;
    int port_ = 0;
};

TEST_F(HttpFrontendTest, ServesTheProtocolOverVerifiedHttps) {
    auto c = client(true);
    auto res = c->Post(path("register").c_str(), "id=eve&mima=pw&nickname=%E7%B4%AB&date=1",
                       "application/x-www-form-urlencoded");
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, "{\"code\":1001}");
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
    res = c->Post(path("login").c_str(), "id=eve&mima=pw&date=1",
                  "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "{\"code\":1002}");
    res = c->Post(path("selectuserbyjifen").c_str(), "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    // The nickname was sent percent-encoded and comes back as plain UTF-8. In a fresh store the
    // first account has userid 1 and a jifen of 0.
    EXPECT_EQ(res->body, "[{\"nickname\":\"紫\",\"jifen\":0,\"userid\":1}]");
}

TEST_F(HttpFrontendTest, BoundsAndUnknownPaths) {
    auto c = client(true);
    // The value alone is one byte over the bound, and "id=" brings the body to four bytes over.
    std::string huge(HttpFrontend::kMaxBody + 1, 'a');
    auto res = c->Post(path("login").c_str(), "id=" + huge, "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 413);
    res = c->Post("/public/index/Usercontroller/nothing", "", "text/plain");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    res = c->Get(path("login").c_str());
    ASSERT_TRUE(res);
    EXPECT_NE(res->status, 200);
}

// The browser build's page calls from another origin: its preflights and answers carry the
// permission for the configured origin only.
TEST_F(HttpFrontendTest, CrossOriginCallsAreAnsweredForTheAllowedPageAlone) {
    const std::string page = "http://127.0.0.1:8080";
    auto preflight = [](const std::string& origin) {
        return "OPTIONS " + path("login") + " HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: " + origin +
               "\r\nAccess-Control-Request-Method: POST\r\n"
               "Access-Control-Request-Headers: content-type\r\n\r\n";
    };
    // Each request uses a fresh connection. A failed connection or a missing answer yields a
    // default RawResponse rather than stopping the loop over the cases.
    auto ask = [this](const std::string& request) {
        auto c = RawClient::connect(port_, true);
        if (!c || !c->send(request)) {
            return RawResponse{};
        }
        c->readUntil(responses(1), std::chrono::seconds(5));
        auto got = parseResponses(c->received());
        return got.empty() ? RawResponse{} : got[0];
    };
    struct Case {
        const char* what;
        std::string request;
        int status;  // 0: whatever the protocol answers
        bool allowed;
    };
    // The look-alike origin begins with the whole allowed one, so a prefix comparison would let it
    // through. Ordinary calls are answered with 200 whatever their origin; what differs is the
    // permission header, without which a browser keeps the answer from the page.
    const std::vector<Case> cases = {
        {"preflight from the page", preflight(page), 204, true},
        {"preflight from another page", preflight("https://elsewhere.test"), 403, false},
        {"a look-alike origin", preflight(page + ".evil.test"), 403, false},
        {"a call from the page", post("login", "id=x&mima=y&date=1", "Origin: " + page + "\r\n"),
         200, true},
        {"a call from another page",
         post("login", "id=x&mima=y&date=1", "Origin: https://elsewhere.test\r\n"), 200, false},
        {"a call from no page", post("login", "id=x&mima=y&date=1"), 200, false},
    };
    // Every case runs against both servers. With no origin configured nobody is allowed, so the
    // page's own preflight expects 403 in the first round and 204 in the second.
    for (bool configured : {false, true}) {
        FrontendLimits limits;
        if (configured) {
            limits.allowOrigin = page;
        }
        start(limits);
        for (const Case& c : cases) {
            RawResponse r = ask(c.request);
            bool allowed = configured && c.allowed;
            std::string what = std::string(c.what) + (configured ? "" : ", nothing configured");
            int status = c.status == 204 && !configured ? 403 : c.status;
            EXPECT_EQ(r.status, status) << what;
            EXPECT_EQ(r.headers.find("access-control-allow-origin: " + page) != std::string::npos,
                      allowed)
                << what << "\n"
                << r.headers;
            // The permitted methods belong to a preflight answer, so even an allowed login call
            // must come back without them.
            EXPECT_EQ(r.headers.find("access-control-allow-methods: post") != std::string::npos,
                      allowed && c.status == 204)
                << what;
        }
    }
}

TEST_F(HttpFrontendTest, AClientThatDoesNotTrustTheCertificateIsRefused) {
    auto c = client(false);
    // The CA path leads nowhere, so the certificate cannot be verified. The handshake fails and
    // there is no HTTP response at all, which makes the result false.
    c->set_ca_cert_path("/nonexistent");
    auto res = c->Post(path("login").c_str(), "id=a&mima=b", "application/x-www-form-urlencoded");
    EXPECT_FALSE(res);
}

TEST_F(HttpFrontendTest, ChunkedBodiesAreReadAndBoundedLikeAnyOther) {
    registerDirectly("kai", "Kai");
    // A small login in three chunks is an ordinary login.
    auto c = RawClient::connect(port_, true);
    ASSERT_TRUE(c);
    // The chunks split the form at uneven places, with one '&' ending the first chunk and another
    // opening the third, so the server has to join them before it parses the fields.
    ASSERT_TRUE(c->send(chunkedHead("login") + chunk("id=kai&") + chunk("mima=pw") +
                        chunk("&date=1") + "0\r\n\r\n"));
    c->readUntil(responses(1), std::chrono::seconds(5));
    auto got = parseResponses(c->received());
    ASSERT_EQ(got.size(), 1u) << c->received();
    EXPECT_EQ(got[0].status, 200);
    EXPECT_EQ(got[0].body, "{\"code\":1002}");

    // Chunked bodies that keep going past the bound, eight at once, are refused as soon as the
    // bound is passed, long before their end: the server never holds more than the bound of each.
    long peakBefore = peakMemoryKiB();
    constexpr size_t kFlood = 32 * 1024 * 1024;
    std::vector<std::thread> floods;
    // Sized before any thread starts, so the elements do not move, and each thread writes only its
    // own slot.
    std::vector<std::string> outcome(8);
    for (size_t i = 0; i < outcome.size(); ++i) {
        floods.emplace_back([this, i, &outcome] { outcome[i] = floodChunked(kFlood); });
    }
    for (auto& t : floods) {
        t.join();
    }
    for (const std::string& o : outcome) {
        EXPECT_EQ(o, "413 before the end, then closed");
    }
    // Holding the bodies would take 256 MiB; the allowance is for sanitizer builds' overhead.
    EXPECT_LT(peakMemoryKiB() - peakBefore, 64 * 1024) << "KiB more at the peak";

    // The whole of a 1 MB chunked login in one write is refused the same way.
    c = RawClient::connect(port_, true);
    ASSERT_TRUE(c);
    // The result of send is not checked: the server may refuse the body and close before all of it
    // is written. The answer that is read back decides.
    c->send(chunkedHead("login") + chunk("id=kai&mima=" + std::string(1024 * 1024, 'p')) +
            "0\r\n\r\n");
    c->readUntil(responses(1), std::chrono::seconds(5));
    got = parseResponses(c->received());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].status, 413);
    EXPECT_EQ(got[0].body, "{\"code\":1003}");
}

TEST_F(HttpFrontendTest, OnlyChunkedIsATransferCodingTheServerReads) {
    registerDirectly("tec", "Tec");
    struct Case {
        const char* coding;
        int status;
    };
    // The coding name is matched without regard to case, but a list is refused even when its last
    // entry is chunked.
    const Case cases[] = {
        {"chunked", 200},          {"Chunked", 200},  {"gzip, chunked", 501},   {"gzip", 501},
        {"chunked, chunked", 501}, {"identity", 501}, {"deflate,chunked", 501},
    };
    for (const Case& c : cases) {
        auto client = RawClient::connect(port_, true);
        ASSERT_TRUE(client);
        std::string head = "POST " + path("login") +
                           " HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: " + c.coding +
                           "\r\nContent-Type: application/x-www-form-urlencoded\r\n\r\n";
        // The body is valid chunked data in every case, so only the header can cause a different
        // answer.
        ASSERT_TRUE(client->send(head + chunk("id=tec&mima=pw&date=1") + "0\r\n\r\n"));
        client->readUntil(responses(1), std::chrono::seconds(5));
        auto got = parseResponses(client->received());
        ASSERT_EQ(got.size(), 1u) << c.coding << ": " << client->received();
        EXPECT_EQ(got[0].status, c.status) << c.coding;
        EXPECT_EQ(got[0].body, c.status == 200 ? "{\"code\":1002}" : "{\"code\":1003}") << c.coding;
        // A body in a coding the server does not read has no known end, so the next request could
        // not be found on this connection and it has to close.
        if (c.status != 200) {
            EXPECT_TRUE(client->closedWithin(std::chrono::seconds(5))) << c.coding;
        }
    }
}

TEST_F(HttpFrontendTest, PipelinedRequestsAreAllAnsweredInOrder) {
    const std::vector<std::string> nicknames = {"Ann", "Ben", "Cid"};
    for (const std::string& n : nicknames) {
        registerDirectly("p" + n, n);
    }
    std::string batch;
    std::vector<std::string> expected;
    // Every fourth request, at i = 3, 7, 11, 15 and 19, goes to an unknown path, and the others
    // cycle through the three names. Neighbouring answers therefore differ, and a swapped or
    // missing one shows up. The last, i = 20, asks for Cid and carries the close header.
    for (int i = 0; i < 21; ++i) {
        if (i % 4 == 3) {
            batch += post("nothing", "");
            expected.push_back("404");
        } else {
            const std::string& n = nicknames[static_cast<size_t>(i) % 3];
            batch += post("getuserdata", "id=p" + n, i == 20 ? "Connection: close\r\n" : "");
            expected.push_back(n);
        }
    }
    auto c = RawClient::connect(port_, true);
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->send(batch));  // one write
    c->readUntil(responses(21), std::chrono::seconds(10));
    auto got = parseResponses(c->received());
    ASSERT_EQ(got.size(), 21u);
    for (size_t i = 0; i < got.size(); ++i) {
        if (expected[i] == "404") {
            EXPECT_EQ(got[i].status, 404) << i;
        } else {
            EXPECT_EQ(got[i].status, 200) << i;
            EXPECT_NE(got[i].body.find("\"nickname\":\"" + expected[i] + "\""), std::string::npos)
                << i << ": " << got[i].body;
        }
    }
    EXPECT_TRUE(c->closedWithin(std::chrono::seconds(5))) << "the last one asked to close";
}

TEST_F(HttpFrontendTest, AClientWaitingForContinueGetsItAndThenItsAnswer) {
    registerDirectly("cy", "Cy");
    auto c = RawClient::connect(port_, true);
    ASSERT_TRUE(c);
    std::string body = "id=cy&mima=pw&date=1";
    std::string full = post("login", body, "Expect: 100-continue\r\n");
    // Sends everything up to the blank line and holds the body back, as a client does while it
    // waits for permission to continue.
    ASSERT_TRUE(c->send(full.substr(0, full.size() - body.size())));
    c->readUntil(responses(1), std::chrono::seconds(5));
    auto got = parseResponses(c->received());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].status, 100);
    ASSERT_TRUE(c->send(body));
    // The interim 100 stays in the received bytes and counts as the first response, so the login
    // answer is the second.
    c->readUntil(responses(2), std::chrono::seconds(5));
    got = parseResponses(c->received());
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].body, "{\"code\":1002}");
}

TEST_F(HttpFrontendTest, IdleAndSlowConnectionsDoNotHoldUpARequest) {
    std::vector<std::unique_ptr<RawClient>> idle;
    // These connections stay at bare TCP and send nothing. With the slow, kept and final clients
    // the test holds 229 connections from one address, so the default limits must leave room for
    // that many.
    for (int i = 0; i < 200; ++i) {
        idle.push_back(RawClient::connect(port_, false));
        ASSERT_TRUE(idle.back()) << i;
    }
    // Slow clients: a TLS session that sends its header one line at a time and never ends it.
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 20; ++i) {
        slow.push_back(RawClient::connect(port_, true));
        ASSERT_TRUE(slow.back()) << i;
        ASSERT_TRUE(slow.back()->send("POST " + path("login") + " HTTP/1.1\r\n"));
    }
    // Well-behaved clients that keep their connection open after an answer.
    std::vector<std::unique_ptr<httplib::SSLClient>> kept;
    for (int i = 0; i < 8; ++i) {
        kept.push_back(client(true));
        kept.back()->set_keep_alive(true);
        auto res = kept.back()->Post(path("selectuserbyfight").c_str(), "", "text/plain");
        ASSERT_TRUE(res) << i;
    }
    // Another header line shows that the slow connections are still open and their requests still
    // unfinished when the timing begins.
    for (auto& s : slow) {
        ASSERT_TRUE(s->send("X-Slow: 1\r\n"));
    }

    // The measured time includes the TCP connection and TLS handshake of the new client, since
    // httplib connects on the first request.
    auto start = std::chrono::steady_clock::now();
    auto c = client(true);
    // Longer than the three-second bound, so a late answer is reported with its time instead of as
    // a missing one.
    c->set_read_timeout(10);
    auto res = c->Post(path("selectuserbyjifen").c_str(), "", "text/plain");
    auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    // The goal is well under a second; the bound leaves room for a loaded machine.
    EXPECT_LT(took, std::chrono::seconds(3))
        << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
}

TEST_F(HttpFrontendTest, DeadlinesEndIdleAndSlowClients) {
    // Limits are fixed when the frontend is built, so shorter deadlines need a restart before any
    // client connects.
    FrontendLimits limits;
    limits.handshake = std::chrono::milliseconds(300);
    limits.header = std::chrono::milliseconds(600);
    start(limits);
    using std::chrono::milliseconds;

    auto silent = RawClient::connect(port_, false);  // never starts TLS
    ASSERT_TRUE(silent);
    auto slow = RawClient::connect(port_, true);  // a header line every 100 ms, never the end
    ASSERT_TRUE(slow);
    auto kept = RawClient::connect(port_, true);  // one answer, then idle on a kept connection
    ASSERT_TRUE(kept);
    ASSERT_TRUE(kept->send(post("selectuserbyfight", "")));
    kept->readUntil(responses(1), milliseconds(2000));
    ASSERT_EQ(parseResponses(kept->received()).size(), 1u);

    EXPECT_FALSE(silent->closedWithin(milliseconds(100))) << "closed before its deadline";
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(slow->send("POST " + path("login") + " HTTP/1.1\r\n"));
    // Lines arrive about 100 ms apart while the whole header is allowed 600 ms. A deadline that
    // started again with every line would not fall due, and the loop would give up after three
    // seconds with the connection still open.
    while (!slow->closed() && std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
        slow->send("X-Slow: 1\r\n", milliseconds(100));
        // The condition is never met, so this read serves as the pause between two lines.
        slow->readUntil([](const std::string&) { return false; }, milliseconds(100));
    }
    EXPECT_TRUE(slow->closed()) << "a header that never ends holds the connection for good";
    EXPECT_TRUE(silent->closedWithin(milliseconds(2000)));
    EXPECT_TRUE(kept->closedWithin(milliseconds(2000)));
}

TEST_F(HttpFrontendTest, ATrustedProxyNamesTheClientWhoseAddressTheLimitsCount) {
    FrontendLimits limits;
    // The test's own address becomes the trusted proxy, so its connections have to open with a
    // PROXY line before the TLS handshake.
    limits.proxies = {"127.0.0.1"};
    limits.connectionsPerAddress = 2;
    start(limits);
    // Through the proxy: two connections per client, whatever the proxy holds in all.
    auto through = [&](const std::string& client) {
        return RawClient::connect(port_, true, "PROXY TCP4 " + client + " 127.0.0.1 40000 443\r\n");
    };
    std::vector<std::unique_ptr<RawClient>> held;
    for (const char* client : {"203.0.113.1", "203.0.113.1", "203.0.113.2", "203.0.113.2"}) {
        held.push_back(through(client));
        ASSERT_TRUE(held.back()) << client;
        ASSERT_TRUE(held.back()->send(post("selectuserbyfight", "")));
        held.back()->readUntil(responses(1), std::chrono::seconds(5));
        ASSERT_EQ(parseResponses(held.back()->received()).size(), 1u) << client;
    }
    // The refusal may show as a failed connect, a failed send or no answer within two seconds, and
    // any of these passes. The comma operator makes the wait finish before the received bytes are
    // parsed.
    auto third = through("203.0.113.1");  // the handshake is refused: the connection is closed
    EXPECT_FALSE(third && third->send(post("selectuserbyfight", "")) &&
                 (third->readUntil(responses(1), std::chrono::seconds(2)),
                  !parseResponses(third->received()).empty()))
        << "a third connection for one client";

    // Lines that are not PROXY lines, or too long, end the connection before TLS.
    for (const std::string& bad :
         {std::string("GET / HTTP/1.1\r\n"), std::string("PROXY TCP4 nonsense 1 2 3\r\n"),
          std::string("PROXY TCP6 203.0.113.9 ::1 1 2\r\n"),
          "PROXY TCP4 " + std::string(200, '1') + "\r\n"}) {
        // The cases are a line of another protocol, an unreadable address, an IPv4 address under
        // TCP6, and a line of 213 bytes where the protocol's text form allows 107. Connecting
        // includes the TLS handshake, so a refused line gives no client.
        EXPECT_FALSE(RawClient::connect(port_, true, bad)) << bad;
    }
    // The proxy's own health check.
    auto check = RawClient::connect(port_, false, "PROXY UNKNOWN\r\n");
    ASSERT_TRUE(check);
    EXPECT_FALSE(check->closedWithin(std::chrono::milliseconds(100))) << "waits for TLS";
}

TEST_F(HttpFrontendTest, APROXYLineFromAnUntrustedAddressIsNotTaken) {
    // The fixture's default limits apply here. The same kind of line that a configured proxy may
    // send must not let an ordinary client choose its own address.
    auto c = RawClient::connect(port_, true, "PROXY TCP4 203.0.113.5 127.0.0.1 1 2\r\n");
    EXPECT_FALSE(c) << "the line is read as the start of a TLS handshake and fails it";
}

TEST_F(HttpFrontendTest, OneAddressHasAConnectionQuota) {
    FrontendLimits limits;
    limits.connectionsPerAddress = 3;
    start(limits);
    std::vector<std::unique_ptr<RawClient>> idle;
    // These clients do not start TLS, so the quota has to count connections from the moment they
    // are accepted, not from a finished handshake.
    for (int i = 0; i < 3; ++i) {
        idle.push_back(RawClient::connect(port_, false));
        ASSERT_TRUE(idle.back());
    }
    auto over = RawClient::connect(port_, false);
    ASSERT_TRUE(over) << "the kernel accepts; the server then closes it";
    EXPECT_TRUE(over->closedWithin(std::chrono::milliseconds(2000)));
    // The newcomer is turned away, and a connection that already had its place keeps it.
    EXPECT_FALSE(idle[0]->closedWithin(std::chrono::milliseconds(50)));

    // A connection that goes gives its place back.
    idle.pop_back();
    bool served = false;
    for (int attempt = 0; attempt < 40 && !served; ++attempt) {
        auto c = RawClient::connect(port_, true);
        if (c && c->send(post("selectuserbyfight", ""))) {
            c->readUntil(responses(1), std::chrono::milliseconds(2000));
            served = parseResponses(c->received()).size() == 1;
        }
        if (!served) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    EXPECT_TRUE(served);
}

}  // namespace
