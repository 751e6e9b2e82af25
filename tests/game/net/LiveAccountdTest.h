#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>

#include "AccountdProcess.h"
#include "NetTestFixture.h"
#include "PasswordHasher.h"
#include "SqliteAccountStore.h"
#include "game/data/MySoundManager.h"
#include "game/net/AccountForms.h"
#include "platform/FileUtils.h"
#include "skeleton/WorldClock.h"

// The real accountd as a child process on loopback over HTTPS with its development certificate,
// one per test suite, with the client set up to use it. The server's side is read and seeded
// straight in its SQLite file.
class LiveAccountdTest : public NetTest {
protected:
    static void SetUpTestSuite() {
        serverDir_ = new TempDir();
        server_ = new AccountdProcess();
        server_->start(ACCOUNTD_PATH, serverDir_->path() + "accountd");
    }
    static void TearDownTestSuite() {
        delete server_;
        delete serverDir_;
        server_ = nullptr;
        serverDir_ = nullptr;
    }

    void SetUp() override {
        NetTest::SetUp();
        ASSERT_GT(server_->port(), 0) << server_->whyNot();
        useServer(server_->baseAddress(), server_->certificate());
    }

    static std::unique_ptr<accountd::SqliteAccountStore> serverStore() {
        std::string error;
        auto store = accountd::SqliteAccountStore::open(
            serverDir_->path() + "accountd/accounts.sqlite", error);
        EXPECT_TRUE(store) << error;
        return store;
    }
    static std::optional<accountd::AccountRecord> onServer(const std::string& account) {
        return serverStore()->findByAccount(account);
    }
    // A name no other test (or earlier run against the same server) has used; short enough to
    // pass as a nickname too.
    static std::string freshName(const char* stem) {
        static int n = 0;
        return std::string(stem) + std::to_string(getpid() % 10000) + "_" + std::to_string(++n);
    }
    // An account made on the server directly, with an uploaded record.
    static accountd::AccountRecord makeAccount(const std::string& id, const std::string& pw,
                                               const std::string& nickname,
                                               const accountd::PlayerDataUpload& data) {
        accountd::PasswordHasher hasher(accountd::PasswordHasher::Cost::Min);
        auto store = serverStore();
        EXPECT_TRUE(store->createAccount(id, hasher.hash(pw), nickname, "2024-1-1-0-0-0"));
        EXPECT_TRUE(store->saveUpload(id, data));
        std::optional<accountd::AccountRecord> record = store->findByAccount(id);
        EXPECT_TRUE(record) << id;
        return record.value_or(accountd::AccountRecord{});
    }

    // Logs in as the start screen does: the credentials stored, then the login form sent.
    void logIn(const std::string& id, const std::string& pw) {
        GlobalParameter* gp = game();
        gp->setPlayerID(id);
        gp->setPlayerMiMa(pw);
        client()->sendDengLu(AccountForms::login(id, pw));
    }

    static inline TempDir* serverDir_ = nullptr;
    static inline AccountdProcess* server_ = nullptr;
};

// The same with the generated art, for tests that play the game's screens against the server.
class LiveAccountdScreenTest : public LiveAccountdTest {
protected:
    void SetUp() override {
        LiveAccountdTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ax::FileUtils::getInstance()->setSearchPaths({std::string(ARCSHOT_RES_DIR) + "/"});
    }

    void TearDown() override {
        ax::WorldClock::getInstance()->clear();
        sound_.reset();
        LiveAccountdTest::TearDown();
    }

    // The sound of this run; a restarted program makes a new one.
    std::optional<MySoundManager::Run> sound_{std::in_place};
};
