/*
 * Turns RapidJSON values into plain ints, floats and strings. The readers that take a key look it
 * up through member() and then convert according to the stored type, returning a default when
 * either step fails. The pointer from member() leads into the parsed document, so it must not
 * outlive that document or a change to it.
 */
#include "game/data/JsonRead.h"

#include <climits>
#include <cmath>
#include <limits>

bool JsonRead::parse(rapidjson::Document& doc, const std::string& text) {
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    return !doc.HasParseError();
}

const rapidjson::Value* JsonRead::member(const rapidjson::Value& obj, const char* key) {
    if (!obj.IsObject()) {
        return nullptr;
    }
    auto it = obj.FindMember(key);
    return it == obj.MemberEnd() ? nullptr : &it->value;
}

// The order of the tests matters: once IsInt has failed, an Int64 is surely outside int's range,
// so its sign alone picks the limit. 3000000000 gives INT_MAX and -3000000000 gives INT_MIN.
int JsonRead::toInt(const rapidjson::Value& v, int fallback) {
    if (v.IsInt()) {
        return v.GetInt();
    }
    if (v.IsInt64()) {
        return v.GetInt64() < 0 ? INT_MIN : INT_MAX;
    }
    if (v.IsUint64()) {
        return INT_MAX;
    }
    if (v.IsDouble()) {
        double d = v.GetDouble();
        // NaN fails both range tests below and would reach the cast, which is undefined for it.
        // Within the limits the cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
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
    return fallback;
}

int JsonRead::intOf(const rapidjson::Value& obj, const char* key, int fallback) {
    const rapidjson::Value* v = member(obj, key);
    return v ? toInt(*v, fallback) : fallback;
}

float JsonRead::floatOf(const rapidjson::Value& obj, const char* key, float fallback) {
    const rapidjson::Value* v = member(obj, key);
    if (!v || !v->IsNumber()) {
        return fallback;
    }
    double d = v->GetDouble();
    if (!std::isfinite(d)) {
        return fallback;
    }
    // Beyond float's range the conversion is undefined: such a value reads as infinite, which
    // every range check refuses.
    if (std::fabs(d) > double(std::numeric_limits<float>::max())) {
        return d < 0 ? -std::numeric_limits<float>::infinity()
                     : std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(d);
}

std::string JsonRead::stringOf(const rapidjson::Value& obj, const char* key) {
    const rapidjson::Value* v = member(obj, key);
    if (!v || !v->IsString()) {
        return std::string();
    }
    // Passing the length keeps text after an embedded zero character.
    return std::string(v->GetString(), v->GetStringLength());
}
