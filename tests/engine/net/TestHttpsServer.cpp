/*
 * Runs a small HTTPS server on a background thread and answers a fixed set of test routes. The
 * constructor binds first and listens second, so the port is known by the time it returns. The
 * slow routes poll a shared stop flag, which lets the destructor finish without waiting out their
 * delays.
 */
#include "TestHttpsServer.h"

#include <chrono>

TestHttpsServer::TestHttpsServer(const std::string& certFile, const std::string& keyFile)
    : server_(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())) {
    // A certificate or key that cannot be used leaves port_ at -1, so ok() is false and no thread
    // is started.
    if (!server_->is_valid()) {
        return;
    }
    addRoutes();
    // Room for every concurrent test connection, each closed after its answer (an idle
    // keep-alive connection would hold a worker), and bodies of any test size.
    server_->new_task_queue = [] { return new httplib::ThreadPool(64); };
    server_->set_keep_alive_max_count(1);
    server_->set_payload_max_length(size_t(64) << 20);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ > 0) {
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // Waits up to about 5 s for the listening loop to start, so that the first request or a
        // quick stop() does not come ahead of it.
        for (int i = 0; i < 5000 && !server_->is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

TestHttpsServer::~TestHttpsServer() {
    // Set before stop() so that handlers still sleeping in /stall or /trickle leave their loops;
    // the join would otherwise wait for them.
    stopping_ = true;
    server_->stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

std::string TestHttpsServer::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

void TestHttpsServer::addRoutes() {
    server_->Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.body, "application/octet-stream");
    });
    server_->Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.status = std::stoi(req.matches[1]);
        res.set_content("status " + std::string(req.matches[1]), "text/plain");
    });
    server_->Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("X-Test"), "text/plain");
    });
    // Eight bytes, one every 300 ms: slow, but never silent for a whole second.
    server_->Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider(
            "text/plain", [this](size_t sent, httplib::DataSink& sink) {
                // `sent` is the number of bytes already written, one per call, so the ninth call
                // ends the reply.
                if (sent >= 8 || stopping_) {
                    sink.done();
                    return true;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                return sink.write("x", 1);
            });
    });
    server_->Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
        // The stall length is read once per request; changing stallSeconds later affects only new
        // requests.
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(stallSeconds.load());
        while (!stopping_ && std::chrono::steady_clock::now() < end) {
            // Short naps keep the reaction to shutdown within about 20 ms.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        res.set_content("late", "text/plain");
    });
}
