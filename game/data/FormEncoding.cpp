/*
 * Turns names and values into a form body byte by byte, and passes number reading on to the JSON
 * reader.
 */
#include "game/data/FormEncoding.h"

#include <cctype>

#include "base/JsonRead.h"

std::string FormEncoding::encode(const std::string& value) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // Unsigned, because a negative char is invalid for isalnum and would index kHex out of range.
    // Byte 0xE9 becomes %E9.
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '*' || c == '-' || c == '.' || c == '_') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string FormEncoding::join(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // After the first field the text holds at least "=", so even an empty name gets its
        // separator.
        if (!out.empty()) {
            out += '&';
        }
        out += encode(name);
        out += '=';
        out += encode(value);
    }
    return out;
}

int FormEncoding::leadingInt(const std::string& text) {
    return ax::JsonRead::leadingInt(text);
}
