#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

#include "AccountService.h"
#include "DevCertificate.h"
#include "HttpFrontend.h"
#include "PostgresAccountStore.h"
#include "RememberKey.h"
#include "ServerOptions.h"
#include "SqliteAccountStore.h"

namespace {

std::unique_ptr<accountd::AccountStore> openStore(const accountd::ServerOptions& o,
                                                  std::string& error) {
    if (o.usesPostgres()) {
        return accountd::PostgresAccountStore::open(o.db, o.threads, error);
    }
    std::string path = o.db.empty() ? o.dataDir + "/accounts.sqlite" : o.db;
    return accountd::SqliteAccountStore::open(path, error);
}

// Every connection is a descriptor: ask for enough of them, as far as the hard limit allows.
void raiseDescriptorLimit(int connections) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return;
    }
    rlim_t wanted = static_cast<rlim_t>(connections) + 256;  // the store, logs, the listener
    // A limit that is already high enough stays. For 4096 connections 4352 are wanted; under a
    // hard limit of 1024 the result is 1024. Failure is not fatal, as the old limit stays in
    // force.
    if (limit.rlim_cur < wanted) {
        limit.rlim_cur =
            limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// The data folder holds password hashes and keys: only this user may look in, whoever made it.
// A shared folder (sticky, like /tmp) or someone else's is left as it is, with a warning.
void makeFolderPrivate(const std::string& dir) {
    mkdir(dir.c_str(), 0700);
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0) {
        return;
    }
    if (st.st_uid != geteuid() || (st.st_mode & S_ISVTX)) {
        std::fprintf(stderr, "accountd: %s is shared with others; give it a folder of its own\n",
                     dir.c_str());
        return;
    }
    chmod(dir.c_str(), 0700);
}

// Files an earlier run made before the process kept its files private.
void makeFilePrivate(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && st.st_uid == geteuid() && (st.st_mode & 077)) {
        chmod(path.c_str(), st.st_mode & 0700);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Before any thread exists, so that every thread inherits the mask and a stop signal reaches
    // only the thread that waits for it.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);
    umask(077);

    accountd::ServerOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        if (!error.empty()) {
            std::fprintf(stderr, "accountd: %s\n\n", error.c_str());
        }
        std::fputs(accountd::ServerOptions::help(), error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 64;
    }
    makeFolderPrivate(options.dataDir);
    std::string cert = options.cert, key = options.key;
    if (options.devCert && !accountd::ensureDevCertificate(options.dataDir, cert, key, error)) {
        std::fprintf(stderr, "accountd: %s\n", error.c_str());
        return 1;
    }
    auto store = openStore(options, error);
    if (!store) {
        std::fprintf(stderr, "accountd: %s\n", error.c_str());
        return 1;
    }
    if (!options.usesPostgres()) {
        std::string path = options.db.empty() ? options.dataDir + "/accounts.sqlite" : options.db;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            makeFilePrivate(path + suffix);
        }
    }
    if (options.devCert) {
        makeFilePrivate(key);
    }
    std::string keyFile =
        options.rememberKey.empty() ? options.dataDir + "/remember.key" : options.rememberKey;
    accountd::PasswordHasher::Key rememberKey;
    if (!accountd::loadOrCreateRememberKey(keyFile, rememberKey, error)) {
        std::fprintf(stderr, "accountd: %s\n", error.c_str());
        return 1;
    }
    makeFilePrivate(keyFile);
    accountd::PasswordHasher hasher(options.hashCost, rememberKey);
    accountd::AccountService service(*store, hasher, options.attemptsPerMinute);
    accountd::FrontendLimits limits;
    limits.connectionsPerAddress = options.connectionsPerAddress;
    limits.connections = options.connections;
    limits.proxies = options.proxies;
    limits.allowOrigin = options.allowOrigin;
    raiseDescriptorLimit(options.connections);
    accountd::HttpFrontend frontend(service, cert, key, options.threads, limits);
    if (!frontend.valid()) {
        std::fprintf(stderr, "accountd: cannot use the certificate %s with key %s\n", cert.c_str(),
                     key.c_str());
        return 1;
    }
    int port = frontend.bind(options.bind, options.port);
    if (port < 0) {
        std::fprintf(stderr, "accountd: cannot listen on %s:%d\n", options.bind.c_str(),
                     options.port);
        return 1;
    }
    // Stop on SIGINT/SIGTERM from a thread of its own: stopping is not safe inside a handler.
    std::atomic<bool> signalled{false};
    std::thread stopper([&] {
        int received = 0;
        sigwait(&stopSignals, &received);
        signalled = true;
        std::fprintf(stderr, "accountd: %s, answering the requests under way (at most %d s)\n",
                     received == SIGINT ? "SIGINT" : "SIGTERM", options.drainSeconds);
        frontend.drain(std::chrono::seconds(options.drainSeconds));
    });
    std::printf("accountd listening on https://%s:%d (%s)\n", options.bind.c_str(), port,
                options.usesPostgres() ? "PostgreSQL" : "SQLite");
    if (options.devCert) {
        std::printf("accountd development certificate: %s\n", cert.c_str());
    }
    std::fflush(stdout);
    frontend.serve();
    if (signalled) {
        stopper.join();
        std::fprintf(stderr, "accountd: stopped\n");
    } else {
        stopper.detach();  // still waiting when serve() ended on its own
    }
    // The front goes first (its workers joined), then the store closes.
    return 0;
}
