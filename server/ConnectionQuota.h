#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace accountd {

// Open connections counted per client address and in total, so that one address cannot take every
// socket the process may have. A connection holds a Token for as long as it is open.
class ConnectionQuota {
public:
    class Token {
    public:
        Token(Token&& other) noexcept;
        Token& operator=(Token&& other) noexcept;
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;
        ~Token();

    private:
        friend class ConnectionQuota;
        Token(ConnectionQuota* quota, std::string address)
            : quota_(quota), address_(std::move(address)) {}

        ConnectionQuota* quota_;
        std::string address_;
    };

    ConnectionQuota(int perAddress, int total) : perAddress_(perAddress), total_(total) {}

    // Nothing when the address, or the process, already has as many connections as allowed.
    std::optional<Token> acquire(const std::string& address);
    int openFrom(const std::string& address);

private:
    void release(const std::string& address);

    const int perAddress_;
    const int total_;
    std::mutex mutex_;
    int open_ = 0;
    std::unordered_map<std::string, int> byAddress_;
};

}  // namespace accountd
