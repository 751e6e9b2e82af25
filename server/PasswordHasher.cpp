/*
 * Wraps libsodium for slow password hashing and for the cheap tag that stands in for it on later
 * logins. A stored hash comes from hash() and is checked by verify(); once a password has passed,
 * rememberTag() binds it to that hash under key_, and sameTag() compares the result with the
 * stored tag.
 */
#include "PasswordHasher.h"

#include <sodium.h>

#include <stdexcept>

namespace accountd {

// The delegated constructor runs sodium_init first, so the random key is drawn from an initialised
// library.
PasswordHasher::PasswordHasher(Cost cost) : PasswordHasher(cost, Key{}) {
    randombytes_buf(key_.data(), key_.size());
}

PasswordHasher::PasswordHasher(Cost cost, const Key& key) : key_(key) {
    // A second call returns 1, not an error, so several hashers can be constructed.
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium failed to initialise");
    }
    switch (cost) {
        case Cost::Min:
            opsLimit_ = crypto_pwhash_OPSLIMIT_MIN;
            memLimit_ = crypto_pwhash_MEMLIMIT_MIN;
            break;
        case Cost::Interactive:
            opsLimit_ = crypto_pwhash_OPSLIMIT_INTERACTIVE;
            memLimit_ = crypto_pwhash_MEMLIMIT_INTERACTIVE;
            break;
        case Cost::Moderate:
            opsLimit_ = crypto_pwhash_OPSLIMIT_MODERATE;
            memLimit_ = crypto_pwhash_MEMLIMIT_MODERATE;
            break;
    }
}

// Matches exact lower-case names and leaves `out` untouched when it returns false.
bool PasswordHasher::parseCost(const std::string& text, Cost& out) {
    if (text == "min") {
        out = Cost::Min;
    } else if (text == "interactive") {
        out = Cost::Interactive;
    } else if (text == "moderate") {
        out = Cost::Moderate;
    } else {
        return false;
    }
    return true;
}

std::string PasswordHasher::hash(const std::string& password) const {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), opsLimit_, memLimit_,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return {};
    }
    return out;
}

std::string PasswordHasher::rememberTag(const std::string& storedHash,
                                        const std::string& password) const {
    std::array<uint8_t, 32> tag;
    crypto_generichash_state state;
    crypto_generichash_init(&state, key_.data(), key_.size(), tag.size());
    // With the separator, "ab" + "c" and "a" + "bc" give different tags.
    crypto_generichash_update(&state, reinterpret_cast<const uint8_t*>(storedHash.data()),
                              storedHash.size() + 1);  // the NUL separates the two parts
    crypto_generichash_update(&state, reinterpret_cast<const uint8_t*>(password.data()),
                              password.size());
    crypto_generichash_final(&state, tag.data(), tag.size());
    char hex[2 * 32 + 1];
    sodium_bin2hex(hex, sizeof hex, tag.data(), tag.size());
    return hex;
}

bool PasswordHasher::sameTag(const std::string& a, const std::string& b) {
    // sodium_memcmp needs equal lengths, and refusing empty tags keeps an account with nothing
    // remembered from matching.
    return a.size() == b.size() && !a.empty() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool PasswordHasher::verify(const std::string& storedHash, const std::string& password) const {
    // The stored string carries its own salt and cost, so hashes made under another Cost still
    // verify.
    return crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace accountd
