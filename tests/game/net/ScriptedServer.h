#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class SSLServer;
}

// A small HTTPS server on loopback that answers the account paths with canned replies, records
// what arrives, and can hold requests without answering. Its certificate is a fresh self-signed
// one in `dir`.
class ScriptedServer {
public:
    struct Received {
        std::string endpoint;
        std::string body;
    };

    explicit ScriptedServer(const std::string& dir);
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    bool running() const { return port_ > 0; }
    std::string baseAddress() const { return "https://127.0.0.1:" + std::to_string(port_); }
    const std::string& certificate() const { return cert_; }

    // What `endpoint` (the last path segment) answers from now on, also after a stall; unscripted
    // endpoints answer 404.
    void reply(const std::string& endpoint, int status, const std::string& body);
    // Requests to `endpoint` are read and then left without an answer until the server stops.
    void stall(const std::string& endpoint);
    // Answers to `endpoint` wait this long first.
    void delay(const std::string& endpoint, int milliseconds);

    std::vector<Received> received();
    std::vector<std::string> endpoints();
    // The most requests to one endpoint that were being handled at the same moment.
    int maxConcurrent(const std::string& endpoint);

private:
    struct Script {
        int status = 404;
        std::string body;
        bool stall = false;
        int delayMs = 0;
        int active = 0;
        int maxActive = 0;
    };

    std::string cert_;
    std::string key_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = -1;
    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::map<std::string, Script> scripts_;
    std::vector<Received> received_;
};
