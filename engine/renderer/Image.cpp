/*
 * Fills one tightly packed RGBA buffer from a file, encoded bytes, raw pixels or a single colour,
 * then lets it be read, edited and saved. A file is located and read first, then takes the same
 * path as encoded bytes: size check, decode, conversion to one byte order, row-by-row copy. Width,
 * height and buffer size have to change together, because pixel offsets are computed from the
 * width. Loading errors end in fail, which leaves the image empty with a reason.
 */
#include "renderer/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/FileUtils.h"
#include "renderer/ImageHeader.h"

namespace ax {

namespace {

// SDL names formats by the packed 32-bit word; this one is the byte order R, G, B, A in memory
// on either endianness.
constexpr Uint32 RGBA_BYTES = SDL_PIXELFORMAT_RGBA32;

bool fitsBound(uint32_t width, uint32_t height) {
    return width <= ImageHeader::kMaxSide && height <= ImageHeader::kMaxSide;
}

std::string sizeRefusal(uint32_t width, uint32_t height) {
    return "image is " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels; more than " + std::to_string(ImageHeader::kMaxSide) + " on a side is refused";
}

}  // namespace

Image* Image::create() {
    return createAutoreleased<Image>();
}

bool Image::fail(const std::string& why) {
    // The old picture is dropped too, so a failed reload does not leave stale pixels behind.
    // Returning false lets callers write `return fail(...)`.
    width_ = height_ = 0;
    pixels_.clear();
    error_ = why;
    return false;
}

bool Image::initWithImageFile(const std::string& filename) {
    FileUtils* files = FileUtils::getInstance();
    filePath_ = files->fullPathForFilename(filename);
    if (filePath_.empty() || !files->isFileExist(filePath_)) {
        // Keeps the name that was asked for, so getFilePath still tells which file was missing.
        filePath_ = filename;
        return fail("file not found");
    }
    std::vector<uint8_t> bytes = files->getDataFromFile(filePath_);
    if (bytes.empty()) {
        return fail("file is empty or unreadable");
    }
    return initWithImageData(bytes.data(), bytes.size());
}

bool Image::initWithImageData(const uint8_t* data, size_t size) {
    if (!data || size == 0) {
        return fail("no data");
    }
    // SDL takes the length as an int, so a larger size would not survive the cast further down.
    if (size > size_t(INT32_MAX)) {
        return fail("file too large");
    }
    // Checked on the header first: decoding a few bytes that claim a huge picture would take
    // all the memory there is before failing.
    uint32_t claimedWidth = 0, claimedHeight = 0;
    if (ImageHeader::readSize(data, size, claimedWidth, claimedHeight) &&
        !fitsBound(claimedWidth, claimedHeight)) {
        return fail(sizeRefusal(claimedWidth, claimedHeight));
    }
    // The stream reads `data` in place, so the bytes must stay alive until decoding ends. The 1
    // makes IMG_Load_RW close the stream, also when decoding fails.
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!decoded) {
        return fail(std::string("cannot decode: ") + IMG_GetError());
    }
    // Formats without a header we read are held to the same bound once decoded.
    if (!fitsBound(uint32_t(decoded->w), uint32_t(decoded->h))) {
        // The message needs the surface's size, so it is built before the surface is freed.
        std::string why = sizeRefusal(uint32_t(decoded->w), uint32_t(decoded->h));
        SDL_FreeSurface(decoded);
        return fail(why);
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, RGBA_BYTES, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        return fail(std::string("cannot convert: ") + SDL_GetError());
    }
    width_ = rgba->w;
    height_ = rgba->h;
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    // Rows in an SDL surface may be padded: pitch is the byte distance between them and can exceed
    // width * 4. Each row is therefore copied alone to its packed place; one large copy would skew
    // the picture.
    SDL_LockSurface(rgba);
    for (int y = 0; y < height_; ++y) {
        std::memcpy(
            &pixels_[static_cast<size_t>(y) * width_ * 4],
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
            static_cast<size_t>(width_) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    error_.clear();
    return true;
}

bool Image::initWithRawData(const uint8_t* rgba, int width, int height) {
    // Checks the size and allocates the buffer, whose length then decides how much is copied;
    // `rgba` must hold at least width * height * 4 bytes.
    if (!initWithSize(width, height)) {
        return false;
    }
    std::memcpy(pixels_.data(), rgba, pixels_.size());
    return true;
}

bool Image::initWithSize(int width, int height, const Color4B& fill) {
    if (width <= 0 || height <= 0) {
        return fail("empty size");
    }
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
    error_.clear();
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color4B::TRANSPARENT;
    }
    // In an image 4 wide, pixel (2, 1) starts at byte (1 * 4 + 2) * 4 = 24.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, const Color4B& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

void Image::blit(const Image& src, int x, int y) {
    // The overlap in this image's coordinates, right and bottom exclusive. A source 5 wide placed
    // at x = -2 on an image 10 wide gives x0 = 0 and x1 = 3, so three pixels are copied starting
    // at source column x0 - x = 2. Alpha is copied like the colours, not blended.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width_, x + src.width_), y1 = std::min(height_, y + src.height_);
    for (int row = y0; row < y1; ++row) {
        // Without horizontal overlap x1 - x0 may be negative, which would turn into a huge byte
        // count in the copy.
        if (x1 <= x0) {
            break;
        }
        std::memcpy(&pixels_[(static_cast<size_t>(row) * width_ + x0) * 4],
                    &src.pixels_[(static_cast<size_t>(row - y) * src.width_ + (x0 - x)) * 4],
                    static_cast<size_t>(x1 - x0) * 4);
    }
}

bool Image::saveToFile(const std::string& path) const {
    if (isEmpty()) {
        return false;
    }
    // The surface borrows pixels_ instead of copying it, so freeing the surface leaves the image's
    // buffer alone. SDL wants a non-const pointer, hence the cast.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(pixels_.data()), width_, height_, 32, width_ * 4, RGBA_BYTES);
    if (!surface) {
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace ax
