/*
 * Hashes passwords with Argon2id and remembers, per account, a keyed tag of the last password that
 * verified. verify() tries the tag first, falls back to Argon2 on a miss and stores a new tag on
 * success. The mutex covers only the map, so threads hash in parallel; the key and cost limits are
 * fixed by the constructor and read without it.
 */
#include "PasswordHasher.h"

#include <sodium.h>

#include <stdexcept>

namespace accountd {

namespace {
constexpr size_t kMaxRemembered = 100000;
}

PasswordHasher::PasswordHasher(Cost cost) {
    // A negative result is the only failure: 1 means the library was already initialised, as with
    // a second hasher.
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
    randombytes_buf(key_.data(), key_.size());
}

bool PasswordHasher::parseCost(const std::string& text, Cost& out) {
    if (text == "min") {
        out = Cost::Min;
    } else if (text == "interactive") {
        out = Cost::Interactive;
    } else if (text == "moderate") {
        out = Cost::Moderate;
    } else {
        // out keeps its earlier value when the text is not recognised.
        return false;
    }
    return true;
}

std::string PasswordHasher::hash(const std::string& password) const {
    char out[crypto_pwhash_STRBYTES];
    // The text written carries its own salt and cost settings and ends in a NUL. The same password
    // therefore hashes differently each time, and hashes made at another cost still verify.
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), opsLimit_, memLimit_,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return {};
    }
    return out;
}

PasswordHasher::Tag PasswordHasher::tagFor(const std::string& storedHash,
                                           const std::string& password) const {
    Tag tag;
    crypto_generichash_state state;
    crypto_generichash_init(&state, key_.data(), key_.size(), tag.size());
    // Without the separator, "ab" with "c" and "a" with "bc" would feed the same bytes and share a
    // tag.
    crypto_generichash_update(&state, reinterpret_cast<const uint8_t*>(storedHash.data()),
                              storedHash.size() + 1);  // the NUL separates the two parts
    crypto_generichash_update(&state, reinterpret_cast<const uint8_t*>(password.data()),
                              password.size());
    crypto_generichash_final(&state, tag.data(), tag.size());
    return tag;
}

bool PasswordHasher::remembered(const std::string& account, const std::string& storedHash,
                                const std::string& password) {
    // The stored hash is part of the tag, so once an account's hash changes, its remembered entry
    // no longer matches.
    Tag tag = tagFor(storedHash, password);
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = verified_.find(account);
    // Compares in constant time, so timing does not show how many bytes agree.
    return it != verified_.end() && sodium_memcmp(it->second.data(), tag.data(), tag.size()) == 0;
}

bool PasswordHasher::verify(const std::string& account, const std::string& storedHash,
                            const std::string& password) {
    if (remembered(account, storedHash, password)) {
        return true;
    }
    Tag tag = tagFor(storedHash, password);
    // Failures are not remembered: a wrong password costs the full Argon2 work on every try.
    if (crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) != 0) {
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Bounds memory by forgetting everyone at once. The price is one full verification per account
    // at its next check.
    if (verified_.size() >= kMaxRemembered) {
        verified_.clear();
    }
    verified_[account] = tag;
    return true;
}

}  // namespace accountd
