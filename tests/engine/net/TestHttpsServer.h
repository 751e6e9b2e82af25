#pragma once

#include <httplib.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

// An HTTPS server on 127.0.0.1 with a fixed set of routes:
//   POST /echo        answers 200 with the request body
//   GET  /status/N    answers status N with body "status N"
//   GET  /trickle     answers 8 bytes, one every 300 ms
//   GET  /stall       sends nothing for up to `stallSeconds`, then answers 200
//   GET  /headers     answers with the value of the request's X-Test header
class TestHttpsServer {
public:
    TestHttpsServer(const std::string& certFile, const std::string& keyFile);
    ~TestHttpsServer();

    int port() const { return port_; }
    std::string url(const std::string& path) const;
    bool ok() const { return port_ > 0; }

    std::atomic<double> stallSeconds{5};

private:
    void addRoutes();

    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    int port_ = -1;
};
