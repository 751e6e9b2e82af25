/*
 * Parses the text with tinyxml2, then walks the element tree and builds a Value from it. The
 * converter picks a handler by element name, and the dict and array handlers call back into it one
 * level deeper for their children. The first fault records its message and false travels up
 * through every caller, so the result is handed out only after the whole tree has converted.
 */
#include "platform/PlistReader.h"

#include <tinyxml2.h>

#include <charconv>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>

#include "base/FloatText.h"
#include "platform/Base64.h"

namespace ax {

namespace {

using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

// Deeper than any real file; guards the recursion against hostile input.
constexpr int kMaxDepth = 128;

// The result is a view into the caller's text and must not outlive it. For " 12 " the first kept
// index is 1 and the last is 2, so the length is 2 - 1 + 1 = 2.
std::string_view trim(std::string_view s) {
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) {
        return {};
    }
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// Succeeds only when the number takes up all of the trimmed text: "12abc" stops at the 'a', short
// of the end, and is refused.
template <typename T>
bool parseWhole(std::string_view text, T& out) {
    std::string_view s = trim(text);
    // from_chars takes no leading plus, so "+5" is read as "5"; a lone "+" becomes empty and fails
    // below.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
    }
    if (s.empty()) {
        return false;
    }
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>) {
        r = floatFromChars(s.data(), s.data() + s.size(), out);
    } else {
        r = std::from_chars(s.data(), s.data() + s.size(), out);
    }
    // The error code catches numbers out of range for T, the pointer catches trailing characters.
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Serves one document: the error text is meaningful only after convert has returned false.
class Converter {
public:
    bool convert(const XMLElement* e, int depth, Value& out);
    std::string error;

private:
    bool fail(const XMLElement* e, const std::string& what);
    bool text(const XMLElement* e, std::string& out);
    bool dict(const XMLElement* e, int depth, Value& out);
    bool array(const XMLElement* e, int depth, Value& out);
    bool integer(const XMLElement* e, Value& out);
    bool real(const XMLElement* e, Value& out);
    bool data(const XMLElement* e, Value& out);
};

// Returns false so that a handler can record the fault and leave in one statement.
bool Converter::fail(const XMLElement* e, const std::string& what) {
    error = what + " (line " + std::to_string(e->GetLineNum()) + ")";
    return false;
}

// The character content of a scalar element; CDATA sections count, nested elements don't belong.
bool Converter::text(const XMLElement* e, std::string& out) {
    out.clear();
    // Nodes that are neither elements nor text, such as comments, are skipped, so text on both
    // sides of a comment is joined.
    for (const XMLNode* n = e->FirstChild(); n; n = n->NextSibling()) {
        if (n->ToElement()) {
            return fail(e,
                        std::string("unexpected <") + n->Value() + "> inside <" + e->Name() + ">");
        }
        if (n->ToText()) {
            out += n->Value();
        }
    }
    return true;
}

bool Converter::convert(const XMLElement* e, int depth, Value& out) {
    // The top value has depth 0, so 129 nested levels pass and the next one fails.
    if (depth > kMaxDepth) {
        return fail(e, "nesting too deep");
    }
    const char* name = e->Name();
    if (!std::strcmp(name, "dict")) {
        return dict(e, depth, out);
    }
    if (!std::strcmp(name, "array")) {
        return array(e, depth, out);
    }
    if (!std::strcmp(name, "string") || !std::strcmp(name, "date")) {
        std::string s;
        if (!text(e, s)) {
            return false;
        }
        out = Value(std::move(s));
        return true;
    }
    if (!std::strcmp(name, "integer")) {
        return integer(e, out);
    }
    if (!std::strcmp(name, "real")) {
        return real(e, out);
    }
    if (!std::strcmp(name, "true") || !std::strcmp(name, "false")) {
        // The name is one of the two here, so its first letter decides.
        out = Value(name[0] == 't');
        return true;
    }
    if (!std::strcmp(name, "data")) {
        return data(e, out);
    }
    return fail(e, std::string("unknown element <") + name + ">");
}

// Reads the children as key, value, key, value. Only elements are visited, so comments between
// them don't disturb the pairing.
bool Converter::dict(const XMLElement* e, int depth, Value& out) {
    ValueMap map;
    for (const XMLElement* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
        if (std::strcmp(k->Name(), "key")) {
            return fail(k, std::string("expected <key> in <dict>, found <") + k->Name() + ">");
        }
        std::string key;
        if (!text(k, key)) {
            return false;
        }
        const XMLElement* v = k->NextSiblingElement();
        if (!v) {
            return fail(k, "key '" + key + "' has no value");
        }
        if (!std::strcmp(v->Name(), "key")) {
            return fail(v, "key '" + key + "' is followed by another key");
        }
        Value value;
        // Builds the value in a local first; a failed child leaves the caller's output untouched.
        if (!convert(v, depth + 1, value)) {
            return false;
        }
        // A key that occurs twice keeps its last value.
        map[std::move(key)] = std::move(value);
        // Moves onto the value, so the loop's own step lands on the next key.
        k = v;
    }
    out = Value(std::move(map));
    return true;
}

// Keeps document order; an element without children gives an empty vector.
bool Converter::array(const XMLElement* e, int depth, Value& out) {
    ValueVector vec;
    for (const XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
        Value value;
        if (!convert(c, depth + 1, value)) {
            return false;
        }
        vec.push_back(std::move(value));
    }
    out = Value(std::move(vec));
    return true;
}

// Integers that do not fit an int are kept as doubles rather than wrapped.
bool Converter::integer(const XMLElement* e, Value& out) {
    std::string s;
    if (!text(e, s)) {
        return false;
    }
    long long i = 0;
    // Reads into a wider type so the range can be checked before narrowing. 3000000000 parses but
    // exceeds 2147483647, so it falls through and is stored as a double. Digits too long even for
    // long long fail the first parse and take the same path.
    if (parseWhole(s, i) && i >= std::numeric_limits<int>::min() &&
        i <= std::numeric_limits<int>::max()) {
        out = Value(int(i));
        return true;
    }
    double d = 0;
    if (parseWhole(s, d)) {
        out = Value(d);
        return true;
    }
    return fail(e, "<integer> holds '" + s + "', not a number");
}

bool Converter::real(const XMLElement* e, Value& out) {
    std::string s;
    if (!text(e, s)) {
        return false;
    }
    double d = 0;
    if (!parseWhole(s, d)) {
        return fail(e, "<real> holds '" + s + "', not a number");
    }
    out = Value(d);
    return true;
}

bool Converter::data(const XMLElement* e, Value& out) {
    std::string s;
    if (!text(e, s)) {
        return false;
    }
    ValueData bytes;
    // The text goes in untrimmed, so line breaks within the data are left to the decoder.
    if (!Base64::decode(s, bytes)) {
        return fail(e, "<data> is not valid base64");
    }
    out = Value::fromData(std::move(bytes));
    return true;
}

}  // namespace

bool PlistReader::parse(const char* data, size_t size, Value& out, std::string& error) {
    // Cleared before anything can fail, so each early return leaves a null value. The error string
    // is written only on failure and keeps its old content on success.
    out = Value();
    if (!data || size == 0) {
        error = "empty input";
        return false;
    }
    // Keeps the spaces around string content, which is why numbers are trimmed separately in
    // parseWhole.
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (doc.Parse(data, size) != tinyxml2::XML_SUCCESS) {
        error = std::string("not well-formed XML: ") + doc.ErrorName() + " at line " +
                std::to_string(doc.ErrorLineNum());
        return false;
    }
    const XMLElement* root = doc.RootElement();
    if (!root) {
        error = "no root element";
        return false;
    }
    // The <plist> wrapper is expected, but a bare top-level value is accepted too.
    const XMLElement* top = root;
    if (!std::strcmp(root->Name(), "plist")) {
        top = root->FirstChildElement();
        if (!top) {
            error = "<plist> holds no value";
            return false;
        }
    }
    Converter c;
    // Converted into a local, so a half-built tree never reaches the caller.
    Value v;
    if (!c.convert(top, 0, v)) {
        error = c.error;
        return false;
    }
    out = std::move(v);
    return true;
}

}  // namespace ax
