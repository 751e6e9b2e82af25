#include "renderer/ImageHeader.h"

#include <cstring>

namespace ax {

namespace {

uint32_t bigEndian16(const uint8_t* p) {
    return uint32_t(p[0]) << 8 | p[1];
}

uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

uint32_t littleEndian16(const uint8_t* p) {
    return uint32_t(p[1]) << 8 | p[0];
}

uint32_t littleEndian32(const uint8_t* p) {
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// Frame headers that carry the size; C4, C8 and CC share the range but are other tables.
bool isStartOfFrame(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length.
bool isBareMarker(uint8_t marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

}  // namespace

bool ImageHeader::readSize(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height) {
    if (!data) {
        return false;
    }
    return readPng(data, size, width, height) || readJpeg(data, size, width, height) ||
           readGif(data, size, width, height) || readBmp(data, size, width, height);
}

// Signature, then the IHDR chunk, which must come first: length, type, width, height.
bool ImageHeader::readPng(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 24 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4)) {
        return false;
    }
    width = bigEndian32(data + 16);
    height = bigEndian32(data + 20);
    return true;
}

// Segments up to the first frame header, which holds precision, height and width.
bool ImageHeader::readJpeg(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) {
        return false;
    }
    size_t at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF) {
            return false;
        }
        uint8_t marker = data[at + 1];
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        if (isBareMarker(marker)) {
            at += 2;
            continue;
        }
        // Image data starts without a frame header: nothing to go by.
        if (marker == 0xDA || marker == 0xD9) {
            return false;
        }
        uint32_t length = bigEndian16(data + at + 2);
        if (length < 2) {
            return false;
        }
        if (isStartOfFrame(marker)) {
            if (at + 9 > size || length < 7) {
                return false;
            }
            height = bigEndian16(data + at + 5);
            width = bigEndian16(data + at + 7);
            return true;
        }
        at += 2 + length;
    }
    return false;
}

// The logical screen size follows the signature.
bool ImageHeader::readGif(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height) {
    if (size < 10 || (std::memcmp(data, "GIF87a", 6) && std::memcmp(data, "GIF89a", 6))) {
        return false;
    }
    width = littleEndian16(data + 6);
    height = littleEndian16(data + 8);
    return true;
}

// The info header after the 14-byte file header; rows may run either way, so the height's sign
// only says which.
bool ImageHeader::readBmp(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height) {
    if (size < 26 || data[0] != 'B' || data[1] != 'M') {
        return false;
    }
    uint32_t infoSize = littleEndian32(data + 14);
    if (infoSize == 12) {
        width = littleEndian16(data + 18);
        height = littleEndian16(data + 20);
        return true;
    }
    int32_t w = static_cast<int32_t>(littleEndian32(data + 18));
    int32_t h = static_cast<int32_t>(littleEndian32(data + 22));
    width = w < 0 ? 0u - uint32_t(w) : uint32_t(w);
    height = h < 0 ? 0u - uint32_t(h) : uint32_t(h);
    return true;
}

}  // namespace ax
