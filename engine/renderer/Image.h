#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Ref.h"

namespace ax {

// Decoded pixels in memory: RGBA8 with straight (not premultiplied) alpha, rows top to bottom.
// Textures are made from images; an edited image can be uploaded again into its texture.
class Image : public Ref {
public:
    static Image* create();
    Image() = default;
    bool init() { return true; }

    // PNG or JPEG through the search paths. False (and the image stays empty) when missing,
    // undecodable or larger than ImageHeader::kMaxSide on a side (refused from the header,
    // before decoding); `getError` says why.
    bool initWithImageFile(const std::string& filename);
    bool initWithImageData(const uint8_t* data, size_t size);
    // Copies width * height RGBA8 pixels.
    bool initWithRawData(const uint8_t* rgba, int width, int height);
    // A width x height image filled with one colour.
    bool initWithSize(int width, int height, const Color4B& fill = Color4B::TRANSPARENT);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    const uint8_t* getData() const { return pixels_.data(); }
    uint8_t* getData() { return pixels_.data(); }
    size_t getDataLen() const { return pixels_.size(); }
    const std::string& getFilePath() const { return filePath_; }
    const std::string& getError() const { return error_; }

    // (x, y) counts from the top-left pixel. Reads outside the image answer transparent black;
    // writes outside it are ignored.
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, const Color4B& color);
    // Copies `src` with its top-left corner at (x, y), clipped to this image.
    void blit(const Image& src, int x, int y);

    // Writes a PNG; false when the file could not be written.
    bool saveToFile(const std::string& path) const;

private:
    bool fail(const std::string& why);

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    std::string filePath_;
    std::string error_;
};

}  // namespace ax
