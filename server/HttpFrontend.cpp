#include "HttpFrontend.h"

#include <httplib.h>

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "AccountService.h"

namespace accountd {

namespace {
constexpr const char* kPrefix = "/public/index/Usercontroller/";
}

HttpFrontend::HttpFrontend(AccountService& service, const std::string& certPath,
                           const std::string& keyPath, int threads)
    : service_(service),
      server_(std::make_unique<httplib::SSLServer>(certPath.c_str(), keyPath.c_str())) {
    server_->new_task_queue = [threads] {
        return new httplib::ThreadPool(static_cast<size_t>(threads));
    };
    server_->set_payload_max_length(kMaxBody);
    server_->set_read_timeout(10, 0);
    server_->set_write_timeout(10, 0);
    server_->set_keep_alive_max_count(1000);
    // Headers and body leave in separate writes; without this the body waits for the peer's
    // delayed acknowledgement, about 40 ms on every reply.
    server_->set_tcp_nodelay(true);
    server_->Post(std::string(kPrefix) + "([A-Za-z]+)", [this](const httplib::Request& req,
                                                               httplib::Response& res) {
        AccountService::Reply reply = service_.handle(req.matches[1], req.body, req.remote_addr);
        res.status = reply.status;
        res.set_content(reply.json, "application/json");
    });
    server_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) {
            res.set_content("{\"code\":1003}", "application/json");
        }
    });
}

HttpFrontend::~HttpFrontend() = default;

bool HttpFrontend::valid() const {
    return server_->is_valid();
}

bool HttpFrontend::isRunning() const {
    return server_->is_running();
}

int HttpFrontend::bind(const std::string& address, int port) {
    if (port == 0) {
        return server_->bind_to_any_port(address.c_str());
    }
    return server_->bind_to_port(address.c_str(), port) ? port : -1;
}

bool HttpFrontend::serve() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopRequested_) {
            return false;
        }
        serving_ = true;
    }
    return server_->listen_after_bind();
}

void HttpFrontend::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopRequested_ = true;
        if (!serving_) {
            return;  // serve() will not start
        }
    }
    // A stop that arrives before the listening loop is up would be lost: wait for it.
    while (!server_->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    server_->stop();
}

}  // namespace accountd
