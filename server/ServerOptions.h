#pragma once

#include <string>
#include <vector>

#include "PasswordHasher.h"

namespace accountd {

// Settings of the service, from flags and an optional config file of "name = value" lines that use
// the flag names without their dashes. Flags win over the file.
struct ServerOptions {
    int port = 8443;
    std::string bind = "127.0.0.1";
    std::string dataDir = "accountd-data";
    std::string db;  // empty: SQLite file in dataDir; "postgres://..." or "postgresql://..."
    std::string cert;
    std::string key;
    std::string rememberKey;  // empty: remember.key in dataDir
    bool devCert = false;
    int threads = 8;
    int connectionsPerAddress = 256;
    int connections = 4096;
    int attemptsPerMinute = 30;
    int drainSeconds = 10;
    std::vector<std::string> proxies;
    // A web page's origin ("https://host[:port]") whose scripts may call the service from a
    // browser; empty: none.
    std::string allowOrigin;
    PasswordHasher::Cost hashCost = PasswordHasher::Cost::Interactive;

    bool parse(int argc, char** argv, std::string& error);
    bool readConfigFile(const std::string& path, std::string& error);
    bool apply(const std::string& name, const std::string& value, std::string& error);
    bool usesPostgres() const;
    static const char* help();
};

}  // namespace accountd
