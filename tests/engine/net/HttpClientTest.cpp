/*
 * Exercises HttpClient against a real HTTPS server on the loopback address. Certificates are made
 * once for the suite, while each test gets a fresh server and client. Replies arrive through a
 * callback that runs only while the Director's main loop is turned, so a test sends, pumps frames
 * until its Completion is marked as called, and then inspects what was recorded. Requests sent
 * through the fixture's helper keep an extra reference, which lets tests check that the client has
 * released its own.
 */
#include "net/HttpClient.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "../platform/TempDir.h"
#include "TestCertificate.h"
#include "TestHttpsServer.h"
#include "scene/Director.h"

using ax::network::HttpClient;
using ax::network::HttpRequest;
using ax::network::HttpResponse;

namespace {

// What a response callback saw, copied out so that it can be checked after the response is gone.
// The initial code of -1 differs from the 0 that a request failing without an HTTP status reports.
struct Completion {
    bool called = false;
    bool succeed = false;
    long code = -1;
    std::string body;
    std::string error;
    std::string tag;
    HttpRequest* request = nullptr;
    std::thread::id thread;
};

// A trusted server for 127.0.0.1, and a second certificate nobody trusts.
class HttpClientTest : public ::testing::Test {
protected:
    // Key generation is done once for all tests. The untrusted certificate names the right host,
    // so only its issuer can be at fault; the wrong-host one differs in the name.
    static void SetUpTestSuite() {
        dir_ = new TempDir();
        trusted_ = TestCertificate::make(dir_->path(), "trusted", "127.0.0.1");
        untrusted_ = TestCertificate::make(dir_->path(), "untrusted", "127.0.0.1");
        wrongHost_ = TestCertificate::make(dir_->path(), "wronghost", "other.invalid");
    }
    static void TearDownTestSuite() { delete dir_; }

    // Runs before each test. The client trusts only the suite's own certificate, and tests that
    // need other time-outs or another bundle change them before sending.
    void SetUp() override {
        server_ = std::make_unique<TestHttpsServer>(trusted_.certFile, trusted_.keyFile);
        ASSERT_TRUE(server_->ok());
        client_ = std::make_unique<HttpClient>();
        client_->setSSLVerification(trusted_.certFile);
        client_->setTimeoutForConnect(5);
        client_->setTimeoutForRead(5);
    }
    // The client goes before the server so that its open requests are cancelled while the server
    // still exists. A test may already have reset the client; resetting an empty pointer does
    // nothing.
    void TearDown() override {
        client_.reset();
        server_.reset();
        ax::Director::getInstance()->reset();
    }

    // Sends and keeps a reference of the test's own, so the request can be inspected afterwards.
    HttpRequest* send(HttpRequest::Type type, const std::string& url, const std::string& body,
                      const std::string& tag, Completion& out,
                      const std::vector<std::string>& headers = {}) {
        // The new request starts with one reference, which belongs to the test and is given up in
        // the fixture's destructor.
        auto* request = new HttpRequest();
        request->setRequestType(type);
        request->setUrl(url);
        request->setRequestData(body.data(), body.size());
        request->setTag(tag);
        request->setHeaders(headers);
        // Captures `out` by reference, so the Completion must neither move nor die before the
        // callback has run or the client is destroyed.
        request->setResponseCallback([&out](HttpClient*, HttpResponse* response) {
            out.called = true;
            out.succeed = response->isSucceed();
            out.code = response->getResponseCode();
            out.body = response->getResponseDataString();
            out.error = response->getErrorBuffer();
            out.tag = response->getHttpRequest()->getTag();
            out.request = response->getHttpRequest();
            out.thread = std::this_thread::get_id();
        });
        client_->send(request);
        // Kept in sending order, so owned_[i] is the i-th request sent through this helper.
        owned_.push_back(request);
        return request;
    }

    // Runs frames until `done` holds or `seconds` of wall time have passed.
    static bool pumpUntil(const std::function<bool()>& done, double seconds = 10) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the clock, so a result that is already there counts even
        // when the time is up.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            // Each turn passes a fixed frame time of 1/60 s although it lasts only a little over 1
            // ms, so game time runs faster than wall time here. The limit above is wall time
            // because the network runs on that.
            ax::Director::getInstance()->mainLoop(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    static double secondsSince(std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // GoogleTest destroys the fixture after TearDown, when the client is already gone, so these
    // are the last references.
    ~HttpClientTest() override {
        for (HttpRequest* r : owned_) {
            r->release();
        }
    }

    // A pointer, so that the directory is created when the suite starts and removed when it ends,
    // not during static initialization and exit.
    static TempDir* dir_;
    static TestCertificate trusted_, untrusted_, wrongHost_;
    std::unique_ptr<TestHttpsServer> server_;
    std::unique_ptr<HttpClient> client_;
    std::vector<HttpRequest*> owned_;
};

TempDir* HttpClientTest::dir_ = nullptr;
TestCertificate HttpClientTest::trusted_, HttpClientTest::untrusted_, HttpClientTest::wrongHost_;

TEST_F(HttpClientTest, PostDeliversTheReplyOnTheMainThreadWithItsRequest) {
    Completion done;
    HttpRequest* request =
        send(HttpRequest::Type::POST, server_->url("/echo"), "id=a%20b&mima=x", "dengLu", done);
    // A request counts as pending from send until its callback has been delivered; after the pump
    // the count must be back at 0.
    EXPECT_EQ(client_->getPendingCount(), 1u);
    EXPECT_FALSE(done.called);  // never inside send
    ASSERT_TRUE(pumpUntil([&] { return done.called; }));
    EXPECT_TRUE(done.succeed) << done.error;
    EXPECT_EQ(done.code, 200);
    // The escapes come back as sent: %20 is neither decoded nor escaped a second time.
    EXPECT_EQ(done.body, "id=a%20b&mima=x");
    EXPECT_EQ(done.tag, "dengLu");
    EXPECT_EQ(done.request, request);
    // The test's own thread turns the main loop, so the callback must have run on it and not on a
    // network thread.
    EXPECT_EQ(done.thread, std::this_thread::get_id());
    EXPECT_TRUE(done.error.empty());
    EXPECT_EQ(client_->getPendingCount(), 0u);
    EXPECT_EQ(request->getReferenceCount(), 1u);  // the client let go of it
}

// Among these statuses only 200 and 201 succeed. The 302 must be reported as such and not
// followed, and a failing status still delivers its body along with a non-empty error text.
TEST_F(HttpClientTest, StatusDecidesSuccessAndErrorBodiesAreKept) {
    const struct {
        int status;
        bool succeed;
    } cases[] = {{200, true}, {201, true}, {302, false}, {404, false}, {500, false}, {503, false}};
    // Sized up front, because the callbacks hold references to the elements and growing the vector
    // would move them.
    std::vector<Completion> done(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        send(HttpRequest::Type::GET, server_->url("/status/" + std::to_string(cases[i].status)), "",
             "s", done[i]);
    }
    ASSERT_TRUE(pumpUntil(
        [&] { return std::all_of(done.begin(), done.end(), [](auto& d) { return d.called; }); }));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].status);
        EXPECT_EQ(done[i].succeed, cases[i].succeed);
        EXPECT_EQ(done[i].code, cases[i].status);
        EXPECT_EQ(done[i].body, "status " + std::to_string(cases[i].status));
        EXPECT_EQ(done[i].error.empty(), cases[i].succeed);
    }
}

TEST_F(HttpClientTest, HeaderLinesAreSent) {
    Completion done;
    auto* request = new HttpRequest();
    // No request type is set. The server registers /headers for GET alone, so the expected answer
    // also depends on GET being the default.
    request->setUrl(server_->url("/headers"));
    request->setHeaders({"X-Test: seven"});
    request->setResponseCallback([&](HttpClient*, HttpResponse* r) {
        done.called = true;
        done.body = r->getResponseDataString();
    });
    client_->send(request);
    request->release();  // as the game does: the client keeps what it needs
    ASSERT_TRUE(pumpUntil([&] { return done.called; }));
    EXPECT_EQ(done.body, "seven");
}

// The read time-out counts silence, not the length of the exchange.
TEST_F(HttpClientTest, ReadTimeOutEndsASilentServerButNotASlowOne) {
    // With a limit of 1 s, /trickle takes 8 x 300 ms = 2.4 s in all but is never silent for longer
    // than about 0.3 s, whereas /stall sends nothing for 5 s.
    client_->setTimeoutForRead(1);
    Completion stalled, trickled;
    const auto start = std::chrono::steady_clock::now();
    send(HttpRequest::Type::GET, server_->url("/stall"), "", "stall", stalled);
    send(HttpRequest::Type::GET, server_->url("/trickle"), "", "trickle", trickled);
    ASSERT_TRUE(pumpUntil([&] { return stalled.called; }));
    const double failedAfter = secondsSince(start);
    EXPECT_FALSE(stalled.succeed);
    // No status line ever arrived, so there is no code to report.
    EXPECT_EQ(stalled.code, 0);
    EXPECT_FALSE(stalled.error.empty());
    // The lower bound allows for timer slack under the 1 s limit. The upper one stays below the
    // server's 5 s stall, so a late answer cannot pass for a time-out.
    EXPECT_GE(failedAfter, 0.9);
    EXPECT_LT(failedAfter, 4.0);
    ASSERT_TRUE(pumpUntil([&] { return trickled.called; }));
    EXPECT_TRUE(trickled.succeed) << trickled.error;
    EXPECT_EQ(trickled.body, "xxxxxxxx");
}

TEST_F(HttpClientTest, RefusedConnectionFails) {
    // A port that was just free: bind, read it back, close.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zero-initialized, so the port is 0 and bind picks a free one; getsockname then tells which.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // getsockname reads this as the size of the buffer and writes back the size used.
    socklen_t len = sizeof addr;
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    Completion done;
    send(HttpRequest::Type::POST,
         "https://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/echo", "x", "zhuce", done);
    ASSERT_TRUE(pumpUntil([&] { return done.called; }));
    EXPECT_FALSE(done.succeed);
    EXPECT_EQ(done.code, 0);
    EXPECT_EQ(done.tag, "zhuce");
    EXPECT_FALSE(done.error.empty());
}

// A certificate signed by no one we trust, one for another host name, and the test certificate
// judged against the system's CA bundle: all rejected before any HTTP is spoken.
TEST_F(HttpClientTest, CertificatesThatDoNotVerifyAreRejected) {
    struct Case {
        const char* name;
        const TestCertificate* served;
        bool systemBundle;
    };
    // The untrusted certificate is absent from the bundle built below. The third case serves the
    // certificate that passes elsewhere, but it was generated for this run and so cannot be in a
    // system bundle.
    const Case cases[] = {{"untrusted issuer", &untrusted_, false},
                          {"other host name", &wrongHost_, false},
                          {"system bundle", &trusted_, true}};
    // The wrong-host certificate is trusted as an issuer, so only the name check can fail.
    const std::string bundle = dir_->write(
        "bundle.pem", TempDir::read(trusted_.certFile) + TempDir::read(wrongHost_.certFile));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A server of its own for each case, since the certificate is fixed at construction.
        TestHttpsServer server(c.served->certFile, c.served->keyFile);
        ASSERT_TRUE(server.ok());
        client_->setSSLVerification(c.systemBundle ? "" : bundle);
        Completion done;
        send(HttpRequest::Type::POST, server.url("/echo"), "secret=1", "t", done);
        ASSERT_TRUE(pumpUntil([&] { return done.called; }));
        EXPECT_FALSE(done.succeed);
        // Zero shows that no HTTP status was received, so the handshake failed before /echo could
        // answer.
        EXPECT_EQ(done.code, 0);
        EXPECT_TRUE(done.body.empty());
        EXPECT_FALSE(done.error.empty());
    }
}

TEST_F(HttpClientTest, LargeBodiesTravelIntactBothWays) {
    // 8 << 20 is 8 MiB, well under the server's 64 MiB limit.
    std::string body(8 << 20, '\0');
    // A fixed seed gives the same bytes in every run. Among them are zeros, so the body survives
    // only if its length is carried along and not inferred from a terminator.
    std::mt19937 random(7);
    for (char& c : body) {
        c = char(random());
    }
    Completion done;
    // Not a form: the server parses form bodies and refuses large ones.
    send(HttpRequest::Type::POST, server_->url("/echo"), body, "big", done,
         {"Content-Type: application/octet-stream"});
    ASSERT_TRUE(pumpUntil([&] { return done.called; }, 30));
    EXPECT_TRUE(done.succeed) << done.error;
    EXPECT_EQ(done.body.size(), body.size());
    // A plain comparison, since EXPECT_EQ would print both 8 MiB strings on failure.
    EXPECT_TRUE(done.body == body);
}

TEST_F(HttpClientTest, ManyConcurrentRequestsEachGetTheirOwnReply) {
    // Below the server's 64 workers, so every request can be served at once.
    constexpr int kCount = 48;
    // Must have its final size before the first send, as the callbacks keep references into it.
    std::vector<Completion> done(kCount);
    for (int i = 0; i < kCount; ++i) {
        send(HttpRequest::Type::POST, server_->url("/echo"), "body-" + std::to_string(i),
             "tag-" + std::to_string(i), done[i]);
    }
    ASSERT_TRUE(pumpUntil(
        [&] { return std::all_of(done.begin(), done.end(), [](auto& d) { return d.called; }); }));
    for (int i = 0; i < kCount; ++i) {
        EXPECT_TRUE(done[i].succeed) << done[i].error;
        EXPECT_EQ(done[i].tag, "tag-" + std::to_string(i));
        EXPECT_EQ(done[i].body, "body-" + std::to_string(i));
        // The fixture is new for each test, so owned_ started empty and its indices match those of
        // `done`.
        EXPECT_EQ(done[i].request, owned_[i]);
    }
}

// Requests in flight and replies already queued for the main thread are both dropped when the
// client goes: no callback, every request released, and no wait for the stalled server.
TEST_F(HttpClientTest, DestroyingTheClientCancelsWithoutCallbacksOrLeaks) {
    Completion stalled1, stalled2, finished;
    send(HttpRequest::Type::GET, server_->url("/stall"), "", "a", stalled1);
    send(HttpRequest::Type::GET, server_->url("/stall"), "", "b", stalled2);
    send(HttpRequest::Type::POST, server_->url("/echo"), "quick", "c", finished);
    // Let the quick reply reach the main-thread queue without running it.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto start = std::chrono::steady_clock::now();
    client_.reset();
    // The stalled replies would take 5 s, so finishing within 1 s shows that the destructor
    // cancels them and does not wait.
    EXPECT_LT(secondsSince(start), 1.0);
    // Any callback still queued on the Director would run during these frames.
    for (int frame = 0; frame < 30; ++frame) {
        ax::Director::getInstance()->mainLoop(1.0f / 60);
    }
    EXPECT_FALSE(stalled1.called);
    EXPECT_FALSE(stalled2.called);
    EXPECT_FALSE(finished.called);
    for (HttpRequest* r : owned_) {
        // The one reference left is the test's own in owned_.
        EXPECT_EQ(r->getReferenceCount(), 1u);
    }
}

// A callback may tear the client down; the singleton comes back fresh.
TEST_F(HttpClientTest, ACallbackMayDestroyTheSharedClient) {
    // This is a separate client from client_, so it needs the test certificate set as well.
    HttpClient* shared = HttpClient::getInstance();
    shared->setSSLVerification(trusted_.certFile);
    bool called = false;
    auto* request = new HttpRequest();
    request->setRequestType(HttpRequest::Type::POST);
    request->setUrl(server_->url("/echo"));
    request->setResponseCallback([&](HttpClient* client, HttpResponse*) {
        called = true;
        EXPECT_EQ(client, HttpClient::getInstance());
        // Destroys the client from within its own delivery, so the client must not touch its
        // members once the callback returns.
        HttpClient::destroyInstance();
    });
    shared->send(request);
    request->release();
    ASSERT_TRUE(pumpUntil([&] { return called; }));
    // This call creates a new instance, which must know nothing of the earlier request.
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 0u);
    // Removes that new instance so that it does not outlive the test.
    HttpClient::destroyInstance();
}

}  // namespace
