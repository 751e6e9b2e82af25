// Every request body reaches the form parser before anything checks who sent it. Beyond not
// crashing, the parser must agree with a plain reading of the format (pairs split at '&', name
// and value at the first '=', "%XX" and '+' decoded, a repeated name or a bad escape refusing the
// whole form), keep its field bound, and read back exactly what its own encoder wrote.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FormFields.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

int hexDigit(char c) {
    std::string digits = "0123456789abcdef";
    size_t at = digits.find(static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

std::optional<std::string> referenceDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] != '%') {
            out += text[i];
        } else if (i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
                   hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

std::optional<Fields> referenceParse(const std::string& body, size_t maxFields) {
    Fields fields;
    if (body.empty()) {
        return fields;
    }
    std::vector<std::string> pairs(1);
    for (char c : body) {
        if (c == '&') {
            pairs.emplace_back();
        } else {
            pairs.back() += c;
        }
    }
    for (const std::string& pair : pairs) {
        size_t eq = pair.find('=');
        if (eq == std::string::npos || eq == 0 || fields.size() == maxFields) {
            return std::nullopt;
        }
        auto name = referenceDecode(pair.substr(0, eq));
        auto value = referenceDecode(pair.substr(eq + 1));
        if (!name || !value) {
            return std::nullopt;
        }
        for (const auto& field : fields) {
            if (field.first == *name) {
                return std::nullopt;
            }
        }
        fields.emplace_back(std::move(*name), std::move(*value));
    }
    return fields;
}

void agree(const std::string& body, size_t maxFields) {
    auto form = accountd::FormFields::parse(body, maxFields);
    auto expected = referenceParse(body, maxFields);
    if (form.has_value() != expected.has_value()) {
        __builtin_trap();
    }
    if (!form) {
        return;
    }
    if (form->size() != expected->size() || form->size() > maxFields) {
        __builtin_trap();
    }
    for (const auto& [name, value] : *expected) {
        if (!form->has(name) || form->get(name) != value) {
            __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    agree(text, 64);
    agree(text, 2);  // the bound, reached by small inputs too

    // Any bytes survive the encoder, as a name and as a value.
    std::string encoded = accountd::FormFields::encode(text);
    auto form = accountd::FormFields::parse("n" + encoded + "=" + encoded + "&v=1");
    if (!form || form->size() != 2 || form->get("n" + text) != text || form->get("v") != "1") {
        __builtin_trap();
    }
    return 0;
}
