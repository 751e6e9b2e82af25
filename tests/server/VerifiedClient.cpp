/*
 * Gives up connecting after 5 seconds and a stalled read after 10, and sends small requests
 * without Nagle's delay.
 */
#include "VerifiedClient.h"

std::unique_ptr<httplib::SSLClient> verifiedClient(int port, const std::string& caPath) {
    auto c = std::make_unique<httplib::SSLClient>("127.0.0.1", port);
    c->set_ca_cert_path(caPath.c_str());
    c->enable_server_certificate_verification(true);
    c->set_keep_alive(true);
    c->set_tcp_nodelay(true);
    c->set_connection_timeout(5);
    c->set_read_timeout(10);
    return c;
}
