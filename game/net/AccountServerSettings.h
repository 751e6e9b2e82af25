#pragma once

#include <string>

// Where the account service lives and how far to trust it. The base address comes from the
// host's command line, else from "server.conf" in the writable directory:
//
//     server = https://accounts.example.org:8443
//     ca = /path/to/private-ca.pem
//
// Only https:// addresses are used: the login form carries the password. Certificates are always
// verified; "ca" only chooses which authority to trust instead of the system's. The account
// client owns the settings it sends with (DengLuHelper::getServerSettings).
class AccountServerSettings {
public:
    static constexpr int kDefaultTimeoutSeconds = 10;
    static constexpr const char* kFileName = "server.conf";

    // The connect and read time-outs of every request, in seconds.
    explicit AccountServerSettings(int connectTimeout = kDefaultTimeoutSeconds,
                                   int readTimeout = kDefaultTimeoutSeconds)
        : connectTimeout_(connectTimeout), readTimeout_(readTimeout) {}

    // Flags given to the host; an empty value means "not given". They win over the file.
    void setCommandLine(const std::string& server, const std::string& caFile);

    // Base address without a trailing "/", or "" when none is configured or the setting is not a
    // usable https:// address.
    const std::string& getBaseAddress();
    // CA bundle to trust, or "" for the system's.
    const std::string& getCaFile();
    int getConnectTimeout() const { return connectTimeout_; }
    int getReadTimeout() const { return readTimeout_; }

    // The address as it will be used, or "" when `text` is not an https:// URL with a host (and no
    // query, fragment, blanks or control characters).
    static std::string normaliseBaseAddress(const std::string& text);

private:
    void loadOnce();
    void readFile(const std::string& path);

    bool loaded_ = false;
    std::string flagServer_;
    std::string flagCa_;
    std::string fileServer_;
    std::string fileCa_;
    std::string baseAddress_;
    std::string caFile_;
    int connectTimeout_;
    int readTimeout_;
};
