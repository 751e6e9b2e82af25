#pragma once

#include <rapidjson/document.h>

#include <optional>
#include <string>

namespace ax {

// The one way the engine and the game read JSON, with one set of rules:
// - A member that is absent reads as its fallback; so does one of another type, and so does null.
//   `member` and `has` see null as present (a file that writes null for a number is told so).
// - Numbers are JSON numbers. A number written as text counts only where the caller says so: by
//   its leading decimal digits (counts the account service keeps as text) or as a whole (exported
//   art, which also writes "NaN").
// - Integers truncate toward zero and saturate at the int range.
// Parsing is iterative and refuses nesting deeper than any file needs, so a hostile reply cannot
// exhaust the stack. Typed reads never trip the library's type assertions.
class JsonRead {
public:
    using Value = rapidjson::Value;

    // How a string holding a number reads.
    enum class Text {
        NotANumber,     // it is not one
        LeadingDigits,  // by its leading digits after blanks and a sign; none read as 0
        WholeNumber,    // when the whole text is a number
    };

    // The syntax a document may use beyond plain JSON (which may start with a byte order mark).
    enum class Syntax {
        Strict,
        // Comments, trailing commas and any text after the document, as the account service's
        // leaderboard replies have always been read.
        Tolerant,
    };

    static constexpr int kMaxDepth = 1000;

    // True when `text` is well-formed; `doc` holds the document then.
    static bool parse(rapidjson::Document& doc, const std::string& text,
                      Syntax syntax = Syntax::Strict);

    // The member `key` of an object, null values included; nullptr when absent or `obj` is no
    // object.
    static const Value* member(const Value& obj, const char* key);
    static bool has(const Value& obj, const char* key) { return member(obj, key) != nullptr; }
    // The member unless absent or null.
    static const Value* given(const Value& obj, const char* key);
    static const Value* array(const Value& obj, const char* key);
    static const Value* object(const Value& obj, const char* key);

    // The number `v` holds (or its text, as `text` says); nothing for other values.
    static std::optional<double> number(const Value* v, Text text = Text::NotANumber);

    // Integers as int.
    static int toInt(const Value& v, int fallback, Text text = Text::NotANumber);
    static int intOf(const Value& obj, const char* key, int fallback, Text text = Text::NotANumber);
    // A float; beyond float's range it reads as infinite, which every range check refuses.
    static float floatOf(const Value& obj, const char* key, float fallback);
    // A float that is finite and within +-1e30, else the fallback; text as a whole number counts.
    // For exported art, where such values are noise to skip.
    static float finiteFloat(const Value* v, float fallback);
    // finiteFloat, truncated toward zero and clamped to [lo, hi].
    static int clampedInt(const Value* v, int fallback, int lo, int hi);
    // A boolean; numbers count as their non-zero, and text is false when empty, "0" or "false"
    // in any case.
    static bool boolOf(const Value& obj, const char* key, bool fallback);
    static std::string stringOf(const Value& obj, const char* key,
                                const std::string& fallback = std::string());

    // The integer that `text` starts with after blanks and a sign (0 when none), saturated.
    static int leadingInt(const std::string& text);
};

}  // namespace ax
