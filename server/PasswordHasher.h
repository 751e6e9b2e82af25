#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace accountd {

// Argon2id password hashes (libsodium). A successful verification is remembered in memory as a
// keyed hash under a per-process random key, so an upload from a player who just logged in does not
// pay the full Argon2 cost again; nothing reversible is ever kept.
class PasswordHasher {
public:
    enum class Cost { Min, Interactive, Moderate };

    explicit PasswordHasher(Cost cost);

    // Empty on failure (out of memory).
    std::string hash(const std::string& password) const;
    bool verify(const std::string& account, const std::string& storedHash,
                const std::string& password);
    // Whether this password was the last one verified for the account against this hash; costs a
    // keyed hash, never the Argon2 work.
    bool remembered(const std::string& account, const std::string& storedHash,
                    const std::string& password);

    static bool parseCost(const std::string& text, Cost& out);

private:
    using Tag = std::array<uint8_t, 32>;
    Tag tagFor(const std::string& storedHash, const std::string& password) const;

    unsigned long long opsLimit_;
    size_t memLimit_;
    std::array<uint8_t, 32> key_{};
    std::mutex mutex_;
    std::unordered_map<std::string, Tag> verified_;
};

}  // namespace accountd
