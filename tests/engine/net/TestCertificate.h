#pragma once

#include <string>

// A self-signed certificate and its key, written as PEM files for a test server; a client that
// trusts `certFile` accepts a server presenting it for `host`.
struct TestCertificate {
    std::string certFile;
    std::string keyFile;

    // Files go into `dir` (ending with '/') named after `name`. `host` goes into the subject
    // alternative name, as an IP address when it parses as one.
    static TestCertificate make(const std::string& dir, const std::string& name,
                                const std::string& host);
};
