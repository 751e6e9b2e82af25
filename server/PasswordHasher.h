#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace accountd {

// Argon2id password hashes (libsodium), and the tag by which a password its owner used
// successfully is recognised again without the Argon2 work: a keyed hash of the stored hash and
// the password under a secret key that never goes into the store. Processes that share a store
// share the key too (a key file), so any of them recognises the owner; without the key a tag
// read from the store tells nothing about the password.
class PasswordHasher {
public:
    enum class Cost { Min, Interactive, Moderate };
    using Key = std::array<uint8_t, 32>;

    // A random key: tags are recognised by this object only.
    explicit PasswordHasher(Cost cost);
    PasswordHasher(Cost cost, const Key& key);

    // Empty on failure (out of memory).
    std::string hash(const std::string& password) const;
    bool verify(const std::string& storedHash, const std::string& password) const;
    // 64 hex digits; changes whenever the stored hash does.
    std::string rememberTag(const std::string& storedHash, const std::string& password) const;
    // Compares in constant time.
    static bool sameTag(const std::string& a, const std::string& b);

    static bool parseCost(const std::string& text, Cost& out);

private:
    unsigned long long opsLimit_;
    size_t memLimit_;
    Key key_{};
};

}  // namespace accountd
