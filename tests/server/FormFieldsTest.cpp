/*
 * Checks how form bodies are decoded, refused and encoded, and how passwords are hashed and
 * tagged. The form cases compare against fixed strings, while the password cases mostly compare
 * results with each other, because a salted hash has no fixed expected value. A remember tag is
 * made from a stored hash and the password, so those cases create the hash first.
 */
#include <gtest/gtest.h>

#include "FormFields.h"
#include "PasswordHasher.h"

using namespace accountd;

TEST(FormFields, DecodesAndRejects) {
    auto f = FormFields::parse("id=a%26b%3Dc&mima=p+q&nickname=%E9%98%BF&date=");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->get("id"), "a&b=c");
    EXPECT_EQ(f->get("mima"), "p q");
    EXPECT_EQ(f->get("nickname"), "阿");
    EXPECT_TRUE(f->has("date"));
    EXPECT_EQ(f->get("absent"), "");
    // Covers a name without '=', an empty name, a repeated name, escapes that are cut short or not
    // hexadecimal, and a trailing '&' that leaves an empty pair.
    for (const char* bad : {"a", "=v", "a=1&a=2", "a=%", "a=%2", "a=%g0", "a=1&"}) {
        EXPECT_FALSE(FormFields::parse(bad)) << bad;
    }
    EXPECT_TRUE(FormFields::parse("")) << "an empty body is an empty form";
    EXPECT_EQ(FormFields::encode("a b&c=d/阿"), "a%20b%26c%3Dd%2F%E9%98%BF");
}

TEST(PasswordHasher, StoresArgon2idAndVerifies) {
    PasswordHasher hasher(PasswordHasher::Cost::Min);
    std::string h = hasher.hash("hunter2");
    EXPECT_EQ(h.rfind("$argon2id$", 0), 0u) << h;
    EXPECT_EQ(h.find("hunter2"), std::string::npos);
    EXPECT_TRUE(hasher.verify(h, "hunter2"));
    EXPECT_FALSE(hasher.verify(h, "hunter3"));
    EXPECT_NE(hasher.hash("hunter2"), h) << "salted";
}

TEST(PasswordHasher, RememberTagsNeedTheKeyAndTheStoredHash) {
    PasswordHasher::Key key{};
    key[0] = 7;
    PasswordHasher one(PasswordHasher::Cost::Min, key), same(PasswordHasher::Cost::Min, key);
    PasswordHasher other(PasswordHasher::Cost::Min);
    // Two hashes of one password differ by their salt, so h2 stands for the same password stored
    // afresh.
    std::string h = one.hash("pw"), h2 = one.hash("pw");
    std::string tag = one.rememberTag(h, "pw");
    EXPECT_EQ(tag.size(), 64u);
    EXPECT_EQ(tag.find("pw"), std::string::npos);
    EXPECT_TRUE(PasswordHasher::sameTag(tag, same.rememberTag(h, "pw"))) << "same key file";
    EXPECT_FALSE(PasswordHasher::sameTag(tag, other.rememberTag(h, "pw"))) << "another key";
    EXPECT_FALSE(PasswordHasher::sameTag(tag, one.rememberTag(h, "pw2")));
    EXPECT_FALSE(PasswordHasher::sameTag(tag, one.rememberTag(h2, "pw"))) << "a new hash";
    EXPECT_FALSE(PasswordHasher::sameTag("", ""));
}
