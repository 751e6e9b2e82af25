// The accountd binary as an operator runs it: a child process on loopback, stopped by signals and
// read back through its store afterwards.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "AccountRecord.h"
#include "AccountdProcess.h"
#include "FormFields.h"
#include "SqliteAccountStore.h"
#include "TempPostgres.h"
#include "VerifiedClient.h"

using namespace accountd;

namespace {

namespace fs = std::filesystem;

fs::path freshDir(const std::string& stem) {
    static int n = 0;
    fs::path dir = fs::temp_directory_path() /
                   (stem + "-" + std::to_string(getpid()) + "-" + std::to_string(n++));
    fs::remove_all(dir);
    return dir;
}

std::string uploadBody(const std::string& id, const std::string& pw, int gold) {
    std::string body = "id=" + id + "&mima=" + pw + "&gold=" + std::to_string(gold) +
                       "&zhanDouLi=1&jifen=1&haveRoles=1&haveWeapons=1";
    for (int i = 0; i < 16; ++i) {
        body += "&" + qiangHuaFieldName(i) + "=0";
    }
    return body;
}

std::unique_ptr<httplib::SSLClient> clientOf(const AccountdProcess& server) {
    // A client writing to a connection the stopping server has closed gets an error, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    return verifiedClient(server.port(), server.certificate());
}

std::string post(httplib::SSLClient& c, const char* endpoint, const std::string& body) {
    auto res = c.Post((std::string("/public/index/Usercontroller/") + endpoint).c_str(), body,
                      "application/x-www-form-urlencoded");
    return res ? std::to_string(res->status) + " " + res->body : "no answer";
}

class StopSignal : public ::testing::TestWithParam<int> {};

TEST_P(StopSignal, AnswersWhatIsUnderWayClosesTheStoreAndExitsZero) {
    fs::path dir = freshDir("accountd-stop");
    AccountdProcess server;
    // Real password hashing, so that a registration is still being worked on when the signal comes.
    ASSERT_TRUE(
        server.start(ACCOUNTD_PATH, dir.string(),
                     {"--hash-cost", "interactive", "--threads", "4", "--drain-seconds", "5"}))
        << server.whyNot();

    // Four players upload again and again on kept connections; each remembers what was
    // acknowledged.
    constexpr int kPlayers = 4;
    constexpr int kMaxUploads = 2000;
    std::vector<std::atomic<int>> acked(kPlayers);
    std::atomic<bool> over{false};
    std::vector<std::thread> players;
    for (int p = 0; p < kPlayers; ++p) {
        players.emplace_back([&, p] {
            auto c = clientOf(server);
            std::string id = "p" + std::to_string(p);
            if (post(*c, "register", "id=" + id + "&mima=pw&nickname=P&date=1") !=
                "200 {\"code\":1001}") {
                return;
            }
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            for (int gold = 1; gold <= kMaxUploads && !over; ++gold) {
                if (std::chrono::steady_clock::now() > deadline ||
                    post(*c, "userinfo", uploadBody(id, "pw", gold)) != "200 {\"code\":1001}") {
                    return;
                }
                acked[p] = gold;
            }
        });
    }
    auto started = [&] {
        for (auto& a : acked) {
            if (a < 3) {
                return false;
            }
        }
        return true;
    };
    for (int i = 0; i < 1000 && !started(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(started());

    // A registration on a connection that is already open, in flight when the signal comes.
    auto late = clientOf(server);
    ASSERT_EQ(post(*late, "selectuserbyfight", "").substr(0, 3), "200");
    std::string lateAnswer;
    std::thread lateRequest(
        [&] { lateAnswer = post(*late, "register", "id=late&mima=pw&nickname=L&date=1"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    int status = server.signalAndWait(GetParam(), std::chrono::seconds(10));
    over = true;
    lateRequest.join();
    for (auto& t : players) {
        t.join();
    }
    ASSERT_NE(status, -1) << "still running 10 s after the signal";
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(lateAnswer, "200 {\"code\":1001}") << "the request under way was answered";

    EXPECT_FALSE(fs::exists(dir / "accounts.sqlite-wal")) << "the store was not closed";
    std::string error;
    auto store = SqliteAccountStore::open((dir / "accounts.sqlite").string(), error);
    ASSERT_TRUE(store) << error;
    EXPECT_TRUE(store->findByAccount("late"));
    for (int p = 0; p < kPlayers; ++p) {
        auto record = store->findByAccount("p" + std::to_string(p));
        ASSERT_TRUE(record);
        // The acknowledged upload is there; at most one more that was sent but not answered.
        EXPECT_GE(record->gold, acked[p]) << p;
        EXPECT_LE(record->gold, acked[p] + 1) << p;
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return info.param == SIGTERM ? "TERM" : "INT"; });

class OnePostgres : public ::testing::TestWithParam<int> {};

TEST_P(OnePostgres, GuessesThroughEveryProcessShareOneAllowanceAndTheOwnerIsNeverLockedOut) {
    TempPostgres pg;
    ASSERT_TRUE(pg.running()) << pg.whyNot();
    fs::path dir = freshDir("accountd-pg");
    fs::create_directories(dir);
    const int n = GetParam();
    std::vector<std::unique_ptr<AccountdProcess>> servers;
    std::vector<std::unique_ptr<httplib::SSLClient>> clients;
    for (int i = 0; i < n; ++i) {
        servers.push_back(std::make_unique<AccountdProcess>());
        ASSERT_TRUE(servers.back()->start(
            ACCOUNTD_PATH, (dir / std::to_string(i)).string(),
            {"--db", pg.connectionString(), "--attempts-per-minute", "30", "--remember-key",
             (dir / "remember.key").string(), "--threads", "2"}))
            << servers.back()->whyNot();
        clients.push_back(clientOf(*servers.back()));
    }
    ASSERT_EQ(post(*clients[0], "register", "id=owner&mima=pw&nickname=O&date=1"),
              "200 {\"code\":1001}");
    ASSERT_EQ(post(*clients[0], "login", "id=owner&mima=pw&date=1"), "200 {\"code\":1002}");

    auto start = std::chrono::steady_clock::now();
    int checked = 0, limited = 0;
    for (int i = 0; i < 120; ++i) {
        std::string answer = post(*clients[i % n], "login", "id=owner&mima=guess&date=1");
        checked += answer == "200 {\"code\":1005}";
        limited += answer == "429 {\"code\":1006}";
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(checked + limited, 120);
    // One allowance of 30 a minute for everything from this address, the registration and the
    // owner's first login included: 28, and what the seconds of the run gave back. Apart, each
    // process would have checked 30.
    EXPECT_GE(checked, 28);
    EXPECT_LE(checked, 28 + 1 + static_cast<int>(seconds / 2)) << "in " << seconds << " s";

    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(post(*clients[i], "login", "id=owner&mima=pw&date=2"), "200 {\"code\":1002}")
            << "process " << i;
    }
    EXPECT_EQ(post(*clients[n - 1], "userinfo", uploadBody("owner", "pw", 300)),
              "200 {\"code\":1001}");
    EXPECT_NE(post(*clients[0], "getuserdata", "id=owner").find("\"gold\":300"), std::string::npos);

    // A process started afresh knows the owner too.
    servers[0]->stop();
    ASSERT_TRUE(servers[0]->start(ACCOUNTD_PATH, (dir / "0").string(),
                                  {"--db", pg.connectionString(), "--attempts-per-minute", "30",
                                   "--remember-key", (dir / "remember.key").string()}));
    EXPECT_EQ(post(*clientOf(*servers[0]), "login", "id=owner&mima=pw&date=3"),
              "200 {\"code\":1002}");
    servers.clear();
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Processes, OnePostgres, ::testing::Values(2, 3));

TEST(ServiceFiles, TheDataFolderAndItsFilesArePrivateWhateverMadeThem) {
    fs::path dir = freshDir("accountd-files");
    // A folder made open to all, and a database file an older version left readable by all.
    mode_t old = umask(022);
    fs::create_directories(dir);
    chmod(dir.c_str(), 0755);
    std::ofstream(dir / "accounts.sqlite").close();
    chmod((dir / "accounts.sqlite").c_str(), 0644);
    umask(old);

    AccountdProcess server;
    ASSERT_TRUE(server.start(ACCOUNTD_PATH, dir.string())) << server.whyNot();
    auto c = clientOf(server);
    ASSERT_EQ(post(*c, "register", "id=f&mima=pw&nickname=F&date=1"), "200 {\"code\":1001}");
    auto mode = [](const fs::path& p) {
        struct stat st {};
        return stat(p.c_str(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    EXPECT_EQ(mode(dir), 0700);
    for (const char* name :
         {"accounts.sqlite", "accounts.sqlite-wal", "accounts.sqlite-shm", "dev-key.pem"}) {
        EXPECT_EQ(mode(dir / name), 0600) << name;
    }
    server.stop();
    fs::remove_all(dir);
}

}  // namespace
