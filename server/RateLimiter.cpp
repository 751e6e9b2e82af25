/*
 * Each allow() call refills the address's bucket for the time since its last call, then spends one
 * token or refuses, all under one mutex so that two callers cannot spend the same token.
 */
#include "RateLimiter.h"

#include <algorithm>

namespace accountd {

namespace {
constexpr size_t kMaxTracked = 50000;
}

bool RateLimiter::allow(const std::string& address, Clock::time_point now) {
    if (perMinute_ <= 0) {
        return true;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (buckets_.size() >= kMaxTracked) {
        forgetIdle(now);
    }
    auto [it, inserted] = buckets_.try_emplace(address, Bucket{double(perMinute_), now});
    Bucket& b = it->second;
    if (!inserted) {
        double seconds = std::chrono::duration<double>(now - b.last).count();
        // At 30 a minute, 10 seconds add 5 tokens. The cap keeps a long pause from saving up more
        // than one minute's worth.
        b.tokens = std::min<double>(perMinute_, b.tokens + seconds * perMinute_ / 60.0);
        b.last = now;
    }
    if (b.tokens < 1) {
        return false;
    }
    b.tokens -= 1;
    return true;
}

void RateLimiter::forgetIdle(Clock::time_point now) {
    // A bucket untouched for a minute is full again: forgetting it changes nothing.
    std::erase_if(buckets_, [&](const auto& entry) {
        return now - entry.second.last > std::chrono::minutes(1);
    });
    // When too few were idle, dropping them all bounds memory but gives each address a full bucket
    // again.
    if (buckets_.size() >= kMaxTracked) {
        buckets_.clear();
    }
}

}  // namespace accountd
