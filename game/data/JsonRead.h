#pragma once

#include <rapidjson/document.h>

#include <string>

// Typed reads of RapidJSON values that never trip the library's type assertions: a member that is
// absent or of another type gives the default. Parsing is iterative, so nesting depth in a hostile
// reply cannot exhaust the stack.
class JsonRead {
public:
    // True when `text` is well-formed JSON.
    static bool parse(rapidjson::Document& doc, const std::string& text);

    static const rapidjson::Value* member(const rapidjson::Value& obj, const char* key);
    static bool has(const rapidjson::Value& obj, const char* key) {
        return member(obj, key) != nullptr;
    }
    // Integers as int (out-of-range values saturate, fractions truncate).
    static int toInt(const rapidjson::Value& v, int fallback);
    static int intOf(const rapidjson::Value& obj, const char* key, int fallback);
    static float floatOf(const rapidjson::Value& obj, const char* key, float fallback);
    static std::string stringOf(const rapidjson::Value& obj, const char* key);
};
