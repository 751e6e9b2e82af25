/*
 * Turns JSON text into a rapidjson document and reads typed values out of it without tripping the
 * library's assertions. Text passes a bracket-depth scan before the parser sees it. Lookups return
 * pointers into the document, so a result is valid only while that document lives unchanged. The
 * typed readers build on those lookups: they find the member, convert it through `number` or a
 * type test, and answer the caller's fallback when nothing fits. Range checks come before each
 * narrowing cast, since an out-of-range cast is undefined.
 */
#include "base/JsonRead.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace ax {

namespace {

// False when brackets outside strings nest deeper than `limit`.
bool nestsWithin(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // The character after a backslash is skipped, so an escaped quote does not end the
                // string and expose its brackets to the count.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            // Unbalanced closers may take the depth below zero; judging well-formedness is left to
            // the parser.
            --depth;
        }
    }
    return true;
}

// Truncates toward zero, so 2.9 gives 2 and -2.9 gives -2. NaN needs its own test because both
// comparisons below are false for it and would let it reach the cast.
int saturated(double d, int fallback) {
    if (std::isnan(d)) {
        return fallback;
    }
    if (d >= double(INT_MAX)) {
        return INT_MAX;
    }
    if (d <= double(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(d);
}

// Accepts text only when strtod consumes it to the terminator: "12" reads as 12, while "12px" and
// "" give nothing. "NaN" does parse, so callers must filter non-finite results.
std::optional<double> wholeNumber(const char* s) {
    char* end = nullptr;
    double d = std::strtod(s, &end);
    if (end == s || *end != '\0') {
        return std::nullopt;
    }
    return d;
}

bool equalsIgnoreCase(const std::string& a, const char* b) {
    return std::equal(a.begin(), a.end(), b, b + std::char_traits<char>::length(b),
                      [](char x, char y) {
                          // tolower is undefined for negative values, which a plain char can hold,
                          // hence the casts.
                          return std::tolower(static_cast<unsigned char>(x)) ==
                                 std::tolower(static_cast<unsigned char>(y));
                      });
}

}  // namespace

// Callers must go by the return value: a refusal for depth never runs the parser, so `doc` records
// no parse error for it.
bool JsonRead::parse(rapidjson::Document& doc, const std::string& text, Syntax syntax) {
    if (!nestsWithin(text, kMaxDepth)) {
        // A reused document must not keep showing its earlier content after a refusal.
        doc.SetNull();
        return false;
    }
    if (syntax == Syntax::Strict) {
        doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
        return !doc.HasParseError();
    }
    constexpr unsigned kTolerant = rapidjson::kParseIterativeFlag | rapidjson::kParseCommentsFlag |
                                   rapidjson::kParseTrailingCommasFlag |
                                   rapidjson::kParseStopWhenDoneFlag;
    doc.Parse<kTolerant>(text.data(), text.size());
    return !doc.HasParseError();
}

const JsonRead::Value* JsonRead::member(const Value& obj, const char* key) {
    // FindMember asserts on a value that is not an object.
    if (!obj.IsObject()) {
        return nullptr;
    }
    auto it = obj.FindMember(key);
    return it == obj.MemberEnd() ? nullptr : &it->value;
}

const JsonRead::Value* JsonRead::given(const Value& obj, const char* key) {
    const Value* v = member(obj, key);
    return v && !v->IsNull() ? v : nullptr;
}

const JsonRead::Value* JsonRead::array(const Value& obj, const char* key) {
    const Value* v = member(obj, key);
    return v && v->IsArray() ? v : nullptr;
}

const JsonRead::Value* JsonRead::object(const Value& obj, const char* key) {
    const Value* v = member(obj, key);
    return v && v->IsObject() ? v : nullptr;
}

std::optional<double> JsonRead::number(const Value* v, Text text) {
    if (!v) {
        return std::nullopt;
    }
    if (v->IsNumber()) {
        return v->GetDouble();
    }
    if (!v->IsString() || text == Text::NotANumber) {
        return std::nullopt;
    }
    if (text == Text::LeadingDigits) {
        // This form yields a value for any string, so "abc" gives 0 rather than the caller's
        // fallback.
        return leadingInt(std::string(v->GetString(), v->GetStringLength()));
    }
    return wholeNumber(v->GetString());
}

int JsonRead::toInt(const Value& v, int fallback, Text text) {
    if (v.IsInt()) {
        return v.GetInt();
    }
    // An integer that failed IsInt lies outside int's range, so its sign alone picks the limit:
    // 3000000000 becomes INT_MAX. The IsUint64 case below then holds just values above the int64
    // range.
    if (v.IsInt64()) {
        return v.GetInt64() < 0 ? INT_MIN : INT_MAX;
    }
    if (v.IsUint64()) {
        return INT_MAX;
    }
    std::optional<double> d = number(&v, text);
    return d ? saturated(*d, fallback) : fallback;
}

int JsonRead::intOf(const Value& obj, const char* key, int fallback, Text text) {
    const Value* v = member(obj, key);
    return v ? toInt(*v, fallback, text) : fallback;
}

float JsonRead::floatOf(const Value& obj, const char* key, float fallback) {
    // Text is not accepted here, as `number` defaults to NotANumber.
    std::optional<double> d = number(member(obj, key));
    if (!d || !std::isfinite(*d)) {
        return fallback;
    }
    // Beyond float's range the conversion is undefined.
    if (std::fabs(*d) > double(std::numeric_limits<float>::max())) {
        return *d < 0 ? -std::numeric_limits<float>::infinity()
                      : std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(*d);
}

float JsonRead::finiteFloat(const Value* v, float fallback) {
    std::optional<double> d = number(v, Text::WholeNumber);
    // The 1e30 bound lies well inside float's range, so the cast below is defined.
    if (!d || !std::isfinite(*d) || std::fabs(*d) > 1e30) {
        return fallback;
    }
    return static_cast<float>(*d);
}

// The value passes through float, so integers beyond 2^24 may round: 16777217 becomes 16777216.
// The fallback is clamped too. With limits 0 and 5, 7.9 truncates to 7 and returns 5.
int JsonRead::clampedInt(const Value* v, int fallback, int lo, int hi) {
    double d = std::trunc(static_cast<double>(finiteFloat(v, static_cast<float>(fallback))));
    if (d < lo) {
        return lo;
    }
    if (d > hi) {
        return hi;
    }
    return static_cast<int>(d);
}

bool JsonRead::boolOf(const Value& obj, const char* key, bool fallback) {
    // `given` makes null read as the fallback; arrays and objects reach the last return for the
    // same result.
    const Value* v = given(obj, key);
    if (!v) {
        return fallback;
    }
    if (v->IsBool()) {
        return v->GetBool();
    }
    if (v->IsNumber()) {
        return v->GetDouble() != 0;
    }
    if (v->IsString()) {
        std::string s = v->GetString();  // up to an escaped NUL, as exporters mean it
        return !(s.empty() || s == "0" || equalsIgnoreCase(s, "false"));
    }
    return fallback;
}

std::string JsonRead::stringOf(const Value& obj, const char* key, const std::string& fallback) {
    const Value* v = member(obj, key);
    if (!v || !v->IsString()) {
        return fallback;
    }
    // The explicit length keeps text after an embedded NUL.
    return std::string(v->GetString(), v->GetStringLength());
}

int JsonRead::leadingInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at INT_MAX + 1 keeps the next multiplication within int64 however many digits
        // follow, and still leaves room for the magnitude of INT_MIN. "-2147483648" stays exact,
        // while "5000000000" is capped at 2147483648 and then returned as INT_MAX.
        if (value > int64_t(INT_MAX) + 1) {
            value = int64_t(INT_MAX) + 1;
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    return value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

}  // namespace ax
