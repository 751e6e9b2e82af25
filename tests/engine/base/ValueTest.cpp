/*
 * Exercises a variant value that converts leniently between types, compares by type and content,
 * and copies deeply. The conversion rules sit in one table: each row holds a Value with its
 * expected type and scalar results, and a single parameterized test runs them all. The other tests
 * cover what a table cannot show, such as the state after a move, and how mutable container access
 * turns null into a container but leaves a value of another type alone.
 */
#include "base/Value.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>

using ax::Value;
using ax::ValueMap;
using ax::ValueVector;

namespace {

// One table row: the input and what its conversions must give. It has no float column because the
// test narrows asDouble to get that expectation.
struct Conversion {
    const char* name;
    Value value;
    Value::Type type;
    int asInt;
    double asDouble;
    bool asBool;
    std::string asString;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Conversion& c, std::ostream* os) {
    *os << c.name;
}

class ValueConversionTest : public ::testing::TestWithParam<Conversion> {};

TEST_P(ValueConversionTest, ConvertsLeniently) {
    const Conversion& c = GetParam();
    EXPECT_EQ(c.value.getType(), c.type);
    EXPECT_EQ(c.value.asInt(), c.asInt);
    EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
    EXPECT_FLOAT_EQ(c.value.asFloat(), float(c.asDouble));
    EXPECT_EQ(c.value.asBool(), c.asBool);
    EXPECT_EQ(c.value.asString(), c.asString);
}

// Limits for saturation: a number outside the int range must clamp to one of these, so 1e20 gives
// kMax and -1e20 gives kMin. A plain cast of such a double would be undefined behaviour.
const int kMax = std::numeric_limits<int>::max();
const int kMin = std::numeric_limits<int>::min();

// Fractions truncate toward zero (-1.7 gives -1), and strings are parsed for a leading number
// ("30px" gives 30). The truth of a string is separate from its number: "abc" is 0 yet true, while
// "no", "FALSE", "0" and "0.0" are false. A float prints its own short text, "0.1", not the digits
// it gains when widened to double. Row names become part of the test names, so they must be unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueConversionTest,
    ::testing::Values(
        Conversion{"null", Value(), Value::Type::NONE, 0, 0, false, ""},
        Conversion{"true", Value(true), Value::Type::BOOLEAN, 1, 1, true, "true"},
        Conversion{"false", Value(false), Value::Type::BOOLEAN, 0, 0, false, "false"},
        Conversion{"int", Value(42), Value::Type::INTEGER, 42, 42, true, "42"},
        Conversion{"negative", Value(-3), Value::Type::INTEGER, -3, -3, true, "-3"},
        Conversion{"zero", Value(0), Value::Type::INTEGER, 0, 0, false, "0"},
        Conversion{"double", Value(1.7), Value::Type::DOUBLE, 1, 1.7, true, "1.7"},
        Conversion{"negDouble", Value(-1.7), Value::Type::DOUBLE, -1, -1.7, true, "-1.7"},
        Conversion{"float", Value(2.5f), Value::Type::FLOAT, 2, 2.5, true, "2.5"},
        Conversion{"floatShortText", Value(0.1f), Value::Type::FLOAT, 0, double(0.1f), true, "0.1"},
        Conversion{"hugeDouble", Value(1e20), Value::Type::DOUBLE, kMax, 1e20, true, "1e+20"},
        Conversion{"hugeNegative", Value(-1e20), Value::Type::DOUBLE, kMin, -1e20, true, "-1e+20"},
        Conversion{"intString", Value("12"), Value::Type::STRING, 12, 12, true, "12"},
        Conversion{"paddedReal", Value(" 12.9 "), Value::Type::STRING, 12, 12.9, true, " 12.9 "},
        Conversion{"plusSign", Value("+7"), Value::Type::STRING, 7, 7, true, "+7"},
        Conversion{"exponent", Value("1e3"), Value::Type::STRING, 1000, 1000, true, "1e3"},
        Conversion{"trailingText", Value("30px"), Value::Type::STRING, 30, 30, true, "30px"},
        Conversion{"word", Value("abc"), Value::Type::STRING, 0, 0, true, "abc"},
        Conversion{"empty", Value(""), Value::Type::STRING, 0, 0, false, ""},
        Conversion{"falseWord", Value("FALSE"), Value::Type::STRING, 0, 0, false, "FALSE"},
        Conversion{"noWord", Value("no"), Value::Type::STRING, 0, 0, false, "no"},
        Conversion{"zeroString", Value("0"), Value::Type::STRING, 0, 0, false, "0"},
        Conversion{"zeroReal", Value("0.0"), Value::Type::STRING, 0, 0, false, "0.0"},
        Conversion{"trueWord", Value("true"), Value::Type::STRING, 0, 0, true, "true"},
        Conversion{"overflow", Value("99999999999"), Value::Type::STRING, kMax, 99999999999.0, true,
                   "99999999999"},
        Conversion{"underflow", Value("-99999999999"), Value::Type::STRING, kMin, -99999999999.0,
                   true, "-99999999999"},
        Conversion{"map", Value(ValueMap{{"a", Value(1)}}), Value::Type::MAP, 0, 0, false, ""},
        Conversion{"vector", Value(ValueVector{Value(1)}), Value::Type::VECTOR, 0, 0, false, ""},
        Conversion{"data", Value::fromData({'h', 'i'}), Value::Type::DATA, 0, 0, false, "hi"}),
    [](const auto& info) { return std::string(info.param.name); });

// NaN compares false against both int limits, so clamping alone would let it through to the cast.
TEST(ValueTest, NanConvertsToZeroNotUndefined) {
    Value v(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(v.asInt(), 0);
    EXPECT_TRUE(std::isnan(v.asDouble()));
}

TEST(ValueTest, OtherIntegerTypesKeepTheirValue) {
    // Equality also compares types, so these pass only if each integer was stored as INTEGER.
    EXPECT_EQ(Value(size_t(7)), Value(7));
    EXPECT_EQ(Value(uint8_t(200)), Value(200));
    EXPECT_EQ(Value(int64_t(-5)), Value(-5));
    // Too large for an int: kept as a double instead of wrapping around.
    Value big(uint32_t(3000000000u));
    EXPECT_EQ(big.getType(), Value::Type::DOUBLE);
    EXPECT_EQ(big.asDouble(), 3000000000.0);
    // The shift gives 1099511627776, beyond an int but exact in a double, so an exact comparison
    // is sound.
    EXPECT_EQ(Value(int64_t(1) << 40).asDouble(), 1099511627776.0);
}

// A pointer converts to bool by a built-in conversion, which overload resolution prefers over a
// user-defined one to a string class. Unless const char* has its own constructor, a literal would
// end up as a BOOLEAN.
TEST(ValueTest, StringLiteralIsAStringNotABool) {
    EXPECT_EQ(Value("x").getType(), Value::Type::STRING);
    EXPECT_EQ(Value(std::string_view("x")).getType(), Value::Type::STRING);
    EXPECT_EQ(Value(static_cast<const char*>(nullptr)).asString(), "");
}

TEST(ValueTest, CopiesAreDeepAndEqualByContent) {
    ValueMap inner{{"n", Value(1)}, {"s", Value("x")}};
    Value a(ValueMap{{"inner", Value(inner)}, {"list", Value(ValueVector{Value(1.5), Value()})}});
    Value b = a;
    EXPECT_EQ(a, b);
    // Writing two levels down in the copy shows that nested maps are copied as well: b now holds 2
    // while a keeps 1.
    b.asValueMap()["inner"].asValueMap()["n"] = Value(2);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.asValueMap().at("inner").asValueMap().at("n").asInt(), 1);
    a = b;
    EXPECT_EQ(a, b);
}

TEST(ValueTest, EqualityNeedsTheSameType) {
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_NE(Value(), Value(0));
    EXPECT_EQ(Value(), Value::Null);
    EXPECT_EQ(Value::fromData({1, 2}), Value::fromData({1, 2}));
    EXPECT_NE(Value::fromData({1, 2}), Value::fromData({1, 3}));
}

TEST(ValueTest, MovedFromValueIsNullAndUsable) {
    Value a(ValueMap{{"k", Value(1)}});
    Value b(std::move(a));
    // Null after a move is a promise of this type, not merely some valid state. The check below
    // uses the mutable accessor, which then turns a into an empty map.
    EXPECT_TRUE(a.isNull());  // NOLINT(bugprone-use-after-move): documented state
    EXPECT_TRUE(a.asValueMap().empty());
    Value c;
    c = std::move(b);
    EXPECT_TRUE(b.isNull());  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(c.asValueMap().at("k").asInt(), 1);
}

TEST(ValueTest, MutableAccessBuildsNestedContainersFromNull) {
    Value root;
    // Each mutable accessor replaces a null in place with an empty container, and operator[] adds
    // the missing key as null. The chain therefore builds the map, then the vector under "frames",
    // then appends 3.
    root.asValueMap()["frames"].asValueVector().push_back(Value(3));
    ASSERT_EQ(root.getType(), Value::Type::MAP);
    // Uses at, which throws on a missing key, so the check cannot create the entry it is looking
    // for.
    const Value& frames = root.asValueMap().at("frames");
    ASSERT_EQ(frames.getType(), Value::Type::VECTOR);
    EXPECT_EQ(frames.asValueVector().at(0).asInt(), 3);
}

TEST(ValueTest, MutableAccessNeverClobbersAnotherType) {
    Value s("keep me");
    // On a type mismatch the accessor hands out a scratch map, so this write is lost and the
    // string survives.
    s.asValueMap()["x"] = Value(1);
    s.asValueVector().push_back(Value(1));
    EXPECT_EQ(s.getType(), Value::Type::STRING);
    EXPECT_EQ(s.asString(), "keep me");
    // The scratch container does not carry writes from one call to the next.
    EXPECT_TRUE(s.asValueMap().empty());
}

TEST(ValueTest, ConstAccessOfTheWrongTypeIsEmpty) {
    // The const object selects the read-only accessors, which cannot turn the value into a
    // container and give an empty one instead.
    const Value s(5);
    EXPECT_TRUE(s.asValueMap().empty());
    EXPECT_TRUE(s.asValueVector().empty());
    EXPECT_TRUE(s.asData().empty());
    EXPECT_EQ(s.getType(), Value::Type::INTEGER);
}

TEST(ValueTest, ClearMakesNull) {
    Value v("x");
    v.clear();
    EXPECT_TRUE(v.isNull());
}

}  // namespace
