#pragma once

#include <cstddef>
#include <cstdint>

namespace ax {

// The pixel size an encoded image claims, read from its header alone, so that an image too big
// to hold is refused before anything is decoded (a few bytes can claim gigabytes of pixels).
class ImageHeader {
public:
    // Images larger than this on either side are refused.
    static constexpr uint32_t kMaxSide = 8192;

    // True, with the claimed size, for PNG, JPEG, GIF and BMP data whose header is readable;
    // false when the format is another or the header is cut short.
    static bool readSize(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height);

private:
    static bool readPng(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height);
    static bool readJpeg(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height);
    static bool readGif(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height);
    static bool readBmp(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height);
};

}  // namespace ax
