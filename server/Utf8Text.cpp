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

}  // namespace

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
