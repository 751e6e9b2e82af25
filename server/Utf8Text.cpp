#include "Utf8Text.h"

namespace accountd {

namespace {

bool inRange(unsigned char c, unsigned char lo, unsigned char hi) {
    return c >= lo && c <= hi;
}

// The length of the well-formed sequence that starts `text` at `at`, or 0 when there is none.
size_t sequenceAt(std::string_view text, size_t at) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[at + k]); };
    unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    size_t length = 0;
    unsigned char secondLo = 0x80, secondHi = 0xBF;
    if (inRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (inRange(lead, 0xE0, 0xEF)) {
        length = 3;
        if (lead == 0xE0) {
            secondLo = 0xA0;  // below is an overlong form
        }
        if (lead == 0xED) {
            secondHi = 0x9F;  // above are the surrogates
        }
    } else if (inRange(lead, 0xF0, 0xF4)) {
        length = 4;
        if (lead == 0xF0) {
            secondLo = 0x90;  // below is an overlong form
        }
        if (lead == 0xF4) {
            secondHi = 0x8F;  // above is beyond U+10FFFF
        }
    } else {
        return 0;  // a continuation byte, C0/C1 (always overlong) or F5..FF
    }
    if (at + length > text.size() || !inRange(byte(1), secondLo, secondHi)) {
        return 0;
    }
    for (size_t k = 2; k < length; ++k) {
        if (!inRange(byte(k), 0x80, 0xBF)) {
            return 0;
        }
    }
    return length;
}

// The code point of the well-formed sequence of `length` bytes at `at`.
char32_t codePointAt(std::string_view text, size_t at, size_t length) {
    auto byte = [&](size_t k) {
        return static_cast<char32_t>(static_cast<unsigned char>(text[at + k]));
    };
    if (length == 1) {
        return byte(0);
    }
    char32_t value = byte(0) & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        value = (value << 6) | (byte(k) & 0x3F);
    }
    return value;
}

struct Range {
    char32_t first, last;
};

// General category Cf, Unicode 15.
constexpr Range kFormat[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

// White_Space characters that are not control characters.
constexpr Range kSpace[] = {
    {0x0020, 0x0020}, {0x0085, 0x0085}, {0x00A0, 0x00A0}, {0x1680, 0x1680}, {0x2000, 0x200A},
    {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000},
};

template <size_t N>
bool within(const Range (&ranges)[N], char32_t c) {
    for (const Range& r : ranges) {
        if (c >= r.first && c <= r.last) {
            return true;
        }
    }
    return false;
}

// Calls `visit(codePoint)` for each character of well-formed `text` until it answers true.
template <typename Visit>
bool anyCharacter(std::string_view text, Visit visit) {
    for (size_t at = 0; at < text.size();) {
        size_t n = sequenceAt(text, at);
        if (n == 0) {
            return false;
        }
        if (visit(codePointAt(text, at, n), at == 0, at + n == text.size())) {
            return true;
        }
        at += n;
    }
    return false;
}

}  // namespace

bool hasFormatCharacter(std::string_view text) {
    return anyCharacter(text, [](char32_t c, bool, bool) { return within(kFormat, c); });
}

bool hasOuterSpace(std::string_view text) {
    return anyCharacter(text, [](char32_t c, bool first, bool last) {
        return (first || last) && within(kSpace, c);
    });
}

bool isValidUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        size_t n = sequenceAt(text, at);
        if (n == 0) {
            return false;
        }
        at += n;
    }
    return true;
}

std::string withInvalidUtf8Replaced(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        size_t n = sequenceAt(text, at);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++at;
        } else {
            out.append(text.substr(at, n));
            at += n;
        }
    }
    return out;
}

}  // namespace accountd
