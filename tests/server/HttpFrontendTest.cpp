#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "AccountService.h"
#include "DevCertificate.h"
#include "HttpFrontend.h"
#include "SqliteAccountStore.h"

using namespace accountd;

namespace {

class HttpFrontendTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() / ("accountd-http-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        std::string error;
        ASSERT_TRUE(ensureDevCertificate(dir_.string(), cert_, key_, error)) << error;
        EXPECT_EQ(std::filesystem::status(key_).permissions() & std::filesystem::perms::others_read,
                  std::filesystem::perms::none);
        store_ = SqliteAccountStore::open((dir_ / "a.sqlite").string(), error);
        ASSERT_TRUE(store_) << error;
        service_ = std::make_unique<AccountService>(*store_, hasher_, 100);
        frontend_ = std::make_unique<HttpFrontend>(*service_, cert_, key_, 4);
        ASSERT_TRUE(frontend_->valid());
        port_ = frontend_->bind("127.0.0.1", 0);
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { frontend_->serve(); });
        for (int i = 0; i < 5000 && !frontend_->isRunning(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(frontend_->isRunning());
    }
    void TearDown() override {
        if (frontend_)
            frontend_->stop();
        if (thread_.joinable())
            thread_.join();
        std::filesystem::remove_all(dir_);
    }
    std::unique_ptr<httplib::SSLClient> client(bool trust) {
        auto c = std::make_unique<httplib::SSLClient>("127.0.0.1", port_);
        if (trust)
            c->set_ca_cert_path(cert_.c_str());
        c->enable_server_certificate_verification(true);
        c->set_connection_timeout(5);
        return c;
    }
    static std::string path(const char* endpoint) {
        return std::string("/public/index/Usercontroller/") + endpoint;
    }

    std::filesystem::path dir_;
    std::string cert_, key_;
    PasswordHasher hasher_{PasswordHasher::Cost::Min};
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
    EXPECT_EQ(res->body, "[{\"nickname\":\"紫\",\"jifen\":0,\"userid\":1}]");
}

TEST_F(HttpFrontendTest, BoundsAndUnknownPaths) {
    auto c = client(true);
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

TEST_F(HttpFrontendTest, AClientThatDoesNotTrustTheCertificateIsRefused) {
    auto c = client(false);
    c->set_ca_cert_path("/nonexistent");
    auto res = c->Post(path("login").c_str(), "id=a&mima=b", "application/x-www-form-urlencoded");
    EXPECT_FALSE(res);
}

}  // namespace
