/*
 * Pins down how the JSON reader turns loosely typed values into ints, floats, bools and strings,
 * and when it gives the caller's fallback instead. The first test puts each table value into a
 * small object and reads it back through the number and bool readers, so a row shows where they
 * differ. The second covers members that are missing, null or of the wrong type. The last parses
 * whole texts under both syntaxes and probes the nesting limit from both sides.
 */
#include "base/JsonRead.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace {

using ax::JsonRead;
using Text = JsonRead::Text;

// One value under "v", read every way the reader offers.
TEST(JsonReadTest, EachValueReadsByTheRules) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* v;
        // Without a text mode a string takes the fallback. LeadingDigits gives 12 for "12abc" and
        // 0 when no digits lead, while WholeNumber refuses both but still cuts "1.5" to 1. Numbers
        // outside int saturate, so 1e20 gives INT_MAX.
        int exact, leading, whole;  // intOf with fallback -1 and each kind of text
        // Only finite reads numeric strings. It also refuses huge magnitudes: 1e35 fits a float
        // yet gives -1, and -1e39, which floatOf returns as -inf, does too.
        float floatOf, finite;      // fallback -1
        // Out-of-range numbers go to the nearer bound, so -5.7 gives 0 and 1e20 gives 100, but
        // 1e35 takes the fallback 7, just as finite refuses it.
        int clamped;                // fallback 7, within 0..100
        // Among strings, the empty one, "false" and "0" read as false.
        bool boolean;               // fallback true
    } cases[] = {
        {"5", 5, 5, 5, 5, 5, 5, true},
        {"5.7", 5, 5, 5, 5.7f, 5.7f, 5, true},
        {"-5.7", -5, -5, -5, -5.7f, -5.7f, 0, true},
        {"0", 0, 0, 0, 0, 0, 0, false},
        {"\"12abc\"", -1, 12, -1, -1, -1, 7, true},
        {"\" 42\"", -1, 42, 42, -1, 42, 42, true},
        {"\"1.5\"", -1, 1, 1, -1, 1.5f, 1, true},
        {"\"x7\"", -1, 0, -1, -1, -1, 7, true},
        {"\"NaN\"", -1, 0, -1, -1, -1, 7, true},
        {"\"\"", -1, 0, -1, -1, -1, 7, false},
        {"\"false\"", -1, 0, -1, -1, -1, 7, false},
        {"\"0\"", -1, 0, 0, -1, 0, 0, false},
        {"null", -1, -1, -1, -1, -1, 7, true},
        {"true", -1, -1, -1, -1, -1, 7, true},
        {"false", -1, -1, -1, -1, -1, 7, false},
        {"[1]", -1, -1, -1, -1, -1, 7, true},
        {"1e20", INT_MAX, INT_MAX, INT_MAX, 1e20f, 1e20f, 100, true},
        {"-3e9", INT_MIN, INT_MIN, INT_MIN, -3e9f, -3e9f, 0, true},
        {"9999999999", INT_MAX, INT_MAX, INT_MAX, 9999999999.0f, 9999999999.0f, 100, true},
        {"1e35", INT_MAX, INT_MAX, INT_MAX, 1e35f, -1, 7, true},
        {"-1e39", INT_MIN, INT_MIN, INT_MIN, -inf, -1, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        rapidjson::Document doc;
        // The value is pasted in as raw JSON, which is why string rows carry their own escaped
        // quotes.
        ASSERT_TRUE(JsonRead::parse(doc, std::string(R"({"v":)") + c.v + "}"));
        EXPECT_EQ(JsonRead::intOf(doc, "v", -1), c.exact);
        EXPECT_EQ(JsonRead::intOf(doc, "v", -1, Text::LeadingDigits), c.leading);
        EXPECT_EQ(JsonRead::intOf(doc, "v", -1, Text::WholeNumber), c.whole);
        EXPECT_EQ(JsonRead::floatOf(doc, "v", -1), c.floatOf);
        EXPECT_EQ(JsonRead::finiteFloat(JsonRead::member(doc, "v"), -1), c.finite);
        EXPECT_EQ(JsonRead::clampedInt(JsonRead::member(doc, "v"), 7, 0, 100), c.clamped);
        EXPECT_EQ(JsonRead::boolOf(doc, "v", true), c.boolean);
    }
}

// An absent member and a wrong type take the fallback; null is present for member and has, but
// not for given, and takes the fallback in every typed read.
TEST(JsonReadTest, AbsentNullAndWrongTypes) {
    rapidjson::Document doc;
    ASSERT_TRUE(JsonRead::parse(doc, R"({"n": null, "s": "t", "a": [], "o": {}})"));
    EXPECT_TRUE(JsonRead::has(doc, "n"));
    EXPECT_EQ(JsonRead::given(doc, "n"), nullptr);
    EXPECT_FALSE(JsonRead::has(doc, "missing"));
    EXPECT_EQ(JsonRead::stringOf(doc, "s"), "t");
    for (const char* key : {"n", "a", "o", "missing"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(JsonRead::stringOf(doc, key, "fallback"), "fallback");
        // LeadingDigits turns a digitless string into 0, but these are no strings, so 3 must come
        // back.
        EXPECT_EQ(JsonRead::intOf(doc, key, 3, Text::LeadingDigits), 3);
        EXPECT_EQ(JsonRead::floatOf(doc, key, 2.5f), 2.5f);
    }
    EXPECT_NE(JsonRead::array(doc, "a"), nullptr);
    EXPECT_EQ(JsonRead::array(doc, "o"), nullptr);
    EXPECT_NE(JsonRead::object(doc, "o"), nullptr);
    EXPECT_EQ(JsonRead::object(doc, "n"), nullptr);
    // RapidJSON's own member lookup asserts on a non-object, so member has to check the type
    // first.
    rapidjson::Value notAnObject(5);
    EXPECT_EQ(JsonRead::member(notAnObject, "v"), nullptr);
}

// Plain JSON unless told otherwise; nesting deeper than any file needs is refused either way.
TEST(JsonReadTest, SyntaxAndDepth) {
    struct Case {
        std::string text;
        // Tolerant also accepts trailing text, comments and trailing commas, but not an unclosed
        // array or empty text. Brackets inside a string don't count towards the depth.
        bool strict, tolerant;
    } cases[] = {
        {"[1]", true, true},
        {"[1] x", false, true},
        {"/*c*/[1,]", false, true},
        {"\xEF\xBB\xBF[1]", true, true},
        {"[1", false, false},
        {"", false, false},
        {std::string(JsonRead::kMaxDepth, '[') + std::string(JsonRead::kMaxDepth, ']'), true, true},
        {std::string(JsonRead::kMaxDepth + 1, '[') + std::string(JsonRead::kMaxDepth + 1, ']'),
         false, false},
        {"[\"" + std::string(JsonRead::kMaxDepth + 1, '[') + "\"]", true, true},
        {R"(["\"[[[["])", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        rapidjson::Document doc;
        EXPECT_EQ(JsonRead::parse(doc, c.text), c.strict);
        // Reuses the document, so a parse must also work after a refused one, as with "[1] x".
        EXPECT_EQ(JsonRead::parse(doc, c.text, JsonRead::Syntax::Tolerant), c.tolerant);
    }
}

}  // namespace
