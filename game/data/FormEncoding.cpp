/*
 * Encodes form fields for a request body and reads integers from loosely formatted text. join
 * passes names and values through encode, so a "&" or "=" inside the data cannot be mistaken for a
 * separator. leadingInt works on its own, and no state is kept between calls.
 */
#include "game/data/FormEncoding.h"

#include <cctype>
#include <climits>
#include <cstdint>

std::string FormEncoding::encode(const std::string& value) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // Unsigned, because isalnum needs a non-negative value and the shift below must give 0 to 15:
    // byte 0xE4 becomes %E4.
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
        // Capped one above INT_MAX, so that further digits cannot overflow and -2147483648 still
        // comes out exact.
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
