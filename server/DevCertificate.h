#pragma once

#include <string>

namespace accountd {

// A self-signed certificate for local use (names localhost, 127.0.0.1 and ::1), made once and kept
// in `dir` as dev-cert.pem and dev-key.pem (the key readable only by its owner).
bool ensureDevCertificate(const std::string& dir, std::string& certPath, std::string& keyPath,
                          std::string& error);

}  // namespace accountd
