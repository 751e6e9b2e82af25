#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Appends what a child writes to `fd` to `seen` until `done(seen)` holds, the child closes its end
// or `limit` passes; answers whether `done` held.
bool readChildUntil(int fd, std::string& seen, const std::function<bool(const std::string&)>& done,
                    std::chrono::seconds limit);

// The real accountd binary as a child process on loopback, on a free port it reports on stdout.
class AccountdProcess {
public:
    AccountdProcess() = default;
    ~AccountdProcess() { stop(); }
    AccountdProcess(const AccountdProcess&) = delete;
    AccountdProcess& operator=(const AccountdProcess&) = delete;

    // Starts `binary --dev-cert --data-dir DIR --port 0 --hash-cost min --attempts-per-minute 0`
    // plus `extra`, and waits (bounded) for the line naming the port.
    bool start(const std::string& binary, const std::string& dataDir,
               const std::vector<std::string>& extra = {});
    // SIGTERM, then SIGKILL if it does not end within a few seconds.
    void stop();
    // Sends `signal` and waits up to `limit` for the process to end: its wait status, or -1 when it
    // is still running.
    int signalAndWait(int signal, std::chrono::milliseconds limit);
    pid_t pid() const { return pid_; }

    int port() const { return port_; }
    std::string baseAddress() const { return "https://127.0.0.1:" + std::to_string(port_); }
    const std::string& certificate() const { return cert_; }
    const std::string& whyNot() const { return error_; }

private:
    pid_t pid_ = -1;
    int port_ = -1;
    std::string cert_;
    std::string error_;
};
