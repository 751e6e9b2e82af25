/*
 * Starts the service and runs it until it is stopped. Options come first, then the data directory,
 * the certificate, the store and the frontend, each step relying on the ones before it; a failure
 * prints its reason and exits with a nonzero code. The stop signals are blocked before the thread
 * that waits for them starts. serve() then holds the main thread until serving ends.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <thread>

#include "AccountService.h"
#include "DevCertificate.h"
#include "HttpFrontend.h"
#include "PostgresAccountStore.h"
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

}  // namespace

int main(int argc, char** argv) {
    accountd::ServerOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        if (!error.empty()) {
            std::fprintf(stderr, "accountd: %s\n\n", error.c_str());
        }
        std::fputs(accountd::ServerOptions::help(), error.empty() ? stdout : stderr);
        // Help that was asked for is a success on stdout; a bad command line gets the same text on
        // stderr and a nonzero code.
        return error.empty() ? 0 : 64;
    }
    // The result is ignored because the directory normally exists after the first run. It has to
    // come before the certificate and the store, which keep their files there.
    mkdir(options.dataDir.c_str(), 0700);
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
    // These objects are built in the order they depend on each other, so they are destroyed in
    // reverse, the frontend before the service and the store last.
    accountd::PasswordHasher hasher(options.hashCost);
    accountd::AccountService service(*store, hasher, options.attemptsPerMinute);
    accountd::FrontendLimits limits;
    limits.connectionsPerAddress = options.connectionsPerAddress;
    limits.connections = options.connections;
    raiseDescriptorLimit(options.connections);
    accountd::HttpFrontend frontend(service, cert, key, options.threads, limits);
    if (!frontend.valid()) {
        std::fprintf(stderr, "accountd: cannot use the certificate %s with key %s\n", cert.c_str(),
                     key.c_str());
        return 1;
    }
    // The result is kept because the line printed below must show a usable port even when 0 was
    // asked for.
    int port = frontend.bind(options.bind, options.port);
    if (port < 0) {
        std::fprintf(stderr, "accountd: cannot listen on %s:%d\n", options.bind.c_str(),
                     options.port);
        return 1;
    }
    // Stop on SIGINT/SIGTERM from a thread of its own: stopping is not safe inside a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // sigwait() needs the signals blocked, and threads started from here on inherit the mask. In a
    // thread without it, SIGTERM would end the process by its default action.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Otherwise writing to a connection the client has closed could kill the whole process;
    // ignored, the write just fails.
    signal(SIGPIPE, SIG_IGN);
    std::thread stopper([&] {
        int received = 0;
        sigwait(&stopSignals, &received);
        frontend.stop();
    });
    std::printf("accountd listening on https://%s:%d (%s)\n", options.bind.c_str(), port,
                options.usesPostgres() ? "PostgreSQL" : "SQLite");
    if (options.devCert) {
        std::printf("accountd development certificate: %s\n", cert.c_str());
    }
    // Into a pipe or file stdout is buffered, and serve() blocks, so a reader waiting for the port
    // would not see it yet.
    std::fflush(stdout);
    frontend.serve();
    // Destroying a thread that is still joinable ends the program, and join() could wait forever
    // for a signal.
    stopper.detach();  // still waiting when serve() ended on its own
    return 0;
}
