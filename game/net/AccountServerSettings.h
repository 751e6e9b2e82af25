#pragma once

#include <string>

// Where the account service lives and how far to trust it. The base address comes from the
// host's command line, else from "server.conf" in the writable directory:
//
//     server = https://accounts.example.org:8443
//     ca = /path/to/private-ca.pem
//
// Only https:// addresses are used: the login form carries the password. Certificates are always
// verified; "ca" only chooses which authority to trust instead of the system's.
class AccountServerSettings {
public:
    static constexpr int kDefaultTimeoutSeconds = 10;
    static constexpr const char* kFileName = "server.conf";

    static AccountServerSettings& getInstance();

    // Flags given to the host; an empty value means "not given". They win over the file.
    void setCommandLine(const std::string& server, const std::string& caFile);

    // Base address without a trailing "/", or "" when none is configured or the setting is not a
    // usable https:// address.
    const std::string& getBaseAddress();
    // CA bundle to trust, or "" for the system's.
    const std::string& getCaFile();
    int getConnectTimeout() const { return connectTimeout_; }
    int getReadTimeout() const { return readTimeout_; }

    // Tests only: shorter time-outs, so a stalling server does not cost ten seconds.
    void setTimeoutsForTesting(int connectSeconds, int readSeconds);
    // Tests only: forgets flags, file contents and time-outs; the file is read again on next use.
    void resetForTesting();

    // The address as it will be used, or "" when `text` is not an https:// URL with a host (and no
    // query, fragment, blanks or control characters).
    static std::string normaliseBaseAddress(const std::string& text);

private:
    AccountServerSettings() = default;
    void loadOnce();
    void readFile(const std::string& path);

    bool loaded_ = false;
    std::string flagServer_;
    std::string flagCa_;
    std::string fileServer_;
    std::string fileCa_;
    std::string baseAddress_;
    std::string caFile_;
    int connectTimeout_ = kDefaultTimeoutSeconds;
    int readTimeout_ = kDefaultTimeoutSeconds;
};
