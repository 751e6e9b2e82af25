/*
 * Checks line breaking, line widths, alignment and UTF-8 conversion without a font or GL context.
 * Stub metrics advance every character by 10, so a width of 30 holds three of them and the
 * expected breaks can be counted by hand. The break cases go through decoding, layout and encoding
 * in turn.
 */
#include <gtest/gtest.h>

#include "scene/TextLayout.h"

using namespace ax;

namespace {

// Every character advances 10; 'W' is wider than its advance (ink to 14).
TextLayout::Metrics fixedMetrics(uint32_t cp) {
    return {10, cp == 'W' ? 14.0f : 10.0f};
}
float noKerning(uint32_t, uint32_t) {
    return 0;
}

std::vector<std::string> lines(const std::string& text, float width) {
    std::vector<std::string> out;
    for (const auto& line :
         TextLayout::layout(TextLayout::decodeUtf8(text), width, fixedMetrics, noKerning)) {
        std::u32string s;
        for (const auto& g : line.glyphs) {
            s.push_back(char32_t(g.codepoint));
        }
        out.push_back(TextLayout::encodeUtf8(s));
    }
    return out;
}

using Lines = std::vector<std::string>;

TEST(TextLayoutTest, BreaksLines) {
    struct Case {
        const char* text;
        float width;
        Lines expected;
    };
    // A width of 0 means no limit. In "aaW" the W starts at 20 and its advance ends at exactly 30,
    // but its ink reaches 34, so it wraps. Empty text still gives one empty line.
    const Case cases[] = {
        {"hello world", 0, {"hello world"}},
        {"hello world", 80, {"hello ", "world"}},
        {"a b c d", 30, {"a b ", "c d"}},
        {"one\ntwo", 0, {"one", "two"}},
        {"one\n\ntwo", 0, {"one", "", "two"}},
        {"trailing\n", 0, {"trailing", ""}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},  // a word longer than the line is cut
        {"ab   cd", 30, {"ab   ", "cd"}},            // spaces may hang past the edge
        {"中文字体测试", 30, {"中文字", "体测试"}},  // CJK breaks between characters
        {"ok 中文", 40, {"ok 中", "文"}},
        {"aaW", 30, {"aa", "W"}},  // ink beyond the advance counts
        {"", 100, {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lines(c.text, c.width), c.expected) << c.text << " @ " << c.width;
    }
}

TEST(TextLayoutTest, LineWidthsIgnoreTrailingSpacesAndUseKerning) {
    auto kern = [](uint32_t a, uint32_t b) { return a == 'A' && b == 'V' ? -4.0f : 0.0f; };
    auto result = TextLayout::layout(U"AV  ", 0, fixedMetrics, kern);
    ASSERT_EQ(result.size(), 1u);
    // V starts at 10 - 4 = 6 and ends at 16; the two trailing spaces add nothing to the width.
    EXPECT_FLOAT_EQ(result[0].glyphs[1].penX, 6);
    EXPECT_FLOAT_EQ(result[0].width, 16);
    // (100 - 16) / 2 = 42 centred, and 100 - 16 = 84 on the right.
    EXPECT_FLOAT_EQ(TextLayout::alignX(TextHAlignment::CENTER, 16, 100), 42);
    EXPECT_FLOAT_EQ(TextLayout::alignX(TextHAlignment::RIGHT, 16, 100), 84);
    EXPECT_FLOAT_EQ(TextLayout::alignX(TextHAlignment::LEFT, 16, 100), 0);
}

TEST(TextLayoutTest, DecodesUtf8AndReplacesInvalidSequences) {
    // One character each of one, two, three and four bytes.
    EXPECT_EQ(TextLayout::decodeUtf8("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"),
              std::u32string(U"a\u00E9\u4E2D\U0001F600"));
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    // Each bad byte becomes its own U+FFFD and decoding resumes at the next byte, so E4 B8 gives
    // two marks, and the bracket after C3 survives.
    const Case bad[] = {
        {"\xE4\xB8", U"\uFFFD\uFFFD"},            // truncated at the end
        {"\xC3(", U"\uFFFD("},                    // continuation missing
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
        {"\xFF", U"\uFFFD"},
        {"\x80x", U"\uFFFDx"},
    };
    for (const Case& c : bad) {
        EXPECT_EQ(TextLayout::decodeUtf8(c.bytes), c.expected);
    }
    EXPECT_EQ(TextLayout::encodeUtf8(U"a\u00E9\u4E2D\U0001F600"),
              "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
}

}  // namespace
