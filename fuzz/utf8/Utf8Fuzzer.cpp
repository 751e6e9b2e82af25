// Nicknames are checked as strict UTF-8 before they are stored, and stored names that fail the
// check are repaired before they are served. The check must say yes exactly when the bytes are
// code points U+0000..U+10FFFF other than surrogates, each in its one shortest form; here that is
// decided independently, by decoding loosely and encoding the result again. The repair must
// always give text the check accepts and leave text it accepts untouched.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Utf8Text.h"

namespace {

// The length a lead byte announces by its high bits, or 0 for a continuation byte or F8..FF.
size_t sequenceLength(uint8_t lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    return 0;
}

// Any lead byte with its continuation bytes, up to 21 payload bits: overlong forms, surrogates
// and values beyond U+10FFFF all decode here. Nothing for a stray continuation byte or a cut-off
// sequence.
std::optional<std::vector<uint32_t>> looseDecode(std::string_view text) {
    std::vector<uint32_t> points;
    for (size_t at = 0; at < text.size();) {
        auto lead = static_cast<uint8_t>(text[at]);
        size_t length = sequenceLength(lead);
        if (length == 0 || at + length > text.size()) {
            return std::nullopt;
        }
        uint32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<uint8_t>(text[at + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            point = point << 6 | (next & 0x3F);
        }
        points.push_back(point);
        at += length;
    }
    return points;
}

// The shortest form of each point.
std::string encode(const std::vector<uint32_t>& points) {
    std::string out;
    for (uint32_t p : points) {
        if (p < 0x80) {
            out += static_cast<char>(p);
        } else if (p < 0x800) {
            out += static_cast<char>(0xC0 | p >> 6);
            out += static_cast<char>(0x80 | (p & 0x3F));
        } else if (p < 0x10000) {
            out += static_cast<char>(0xE0 | p >> 12);
            out += static_cast<char>(0x80 | (p >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (p & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | p >> 18);
            out += static_cast<char>(0x80 | (p >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (p >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (p & 0x3F));
        }
    }
    return out;
}

bool reallyValid(std::string_view text) {
    auto points = looseDecode(text);
    if (!points) {
        return false;
    }
    for (uint32_t p : *points) {
        if ((p >= 0xD800 && p <= 0xDFFF) || p > 0x10FFFF) {
            return false;
        }
    }
    return encode(*points) == text;  // an overlong form does not come back as itself
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    bool valid = accountd::isValidUtf8(text);
    if (valid != reallyValid(text)) {
        __builtin_trap();
    }
    std::string repaired = accountd::withInvalidUtf8Replaced(text);
    if (!accountd::isValidUtf8(repaired) || (valid && repaired != text)) {
        __builtin_trap();
    }
    // Each refused byte becomes one three-byte replacement, so the repair stays bounded.
    if (repaired.size() > 3 * size) {
        __builtin_trap();
    }
    return 0;
}
