/*
 * Tests form parsing and encoding, the rate limiter and password hashing directly, with no server
 * running. Each test builds its own objects, so none depends on another's state or on the order
 * they run in.
 */
#include <gtest/gtest.h>

#include "FormFields.h"
#include "PasswordHasher.h"
#include "RateLimiter.h"

using namespace accountd;

TEST(FormFields, DecodesAndRejects) {
    // %26 and %3D must end up as data inside id, so the split at & and = has to come before
    // percent-decoding.
    auto f = FormFields::parse("id=a%26b%3Dc&mima=p+q&nickname=%E9%98%BF&date=");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->get("id"), "a&b=c");
    EXPECT_EQ(f->get("mima"), "p q");
    EXPECT_EQ(f->get("nickname"), "阿");
    EXPECT_TRUE(f->has("date"));
    EXPECT_EQ(f->get("absent"), "");
    for (const char* bad : {"a", "=v", "a=1&a=2", "a=%", "a=%2", "a=%g0", "a=1&"}) {
        EXPECT_FALSE(FormFields::parse(bad)) << bad;
    }
    EXPECT_TRUE(FormFields::parse("")) << "an empty body is an empty form";
    EXPECT_EQ(FormFields::encode("a b&c=d/阿"), "a%20b%26c%3Dd%2F%E9%98%BF");
}

TEST(RateLimiter, RefillsOverTime) {
    RateLimiter limiter(60);  // one a second
    auto t0 = RateLimiter::Clock::now();
    for (int i = 0; i < 60; ++i) {
        EXPECT_TRUE(limiter.allow("x", t0));
    }
    // Passing t0 by hand freezes the clock: 60 calls use up the allowance, and one second later
    // exactly one more call passes.
    EXPECT_FALSE(limiter.allow("x", t0));
    EXPECT_TRUE(limiter.allow("x", t0 + std::chrono::seconds(1)));
    EXPECT_FALSE(limiter.allow("x", t0 + std::chrono::seconds(1)));
    EXPECT_TRUE(RateLimiter(0).allow("anyone"));
}

TEST(PasswordHasher, StoresArgon2idAndVerifies) {
    PasswordHasher hasher(PasswordHasher::Cost::Min);
    std::string h = hasher.hash("hunter2");
    EXPECT_EQ(h.rfind("$argon2id$", 0), 0u) << h;
    EXPECT_EQ(h.find("hunter2"), std::string::npos);
    EXPECT_TRUE(hasher.verify("acc", h, "hunter2"));
    EXPECT_TRUE(hasher.verify("acc", h, "hunter2")) << "remembered";
    EXPECT_FALSE(hasher.verify("acc", h, "hunter3"));
    EXPECT_NE(hasher.hash("hunter2"), h) << "salted";
}
