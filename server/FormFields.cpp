/*
 * Parses a URL-encoded form body into decoded name and value pairs, and encodes single values the
 * other way. Parsing is strict: one bad pair, bad escape, repeated name or field too many rejects
 * the whole body, while an empty body gives an empty form.
 */
#include "FormFields.h"

#include <algorithm>

namespace accountd {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<std::string> decode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // A missing digit counts as a bad one, so "%4" at the end fails, while "%41" gives 4 *
            // 16 + 1 = 65, the letter A.
            int hi = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
            int lo = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
            if (hi < 0 || lo < 0) {
                return std::nullopt;
            }
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::optional<FormFields> FormFields::parse(const std::string& body, size_t maxFields) {
    FormFields form;
    if (body.empty()) {
        return form;
    }
    size_t start = 0;
    // The comparison includes the end, so "a=1&" yields one more, empty pair and is refused.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) {
            end = body.size();
        }
        std::string pair = body.substr(start, end - start);
        // Only the first equals sign splits, so "a=b=c" gives the value "b=c"; an empty value is
        // allowed, an empty name is not.
        size_t eq = pair.find('=');
        if (eq == std::string::npos || eq == 0) {
            return std::nullopt;
        }
        auto name = decode(pair.substr(0, eq));
        auto value = decode(pair.substr(eq + 1));
        // Duplicates are compared after decoding, so "a" and "%61" are the same name.
        if (!name || !value || form.has(*name) || form.fields_.size() >= maxFields) {
            return std::nullopt;
        }
        form.fields_.emplace_back(std::move(*name), std::move(*value));
        start = end + 1;
    }
    return form;
}

bool FormFields::has(const std::string& name) const {
    return std::any_of(fields_.begin(), fields_.end(),
                       [&](const auto& f) { return f.first == name; });
}

const std::string& FormFields::get(const std::string& name) const {
    // Static, so the returned reference stays valid. Absent and empty fields look alike here; has
    // tells them apart.
    static const std::string kEmpty;
    for (const auto& f : fields_) {
        if (f.first == name) {
            return f.second;
        }
    }
    return kEmpty;
}

std::string FormFields::encode(const std::string& value) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes keep c >> 4 within 0 to 15, the range of the digit table; a space becomes
    // "%20".
    for (unsigned char c : value) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
            c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace accountd
