// The local cluster as an operator starts it (scripts/accountd-cluster): three accountd on one
// PostgreSQL behind HAProxy, TLS passed through. One of them is killed in the middle of a load.
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <regex>
#include <thread>
#include <vector>

#include "AccountRecord.h"
#include "AccountdProcess.h"
#include "VerifiedClient.h"

namespace {

// The cluster script as a child process, read until it says it is ready.
class Cluster {
public:
    // Runs the script with its stdout on a pipe, collects the output for up to 60 seconds, then
    // picks the port, the CA path and the backend pids out of it. It succeeds only if the port and
    // CA were found and exactly three pids were printed. After a failure said() still holds the
    // output, and the destructor still ends the child.
    bool start() {
        int out[2];
        if (pipe(out) != 0) {
            return false;
        }
        pid_ = fork();
        if (pid_ == 0) {
            // The kernel sends the script SIGTERM if the thread that forked it dies, so an aborted
            // test does not leave a cluster running.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            setenv("ACCOUNTD", ACCOUNTD_PATH, 1);
            std::string script = std::string(ARCSHOT_SOURCE_DIR) + "/scripts/accountd-cluster";
            execl("/bin/bash", "bash", script.c_str(), "--port", "0", "--threads", "2",
                  static_cast<char*>(nullptr));
            // Reached only when execl fails. _exit skips the exit handlers and stdio buffers the
            // child inherited from the test process.
            _exit(127);
        }
        // The parent has to drop its copy of the write end, or the pipe would not report end of
        // file when the script dies early.
        close(out[1]);
        readChildUntil(
            out[0], said_,
            [](const std::string& text) {
                return text.find("cluster: ready\n") != std::string::npos;
            },
            std::chrono::seconds(60));
        close(out[0]);
        std::smatch m;
        if (std::regex_search(said_, m, std::regex(R"(cluster: https://127\.0\.0\.1:(\d+))"))) {
            port_ = std::stoi(m[1]);
        }
        if (std::regex_search(said_, m, std::regex(R"(cluster: ca (\S+))"))) {
            ca_ = m[1];
        }
        // Pids are kept in the order the script prints them, so backends()[0] is the first
        // accountd it announced.
        std::regex backend(R"(cluster: accountd \d+ pid (\d+))");
        for (auto it = std::sregex_iterator(said_.begin(), said_.end(), backend);
             it != std::sregex_iterator(); ++it) {
            backends_.push_back(std::stoi((*it)[1]));
        }
        return port_ > 0 && !ca_.empty() && backends_.size() == 3;
    }

    ~Cluster() {
        // With pid_ still -1, kill would signal every process this user may signal, so an
        // unstarted cluster must stop here.
        if (pid_ <= 0) {
            return;
        }
        // The script gets up to 1000 waits of 10 ms, about ten seconds, to shut down after
        // SIGTERM. After that it is killed, and the blocking waitpid reaps it.
        kill(pid_, SIGTERM);
        for (int i = 0; i < 1000; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }

    std::unique_ptr<httplib::SSLClient> client() const { return verifiedClient(port_, ca_); }
    const std::vector<pid_t>& backends() const { return backends_; }
    const std::string& said() const { return said_; }

private:
    pid_t pid_ = -1;
    int port_ = -1;
    std::string ca_;
    std::vector<pid_t> backends_;
    std::string said_;
};

// Joins status and body, as in "200 {...}", so that one comparison checks both. A transport
// failure becomes "no answer", which matches no expected reply.
std::string post(httplib::SSLClient& c, const std::string& endpoint, const std::string& body) {
    auto res = c.Post(("/public/index/Usercontroller/" + endpoint).c_str(), body,
                      "application/x-www-form-urlencoded");
    return res ? std::to_string(res->status) + " " + res->body : "no answer";
}

std::string uploadBody(const std::string& id, int gold) {
    std::string body = "id=" + id + "&mima=pw&gold=" + std::to_string(gold) +
                       "&zhanDouLi=1&jifen=1&haveRoles=1&haveWeapons=1";
    for (int i = 0; i < 16; ++i) {
        body += "&" + accountd::qiangHuaFieldName(i) + "=0";
    }
    return body;
}

TEST(Cluster, OneProcessKilledMidLoadTheOthersServeAndNothingAcknowledgedIsLost) {
    // Writing to a connection whose server was killed raises SIGPIPE, which would end the whole
    // test process. Ignored, it becomes a failed write that the player can retry.
    std::signal(SIGPIPE, SIG_IGN);
    Cluster cluster;
    ASSERT_TRUE(cluster.start()) << cluster.said();

    // Six players, each uploading ever higher gold on its own kept connection until twenty of its
    // uploads were acknowledged after the kill; a connection the killed process held breaks, and
    // the player sends the same upload again on a new one.
    constexpr int kPlayers = 6;
    constexpr int kAfterKill = 20;
    constexpr int kMaxUploads = 5000;
    std::vector<std::atomic<int>> acked(kPlayers);
    std::vector<std::atomic<int>> afterKill(kPlayers);
    std::atomic<bool> killed{false};
    std::vector<std::thread> players;
    for (int p = 0; p < kPlayers; ++p) {
        players.emplace_back([&, p] {
            auto c = cluster.client();
            std::string id = "c" + std::to_string(p);
            if (post(*c, "register", "id=" + id + "&mima=pw&nickname=C&date=1") !=
                "200 {\"code\":1001}") {
                return;
            }
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            for (int gold = 1; gold <= kMaxUploads && afterKill[p] < kAfterKill; ++gold) {
                bool done = false;
                for (int attempt = 0; attempt < 20 && !done; ++attempt) {
                    if (std::chrono::steady_clock::now() > deadline) {
                        return;
                    }
                    // A lost answer does not tell whether the upload was stored, so the same gold
                    // value is sent again until it is acknowledged.
                    done = post(*c, "userinfo", uploadBody(id, gold)) == "200 {\"code\":1001}";
                    if (!done) {
                        c = cluster.client();
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    }
                }
                if (!done) {
                    return;
                }
                // Recorded only after the acknowledgement, so acked[p] is the highest gold the
                // server has confirmed for this player.
                acked[p] = gold;
                afterKill[p] += killed ? 1 : 0;
            }
        });
    }
    auto least = [](const std::vector<std::atomic<int>>& counts) {
        int m = INT32_MAX;
        for (auto& a : counts) {
            m = std::min(m, a.load());
        }
        return m;
    };
    // Waits at most 20 seconds for every player to reach ten acknowledged uploads, so the kill
    // lands in the middle of the load.
    for (int i = 0; i < 2000 && least(acked) < 10; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // SIGKILL leaves the process no chance to finish its work. The flag is set after the signal,
    // so an upload acknowledged before the kill is not counted in afterKill.
    kill(cluster.backends()[0], SIGKILL);
    killed = true;
    for (auto& t : players) {
        t.join();
    }
    EXPECT_GE(least(acked), 10) << "every player was under way before the kill";
    // Equality holds because each acknowledgement adds at most one and a player stops on reaching
    // the target. A player that gave up early leaves a smaller count.
    EXPECT_EQ(least(afterKill), kAfterKill) << "every player went on through the processes left";

    auto reader = cluster.client();
    for (int p = 0; p < kPlayers; ++p) {
        std::string record = post(*reader, "getuserdata", "id=c" + std::to_string(p));
        EXPECT_NE(record.find("\"gold\":" + std::to_string(acked[p].load())), std::string::npos)
            << p << ": " << record;
    }
}

}  // namespace
