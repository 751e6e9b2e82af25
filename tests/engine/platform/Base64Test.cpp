/*
 * Checks Base64 encoding and decoding against fixed pairs, a round trip of all byte values,
 * loosely formatted text and malformed text, comparing decoded bytes through one small helper.
 */
#include "platform/Base64.h"

#include <gtest/gtest.h>

using ax::Base64;

namespace {

std::vector<uint8_t> bytes(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

TEST(Base64Test, KnownVectorsBothWays) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, coded] : cases) {
        std::string p = plain;
        EXPECT_EQ(Base64::encode(reinterpret_cast<const uint8_t*>(p.data()), p.size()), coded);
        std::vector<uint8_t> out;
        ASSERT_TRUE(Base64::decode(coded, out)) << coded;
        EXPECT_EQ(out, bytes(p)) << coded;
    }
}

// 256 bytes are 85 groups of three and one left over, so the round trip also passes through a
// padded last group.
TEST(Base64Test, AllByteValuesRoundTrip) {
    std::vector<uint8_t> all;
    for (int i = 0; i < 256; ++i) {
        all.push_back(uint8_t(i));
    }
    std::vector<uint8_t> out;
    ASSERT_TRUE(Base64::decode(Base64::encode(all.data(), all.size()), out));
    EXPECT_EQ(out, all);
}

TEST(Base64Test, AcceptsWrappedAndUnpaddedText) {
    std::vector<uint8_t> out;
    ASSERT_TRUE(Base64::decode("\n\tZm9v\n  YmFy\r\n", out));
    EXPECT_EQ(out, bytes("foobar"));
    // The vector still holds "foobar" from the first call, so decoding must replace its content
    // and not append.
    ASSERT_TRUE(Base64::decode("Zm8", out));
    EXPECT_EQ(out, bytes("fo"));
}

TEST(Base64Test, RejectsMalformedText) {
    for (const char* bad :
         {"Z", "Zm9vY", "Zg=", "Z===", "=Zg=", "Zm9v=", "Zg==Zg==", "Zm9v!", "Zg==x", "\xff\xfe"}) {
        // The vector starts with one byte so that finding it empty proves a failed decode clears
        // it.
        std::vector<uint8_t> out{1};
        EXPECT_FALSE(Base64::decode(bad, out)) << bad;
        EXPECT_TRUE(out.empty()) << bad;
    }
}

}  // namespace
