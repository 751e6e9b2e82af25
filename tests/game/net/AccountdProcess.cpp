/*
 * Runs a server binary as a child process and reads its standard output through a pipe until it
 * names its port. start() forks, waits for that line and records the port and certificate path, or
 * leaves a reason when it fails. signalAndWait() and stop() signal the child and reap it; setting
 * pid_ back to -1 then marks it as gone, so a process id the system may have reused is not
 * signalled.
 */
#include "AccountdProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <thread>

// done is called once more on return, so it must be repeatable. seen keeps what arrived even on
// failure, which start() puts into its error message.
bool readChildUntil(int fd, std::string& seen, const std::function<bool(const std::string&)>& done,
                    std::chrono::seconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done(seen) && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        // Waiting in slices of 100 ms keeps the limit effective while the child writes nothing; a
        // bare read would block past it.
        if (poll(&p, 1, 100) <= 0) {
            continue;
        }
        char buffer[512];
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        seen.append(buffer, size_t(n));
    }
    return done(seen);
}

bool AccountdProcess::start(const std::string& binary, const std::string& dataDir,
                            const std::vector<std::string>& extra) {
    int out[2];
    if (pipe(out) != 0) {
        error_ = "pipe failed";
        return false;
    }
    std::vector<std::string> args = {binary,
                                     "--dev-cert",
                                     "--data-dir",
                                     dataDir,
                                     "--port",
                                     "0",
                                     "--hash-cost",
                                     "min",
                                     "--attempts-per-minute",
                                     "0"};
    args.insert(args.end(), extra.begin(), extra.end());
    pid_ = fork();
    if (pid_ == 0) {
        // Ends with the test process, even one that crashes before stop().
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv fails. _exit skips the exit handlers and buffered output that fork
        // copied from the parent.
        _exit(127);
    }
    // While the parent held this write end open, read would not report the end when the child
    // dies, and start() would wait out its limit.
    close(out[1]);
    if (pid_ < 0) {
        close(out[0]);
        error_ = "fork failed";
        return false;
    }
    // Read until the port line, for at most ten seconds.
    std::string seen;
    std::regex listening(R"(listening on https://[^:]+:(\d+))");
    std::smatch match;
    if (readChildUntil(
            out[0], seen,
            [&](const std::string& text) { return std::regex_search(text, match, listening); },
            std::chrono::seconds(10))) {
        port_ = std::stoi(match[1]);
    }
    close(out[0]);
    if (port_ <= 0) {
        error_ = "accountd did not report a port; it said: " + seen;
        stop();
        return false;
    }
    cert_ = dataDir + "/dev-cert.pem";
    return true;
}

// On a time-out pid_ is kept, so stop() can still end the process. Otherwise the result is the raw
// waitpid status, to be taken apart with WIFEXITED and the like.
int AccountdProcess::signalAndWait(int signal, std::chrono::milliseconds limit) {
    if (pid_ <= 0) {
        return -1;
    }
    kill(pid_, signal);
    auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

void AccountdProcess::stop() {
    // kill with -1 would signal every process the user may signal, so an unset pid_ must not get
    // past here. A second stop(), as from the destructor, also ends here.
    if (pid_ <= 0) {
        return;
    }
    kill(pid_, SIGTERM);
    for (int i = 0; i < 300; ++i) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid_, SIGKILL);
    // SIGKILL can't be caught, so a blocking wait is enough to reap the child and leave no zombie.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}
