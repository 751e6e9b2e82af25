/*
 * Converts between bytes and base64 text, four characters for every three bytes. Decoding packs
 * six-bit values into an accumulator, emits three bytes each time four values are in, and settles
 * a shorter last group after the loop. Encoding takes whole triples first and then pads the
 * remainder. The encoding table and the character ranges tested while decoding describe the same
 * alphabet, so a change to one needs the same change to the other.
 */
#include "platform/Base64.h"

namespace ax {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

}  // namespace

bool Base64::decode(std::string_view text, std::vector<uint8_t>& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int have = 0;     // sextets in the current group
    int padding = 0;  // '=' seen; only more padding and whitespace may follow
    for (char c : text) {
        if (isSpace(c)) {
            continue;
        }
        if (c == '=') {
            // Padding completes a group of two or three sextets, never starts one.
            if (have + padding < 2 || have + padding >= 4) {
                out.clear();
                return false;
            }
            ++padding;
            continue;
        }
        int v = sextet(c);
        // A letter after '=' fails here, so "TQ==TQ==" is refused instead of being read as two
        // joined texts.
        if (v < 0 || padding > 0) {
            out.clear();
            return false;
        }
        // "TWFu" gives 19, 22, 5 and 46, which pack to 0x4D616E, the bytes of "Man".
        acc = (acc << 6) | uint32_t(v);
        if (++have == 4) {
            out.push_back(uint8_t(acc >> 16));
            out.push_back(uint8_t(acc >> 8));
            out.push_back(uint8_t(acc));
            acc = 0;
            have = 0;
        }
    }
    // "TWE=" passes with 3 + 1, while "TQ=" stops at 2 + 1 and is refused.
    if (padding > 0 && have + padding != 4) {
        out.clear();
        return false;
    }
    // Unpadded tails are accepted (some writers drop the '='); a single sextet is never valid.
    if (have == 1) {
        out.clear();
        return false;
    }
    // Two sextets carry 12 bits, so the low 4 are dropped; three carry 18, so the low 2 are.
    if (have == 2) {
        out.push_back(uint8_t(acc >> 4));
    } else if (have == 3) {
        out.push_back(uint8_t(acc >> 10));
        out.push_back(uint8_t(acc >> 2));
    }
    return true;
}

std::string Base64::encode(const uint8_t* data, size_t size) {
    std::string out;
    // Rounds up to whole groups: 4 bytes reserve 6 / 3 * 4 = 8 characters.
    out.reserve((size + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        uint32_t g = uint32_t(data[i]) << 16 | uint32_t(data[i + 1]) << 8 | data[i + 2];
        out += kAlphabet[g >> 18];
        out += kAlphabet[(g >> 12) & 63];
        out += kAlphabet[(g >> 6) & 63];
        out += kAlphabet[g & 63];
    }
    if (size - i == 1) {
        uint32_t g = uint32_t(data[i]) << 16;
        out += kAlphabet[g >> 18];
        out += kAlphabet[(g >> 12) & 63];
        out += "==";
    } else if (size - i == 2) {
        uint32_t g = uint32_t(data[i]) << 16 | uint32_t(data[i + 1]) << 8;
        out += kAlphabet[g >> 18];
        out += kAlphabet[(g >> 12) & 63];
        out += kAlphabet[(g >> 6) & 63];
        out += '=';
    }
    return out;
}

}  // namespace ax
