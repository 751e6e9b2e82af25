/*
 * Runs an HTTPS server on its own thread and answers each account endpoint from a per-endpoint
 * script. Handlers run on pool threads while the test thread changes scripts and reads the log, so
 * both sides share that state under one mutex. Setup stops early on failure and leaves the port
 * non-positive, which is how a caller can tell that nothing is listening.
 */
#include "ScriptedServer.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>

#include "DevCertificate.h"

ScriptedServer::ScriptedServer(const std::string& dir) {
    std::string error;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!accountd::ensureDevCertificate(dir, cert_, key_, error)) {
        return;
    }
    server_ = std::make_unique<httplib::SSLServer>(cert_.c_str(), key_.c_str());
    // Enough workers that stalled requests never starve the others, however few cores there are.
    server_->new_task_queue = [] { return new httplib::ThreadPool(8); };
    server_->Post("/public/index/Usercontroller/([A-Za-z]+)", [this](const httplib::Request& req,
                                                                     httplib::Response& res) {
        std::string endpoint = req.matches[1];
        std::unique_lock<std::mutex> lock(mutex_);
        received_.push_back({endpoint, req.body});
        // The reference outlives the waits below, which release the mutex, because std::map never
        // moves its elements on insertion.
        Script& s = scripts_[endpoint];
        // Two overlapping requests take active to 1 and then 2, so maxActive stays 2 after both
        // finish.
        s.maxActive = std::max(s.maxActive, ++s.active);
        if (s.stall) {
            released_.wait_for(lock, std::chrono::seconds(30), [this] { return stopping_; });
        } else if (s.delayMs > 0) {
            released_.wait_for(lock, std::chrono::milliseconds(s.delayMs),
                               [this] { return stopping_; });
        }
        --s.active;
        // Read after the wait, so a reply scripted while this request was held is the one it gets.
        res.status = s.status;
        res.set_content(s.body, "application/json");
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        return;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    for (int i = 0; i < 5000 && !server_->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

ScriptedServer::~ScriptedServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so that a handler about to wait cannot miss the wake-up; held
        // handlers must return before the join can finish.
        stopping_ = true;
    }
    released_.notify_all();
    if (server_) {
        server_->stop();
    }
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ScriptedServer::reply(const std::string& endpoint, int status, const std::string& body) {
    std::lock_guard<std::mutex> lock(mutex_);
    scripts_[endpoint].status = status;
    scripts_[endpoint].body = body;
    // Any delay set earlier stays in force.
    scripts_[endpoint].stall = false;
}

void ScriptedServer::stall(const std::string& endpoint) {
    std::lock_guard<std::mutex> lock(mutex_);
    scripts_[endpoint].stall = true;
}

void ScriptedServer::delay(const std::string& endpoint, int milliseconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    scripts_[endpoint].delayMs = milliseconds;
}

std::vector<ScriptedServer::Received> ScriptedServer::received() {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

std::vector<std::string> ScriptedServer::endpoints() {
    std::vector<std::string> out;
    for (const Received& r : received()) {
        out.push_back(r.endpoint);
    }
    return out;
}

int ScriptedServer::maxConcurrent(const std::string& endpoint) {
    std::lock_guard<std::mutex> lock(mutex_);
    return scripts_[endpoint].maxActive;
}
