#pragma once

#include <string>

// A throw-away PostgreSQL server in a temporary directory, listening only on a Unix socket there.
// Started from Debian's server binaries; as root it runs as the "postgres" system user.
class TempPostgres {
public:
    TempPostgres();
    ~TempPostgres();
    TempPostgres(const TempPostgres&) = delete;
    TempPostgres& operator=(const TempPostgres&) = delete;

    bool running() const { return running_; }
    // Stops the server as an operator would (fast shutdown) and starts it again on the same data.
    bool stop();
    bool start();
    const std::string& connectionString() const { return connInfo_; }
    const std::string& whyNot() const { return error_; }

private:
    bool run(const std::string& command);

    std::string dir_;
    std::string bin_;
    std::string asUser_;
    std::string options_;
    std::string connInfo_;
    std::string error_;
    bool running_ = false;
};
