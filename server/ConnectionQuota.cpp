/*
 * Limits open connections per address and in total. acquire raises both counts under the mutex and
 * returns a Token, whose destruction lowers them again through release. Moving a Token clears the
 * source's quota_, so each place is given back exactly once. The quota must outlive its tokens.
 */
#include "ConnectionQuota.h"

namespace accountd {

ConnectionQuota::Token::Token(Token&& other) noexcept
    : quota_(other.quota_), address_(std::move(other.address_)) {
    other.quota_ = nullptr;
}

ConnectionQuota::Token& ConnectionQuota::Token::operator=(Token&& other) noexcept {
    if (this != &other) {
        if (quota_) {
            // The place held so far is given back before the other token's place is taken over.
            quota_->release(address_);
        }
        quota_ = other.quota_;
        address_ = std::move(other.address_);
        other.quota_ = nullptr;
    }
    return *this;
}

ConnectionQuota::Token::~Token() {
    if (quota_) {
        quota_->release(address_);
    }
}

std::optional<ConnectionQuota::Token> ConnectionQuota::acquire(const std::string& address) {
    std::lock_guard<std::mutex> lock(mutex_);
    int& mine = byAddress_[address];
    if (open_ >= total_ || mine >= perAddress_) {
        // The lookup above inserts a zero entry for a new address; a refusal must drop it again or
        // the map would grow with every refused address.
        if (mine == 0) {
            byAddress_.erase(address);
        }
        return std::nullopt;
    }
    ++mine;
    ++open_;
    return Token(this, address);
}

int ConnectionQuota::openFrom(const std::string& address) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = byAddress_.find(address);
    return it == byAddress_.end() ? 0 : it->second;
}

void ConnectionQuota::release(const std::string& address) {
    std::lock_guard<std::mutex> lock(mutex_);
    --open_;
    auto it = byAddress_.find(address);
    if (it != byAddress_.end() && --it->second <= 0) {
        byAddress_.erase(it);  // the map holds only addresses with open connections
    }
}

}  // namespace accountd
