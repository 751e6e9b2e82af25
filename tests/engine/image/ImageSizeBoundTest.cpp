/*
 * Checks that picture dimensions are read from the header alone and that a side over the bound is
 * turned down with its own error. Small builders write PNG, JPEG, GIF and BMP headers claiming a
 * chosen size, and the parameterized test passes each through ImageHeader::readSize and then
 * Image::initWithImageData. The other tests feed in cut or foreign headers, which must give no
 * size, and save and reload real pictures on both sides of the bound.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../platform/TempDir.h"
#include "platform/FileUtils.h"
#include "renderer/Image.h"
#include "renderer/ImageHeader.h"

using ax::Image;
using ax::ImageHeader;

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the low `bytes` bytes of `v`, highest first: 60000 in two bytes becomes 0xEA 0x60.
// Higher bits are dropped, so the value must fit, and `bytes` may not exceed 4 or the shift would
// reach the width of the type.
void putBig(Bytes& b, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        b.push_back(uint8_t(v >> (8 * i)));
    }
}

// Bytes past the fourth are zero (a 32-bit value shifted by 32 or more is undefined).
void putLittle(Bytes& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        b.push_back(i < 4 ? uint8_t(v >> (8 * i)) : 0);
    }
}

// Only what each header needs to claim a size; none of these holds a decodable picture.
Bytes pngClaiming(uint32_t w, uint32_t h) {
    // These 16 bytes put the width at offsets 16 to 19 and the height at 20 to 23; the cut-header
    // test depends on that.
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    putBig(b, w, 4);
    putBig(b, h, 4);
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

Bytes jpegClaiming(uint32_t w, uint32_t h) {
    // Start, an application segment to step over, a fill byte, then a progressive frame header.
    Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    // Starts at offset 20. The segment length 17 counts its own two bytes, the precision, both
    // sides, the component count and three bytes for each of three components: 2 + 1 + 4 + 1 + 9.
    b.insert(b.end(), {0xFF, 0xFF, 0xC2, 0, 17, 8});
    // JPEG stores the height before the width.
    putBig(b, h, 2);
    putBig(b, w, 2);
    b.insert(b.end(), {3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1, 0xFF, 0xDA});
    return b;
}

Bytes gifClaiming(uint32_t w, uint32_t h) {
    Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
    putLittle(b, w, 2);
    putLittle(b, h, 2);
    b.insert(b.end(), {0, 0, 0});
    return b;
}

Bytes bmpClaiming(int32_t w, int32_t h) {
    Bytes b = {'B', 'M'};
    putLittle(b, 0, 12);
    putLittle(b, 40, 4);
    putLittle(b, uint32_t(w), 4);
    // The cast keeps the two's complement bits. A negative height marks rows stored from the top
    // down, so the reader must report its magnitude: -20000 is expected back as 20000.
    putLittle(b, uint32_t(h), 4);
    putLittle(b, 0, 4);
    return b;
}

struct Claim {
    const char* name;
    Bytes bytes;
    uint32_t width, height;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Claim;
// without it a failure would dump the raw bytes of the struct.
void PrintTo(const Claim& c, std::ostream* os) {
    *os << c.name;
}

class ImageClaimTest : public ::testing::TestWithParam<Claim> {};

TEST_P(ImageClaimTest, HeaderSizeIsReadAndAnOversizeClaimIsRefusedBeforeDecoding) {
    const Claim& c = GetParam();
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(ImageHeader::readSize(c.bytes.data(), c.bytes.size(), w, h));
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    Image image;
    EXPECT_FALSE(image.initWithImageData(c.bytes.data(), c.bytes.size()));
    EXPECT_TRUE(image.isEmpty());
    // Every claim fails to load, since no pixels follow the header, so only the message tells a
    // refusal from a failed decode. The comparison is strict: a side equal to the bound must not
    // be refused.
    bool oversize = c.width > ImageHeader::kMaxSide || c.height > ImageHeader::kMaxSide;
    EXPECT_EQ(image.getError().find("refused") != std::string::npos, oversize) << image.getError();
}

// 8193 x 1 has few pixels but one long side, which shows that the bound applies to each side and
// not to the area. 0xFFFFFFFF would turn into -1 if it passed through a signed 32-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Formats, ImageClaimTest,
    ::testing::Values(Claim{"png60000", pngClaiming(60000, 60000), 60000, 60000},
                      Claim{"pngWide", pngClaiming(8193, 1), 8193, 1},
                      Claim{"pngHuge", pngClaiming(0xFFFFFFFF, 2), 0xFFFFFFFF, 2},
                      Claim{"pngAtTheBound", pngClaiming(8192, 8192), 8192, 8192},
                      Claim{"jpeg60000", jpegClaiming(60000, 60000), 60000, 60000},
                      Claim{"jpegTall", jpegClaiming(100, 9000), 100, 9000},
                      Claim{"gif", gifClaiming(65535, 10), 65535, 10},
                      Claim{"bmpTopDown", bmpClaiming(20000, -20000), 20000, 20000},
                      Claim{"bmpSmall", bmpClaiming(64, 64), 64, 64}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageHeaderTest, CutOrForeignHeadersGiveNoSize) {
    uint32_t w = 0, h = 0;
    Bytes png = pngClaiming(10, 10);
    // Twenty bytes end right after the width, before the height.
    EXPECT_FALSE(ImageHeader::readSize(png.data(), 20, w, h));
    Bytes jpeg = jpegClaiming(10, 10);
    // Twenty-four bytes end in the middle of the frame header's length field.
    EXPECT_FALSE(ImageHeader::readSize(jpeg.data(), 24, w, h));
    // Image data before any frame header.
    Bytes noFrame = {0xFF, 0xD8, 0xFF, 0xDA, 0, 8, 1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(ImageHeader::readSize(noFrame.data(), noFrame.size(), w, h));
    // A segment claiming to run past the end.
    Bytes runaway = {0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xFF, 0, 0};
    // The claimed length is 65535 in a buffer of 8 bytes.
    EXPECT_FALSE(ImageHeader::readSize(runaway.data(), runaway.size(), w, h));
    Bytes text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'};
    EXPECT_FALSE(ImageHeader::readSize(text.data(), text.size(), w, h));
    EXPECT_FALSE(ImageHeader::readSize(nullptr, 100, w, h));
}

// Real files through the search paths, as the game loads its art: the bound itself still loads.
TEST(ImageSizeBoundTest, RealPicturesAtTheBoundLoadAndOneMorePixelIsRefused) {
    TempDir dir;
    for (int width : {8192, 8193}) {
        Image made;
        ASSERT_TRUE(made.initWithSize(width, 2, ax::Color4B(0, 0, 255, 255)));
        std::string path = dir.path() + "wide" + std::to_string(width) + ".png";
        ASSERT_TRUE(made.saveToFile(path));
        Image loaded;
        bool ok = loaded.initWithImageFile(path);
        EXPECT_EQ(ok, width <= 8192) << width << ": " << loaded.getError();
        if (ok) {
            EXPECT_EQ(loaded.getWidth(), width);
            // The last column of the second row shows that the full width was decoded.
            EXPECT_EQ(loaded.getPixel(width - 1, 1).b, 255);
        } else {
            EXPECT_NE(loaded.getError().find("8193 x 2"), std::string::npos) << loaded.getError();
        }
    }
}

}  // namespace
