#pragma once

#include <string>

#include <rapidjson/document.h>

namespace ax {

// Lenient reads of the skeleton formats: a member that is missing, null, "NaN", of the wrong type
// or not finite takes its default; booleans may be numbers or strings.
class JsonFields {
public:
    using Value = rapidjson::Value;

    static const Value* member(const Value& object, const char* key);
    static const Value* array(const Value& object, const char* key);
    static const Value* object(const Value& object, const char* key);

    static float number(const Value& object, const char* key, float fallback);
    static float number(const Value* value, float fallback);
    // Rounded toward zero and clamped to [lo, hi].
    static int integer(const Value& object, const char* key, int fallback, int lo, int hi);
    static int integer(const Value* value, int fallback, int lo, int hi);
    static bool boolean(const Value& object, const char* key, bool fallback);
    static std::string string(const Value& object, const char* key, const std::string& fallback);
    // Case-insensitive comparison for enum-like strings.
    static bool equalsIgnoreCase(const std::string& a, const char* b);
};

}  // namespace ax
