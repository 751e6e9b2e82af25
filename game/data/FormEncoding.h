#pragma once

#include <string>
#include <utility>
#include <vector>

// The form-field encoding of HTTP POST bodies and the lenient number reading the server records
// need.
class FormEncoding {
public:
    // Letters, digits and "*-._" stay; a blank becomes "+"; every other byte becomes %XX.
    static std::string encode(const std::string& value);
    // name=value pairs joined by "&", in the given order, names and values encoded.
    static std::string join(const std::vector<std::pair<std::string, std::string>>& fields);
    // A decimal at the start of the text: leading blanks and one sign allowed, stops at the first
    // non-digit, 0 when the text does not start with a number; saturates at the int range.
    static int leadingInt(const std::string& text);
};
