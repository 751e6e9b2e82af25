/*
 * The constructor finds the binaries, makes a private directory, runs initdb and starts the
 * server, stopping at the first failure with the reason in error_ and running_ still false.
 * start() and stop() reuse the stored paths and options, so connInfo_ stays valid across a
 * restart. The destructor stops a running server before it deletes the directory.
 */
#include "TempPostgres.h"

#include <glob.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

// glob sorts its matches, so with 15 and 16 installed the last one, 16, is taken; no match gives
// an empty string.
std::string findBinDir() {
    glob_t g;
    std::string found;
    if (glob("/usr/lib/postgresql/*/bin/pg_ctl", 0, nullptr, &g) == 0 && g.gl_pathc > 0) {
        found = std::filesystem::path(g.gl_pathv[g.gl_pathc - 1]).parent_path();
    }
    globfree(&g);
    return found;
}

}  // namespace

TempPostgres::TempPostgres() {
    bin_ = findBinDir();
    if (bin_.empty()) {
        error_ = "no PostgreSQL server binaries under /usr/lib/postgresql";
        return;
    }
    char pattern[] = "/tmp/accountd-pg-XXXXXX";
    if (!mkdtemp(pattern)) {
        error_ = "mkdtemp failed";
        return;
    }
    // Set only once mkdtemp has filled in the name, because the destructor deletes whatever dir_
    // names.
    dir_ = pattern;
    if (geteuid() == 0) {
        // The server refuses to run as root.
        passwd* pw = getpwnam("postgres");
        if (!pw || chown(dir_.c_str(), pw->pw_uid, pw->pw_gid) != 0) {
            error_ = "running as root and there is no usable postgres user";
            return;
        }
        asUser_ = "runuser -u postgres -- ";
    }
    // Gives 20000 to 39999, so process 45678 uses 25678; with no TCP listener the number just
    // names the socket.
    int port = 20000 + static_cast<int>(getpid() % 20000);
    if (!run(bin_ + "/initdb -D " + dir_ + "/data -A trust -U postgres >" + dir_ +
             "/initdb.log 2>&1")) {
        error_ = "initdb failed (see " + dir_ + "/initdb.log)";
        return;
    }
    options_ = "-c listen_addresses='' -k " + dir_ + " -p " + std::to_string(port) +
               " -c fsync=off -c max_connections=200";
    if (!start()) {
        return;
    }
    connInfo_ =
        "postgresql:///postgres?host=" + dir_ + "&port=" + std::to_string(port) + "&user=postgres";
}

TempPostgres::~TempPostgres() {
    if (running_) {
        run(bin_ + "/pg_ctl -D " + dir_ + "/data -m immediate -w stop >/dev/null 2>&1");
    }
    if (!dir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
}

bool TempPostgres::start() {
    if (!run(bin_ + "/pg_ctl -D " + dir_ + "/data -l " + dir_ + "/server.log -w -o \"" + options_ +
             "\" start >/dev/null 2>&1")) {
        error_ = "pg_ctl start failed (see " + dir_ + "/server.log)";
        return false;
    }
    running_ = true;
    return true;
}

bool TempPostgres::stop() {
    // A failed stop leaves running_ true, so the destructor tries again.
    running_ = !run(bin_ + "/pg_ctl -D " + dir_ + "/data -m fast -w stop >/dev/null 2>&1");
    return !running_;
}

bool TempPostgres::run(const std::string& command) {
    return std::system((asUser_ + command).c_str()) == 0;
}
