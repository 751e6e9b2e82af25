#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace accountd {

// A token bucket per client address: `perMinute` attempts a minute on average, bursts up to the
// same number. Zero disables the limit.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit RateLimiter(int perMinute) : perMinute_(perMinute) {}

    bool allow(const std::string& address) { return allow(address, Clock::now()); }
    bool allow(const std::string& address, Clock::time_point now);

private:
    struct Bucket {
        double tokens;
        Clock::time_point last;
    };
    void forgetIdle(Clock::time_point now);

    int perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace accountd
