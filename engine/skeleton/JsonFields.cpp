/*
 * Reads typed values out of parsed JSON, giving the caller's fallback instead of an error. The
 * keyed readers go through member, which folds the different kinds of absence into a null pointer,
 * and the integer readers build on number, so they accept quoted numbers too.
 */
#include "skeleton/JsonFields.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace ax {

const JsonFields::Value* JsonFields::member(const Value& object, const char* key) {
    if (!object.IsObject()) {
        return nullptr;
    }
    // A JSON null counts as a missing key.
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || it->value.IsNull()) {
        return nullptr;
    }
    return &it->value;
}

const JsonFields::Value* JsonFields::array(const Value& object, const char* key) {
    const Value* v = member(object, key);
    return v && v->IsArray() ? v : nullptr;
}

const JsonFields::Value* JsonFields::object(const Value& object, const char* key) {
    const Value* v = member(object, key);
    return v && v->IsObject() ? v : nullptr;
}

float JsonFields::number(const Value* v, float fallback) {
    if (!v) {
        return fallback;
    }
    double d;
    if (v->IsNumber()) {
        d = v->GetDouble();
    } else if (v->IsString()) {
        // Some exporters quote numbers; "NaN" and junk fall back.
        const char* s = v->GetString();
        char* end = nullptr;
        d = std::strtod(s, &end);
        // The whole string must be a number: "12px" stops at the p and an empty string does not
        // advance, so both fall back. "NaN" does parse and is caught by the finite check below.
        if (end == s || *end != '\0') {
            return fallback;
        }
    } else {
        return fallback;
    }
    // The limit keeps the value inside the range of float before the cast.
    if (!std::isfinite(d) || std::fabs(d) > 1e30) {
        return fallback;
    }
    return static_cast<float>(d);
}

float JsonFields::number(const Value& object, const char* key, float fallback) {
    return number(member(object, key), fallback);
}

int JsonFields::integer(const Value* v, int fallback, int lo, int hi) {
    float f = number(v, static_cast<float>(fallback));
    // 2.9 becomes 2 and -2.9 becomes -2. The range is checked before the cast because converting
    // an out-of-range value to int is undefined. The fallback is clamped as well.
    double d = std::trunc(static_cast<double>(f));
    if (d < lo) {
        return lo;
    }
    if (d > hi) {
        return hi;
    }
    return static_cast<int>(d);
}

int JsonFields::integer(const Value& object, const char* key, int fallback, int lo, int hi) {
    return integer(member(object, key), fallback, lo, hi);
}

bool JsonFields::boolean(const Value& object, const char* key, bool fallback) {
    const Value* v = member(object, key);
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
        std::string s = v->GetString();
        // Other text counts as true, even "no".
        return !(s.empty() || s == "0" || equalsIgnoreCase(s, "false"));
    }
    return fallback;
}

std::string JsonFields::string(const Value& object, const char* key, const std::string& fallback) {
    const Value* v = member(object, key);
    if (!v) {
        return fallback;
    }
    if (v->IsString()) {
        // Passing the length keeps text after an embedded zero character.
        return std::string(v->GetString(), v->GetStringLength());
    }
    return fallback;
}

bool JsonFields::equalsIgnoreCase(const std::string& a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) {
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        // std::tolower is undefined for negative values other than EOF, which a plain char can
        // hold for non-ASCII bytes.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace ax
