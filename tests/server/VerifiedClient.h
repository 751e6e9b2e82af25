#pragma once

#include <httplib.h>

#include <memory>
#include <string>

// An HTTPS client to a service on loopback that checks the service's certificate against `caPath`
// and keeps its connection, with the time-outs the process tests wait by.
std::unique_ptr<httplib::SSLClient> verifiedClient(int port, const std::string& caPath);
