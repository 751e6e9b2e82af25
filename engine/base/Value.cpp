/*
 * Implements a variant-backed value that can hold a scalar, a string, bytes, a vector or a map.
 * Scalar getters switch on the held type and convert, with strings going through
 * locale-independent parsers that accept a leading number. Types that have no conversion read as
 * zero, false or empty instead of failing. Container getters return references: the const ones
 * fall back to a shared empty container, while the mutable ones turn a null value into the
 * requested container. Moving from a value leaves it null.
 */
#include "base/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "base/FloatText.h"

namespace ax {

namespace {

// The result is a view into the caller's text and must not outlive it; text of blanks alone gives
// an empty view.
std::string_view trim(std::string_view s) {
    const char* ws = " \t\r\n\f\v";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) {
        return {};
    }
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

// Only `a` is lowered, so `b` must be given in lower case. Letters outside ASCII compare exactly.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) {
            return false;
        }
    }
    return true;
}

// The leading number of a string, like strtod but independent of the C locale: "12" -> 12,
// " 2.5px" -> 2.5, "abc" -> nothing.
bool parseLeadingNumber(std::string_view text, double& out) {
    std::string_view s = trim(text);
    // from_chars rejects a leading '+', so it is removed first.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
    }
    if (s.empty()) {
        return false;
    }
    auto r = floatFromChars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() || r.ec == std::errc::result_out_of_range;
}

// Integers are parsed exactly first so that values beyond a double's 53-bit mantissa don't
// pick up rounding on their way to int.
bool parseLeadingInteger(std::string_view text, long long& out) {
    std::string_view s = trim(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
    }
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    if (r.ec == std::errc::result_out_of_range) {
        // Overflow still counts as parsed, with the sign choosing the limit, so a long run of
        // digits later clamps to the matching int limit.
        out = (!s.empty() && s.front() == '-') ? std::numeric_limits<long long>::min()
                                               : std::numeric_limits<long long>::max();
        return true;
    }
    // A fraction or exponent after the digits refuses the integer reading, so the caller parses
    // again as a double: "2.9" would otherwise lose its fraction unseen and "1e3" would read as 1.
    // "12px" is accepted as 12. The end test must come first, as `r.ptr` may not be dereferenced
    // there.
    return r.ec == std::errc() &&
           (r.ptr == s.data() + s.size() || (*r.ptr != '.' && *r.ptr != 'e' && *r.ptr != 'E'));
}

// Float-to-int conversion without the undefined behaviour of an out-of-range cast.
int clampToInt(double d) {
    // NaN fails both range tests below, so it has to be caught before the cast.
    if (std::isnan(d)) {
        return 0;
    }
    if (d >= double(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (d <= double(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return int(d);
}

int clampToInt(long long v) {
    if (v > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (v < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return int(v);
}

// Keeping the argument's own type matters: 0.1f prints as "0.1", but widened to double first it
// would print the extra digits of its binary value.
template <typename T>
std::string shortestText(T v) {
    return floatToText(v);
}

}  // namespace

const Value Value::Null;

Value::Value() = default;
Value::Value(bool v) : v_(v) {}
Value::Value(int v) : v_(v) {}
Value::Value(float v) : v_(v) {}
Value::Value(double v) : v_(v) {}
// Without this overload a string literal would convert to bool, a built-in conversion that beats
// the one to std::string. A null pointer becomes an empty string, not a null value.
Value::Value(const char* v) : v_(std::string(v ? v : "")) {}
Value::Value(std::string v) : v_(std::move(v)) {}
Value::Value(std::string_view v) : v_(std::string(v)) {}
Value::Value(ValueVector v) : v_(Box<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : v_(Box<ValueMap>(std::move(v))) {}

Value Value::fromData(ValueData bytes) {
    Value r;
    r.v_ = Box<ValueData>(std::move(bytes));
    return r;
}

Value::Value(const Value& other) = default;

// A moved-from value is null rather than holding an emptied box.
Value::Value(Value&& other) noexcept : v_(std::move(other.v_)) {
    other.v_ = std::monostate{};
}

Value& Value::operator=(const Value& other) = default;

Value& Value::operator=(Value&& other) noexcept {
    // Without this test, moving a value onto itself would end with the reset below wiping it.
    if (this != &other) {
        v_ = std::move(other.v_);
        other.v_ = std::monostate{};
    }
    return *this;
}

Value::~Value() = default;

Value::Type Value::getType() const {
    // The variant's index is the type, so the enumerators of Type must stay in the same order as
    // the variant's alternatives.
    return static_cast<Type>(v_.index());
}

int Value::asInt() const {
    switch (getType()) {
        case Type::BOOLEAN:
            return std::get<bool>(v_) ? 1 : 0;
        case Type::INTEGER:
            return std::get<int>(v_);
        case Type::FLOAT:
            return clampToInt(double(std::get<float>(v_)));
        case Type::DOUBLE:
            return clampToInt(std::get<double>(v_));
        case Type::STRING: {
            const std::string& s = std::get<std::string>(v_);
            long long i = 0;
            // "2147483648" parses here and clamps to INT_MAX; "2.9" is refused here, then read as
            // a double and truncated to 2. Text without a leading number gives 0.
            if (parseLeadingInteger(s, i)) {
                return clampToInt(i);
            }
            double d = 0;
            return parseLeadingNumber(s, d) ? clampToInt(d) : 0;
        }
        default:
            return 0;
    }
}

double Value::asDouble() const {
    switch (getType()) {
        case Type::BOOLEAN:
            return std::get<bool>(v_) ? 1.0 : 0.0;
        case Type::INTEGER:
            return std::get<int>(v_);
        case Type::FLOAT:
            return std::get<float>(v_);
        case Type::DOUBLE:
            return std::get<double>(v_);
        case Type::STRING: {
            double d = 0;
            return parseLeadingNumber(std::get<std::string>(v_), d) ? d : 0.0;
        }
        default:
            return 0.0;
    }
}

float Value::asFloat() const {
    // Returns the stored float directly; other types pass through double, where an int is exact
    // and rounds once on the way to float.
    if (getType() == Type::FLOAT) {
        return std::get<float>(v_);
    }
    return static_cast<float>(asDouble());
}

bool Value::asBool() const {
    switch (getType()) {
        case Type::BOOLEAN:
            return std::get<bool>(v_);
        case Type::INTEGER:
            return std::get<int>(v_) != 0;
        case Type::FLOAT:
            return std::get<float>(v_) != 0.0f;
        case Type::DOUBLE:
            return std::get<double>(v_) != 0.0;
        case Type::STRING: {
            // Blanks are removed first because the word comparisons need the whole text to match:
            // " No " is false.
            std::string_view s = trim(std::get<std::string>(v_));
            if (s.empty() || equalsIgnoreCase(s, "false") || equalsIgnoreCase(s, "no")) {
                return false;
            }
            double d = 0;
            // Text starting with a number counts by that number, so "0.0" and "0px" are false.
            // Other words, "off" included, are true.
            if (parseLeadingNumber(s, d)) {
                return d != 0.0;
            }
            return true;
        }
        default:
            return false;
    }
}

std::string Value::asString() const {
    switch (getType()) {
        case Type::BOOLEAN:
            return std::get<bool>(v_) ? "true" : "false";
        case Type::INTEGER:
            return std::to_string(std::get<int>(v_));
        case Type::FLOAT:
            return shortestText(std::get<float>(v_));
        case Type::DOUBLE:
            return shortestText(std::get<double>(v_));
        case Type::STRING:
            return std::get<std::string>(v_);
        case Type::DATA: {
            // Bytes are copied as they are, with embedded zeros kept and no encoding check.
            const ValueData& d = std::get<Box<ValueData>>(v_).get();
            return std::string(d.begin(), d.end());
        }
        default:
            return {};
    }
}

const ValueVector& Value::asValueVector() const {
    // A static empty container keeps the returned reference valid after the call when the value
    // holds something else.
    static const ValueVector empty;
    auto* b = std::get_if<Box<ValueVector>>(&v_);
    return b ? b->get() : empty;
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap empty;
    auto* b = std::get_if<Box<ValueMap>>(&v_);
    return b ? b->get() : empty;
}

const ValueData& Value::asData() const {
    static const ValueData empty;
    auto* b = std::get_if<Box<ValueData>>(&v_);
    return b ? b->get() : empty;
}

ValueVector& Value::asValueVector() {
    // Calling this on a null value changes its type, even if nothing is then added.
    if (isNull()) {
        v_ = Box<ValueVector>(ValueVector{});
    }
    if (auto* b = std::get_if<Box<ValueVector>>(&v_)) {
        return b->get();
    }
    // Any other type keeps its content and the caller gets a throwaway vector, so writes to it
    // never reach this value. All values on the thread share it, and the next such call clears it,
    // so the reference must not be kept.
    thread_local ValueVector scratch;
    scratch.clear();
    return scratch;
}

ValueMap& Value::asValueMap() {
    // This lets a caller fill a default-constructed value straight through the returned map.
    if (isNull()) {
        v_ = Box<ValueMap>(ValueMap{});
    }
    if (auto* b = std::get_if<Box<ValueMap>>(&v_)) {
        return b->get();
    }
    // Same rule as the vector's scratch: per thread, emptied on each such call, and never stored
    // in the value.
    thread_local ValueMap scratch;
    scratch.clear();
    return scratch;
}

void Value::clear() {
    v_ = std::monostate{};
}

bool Value::operator==(const Value& other) const {
    // The held types must match as well as the contents: integer 1 differs from double 1.0 and
    // from the string "1".
    return v_ == other.v_;
}

}  // namespace ax
