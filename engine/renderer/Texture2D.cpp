/*
 * Keeps a texture's premultiplied pixels in memory and brings the GL copy up to date when the
 * texture is bound. The init and update methods write to pixels_ and note what changed, as a full
 * upload or one dirty rectangle; bind() later creates the name if needed, applies changed
 * parameters and sends what is pending. A generation counter shared by all textures tells whether
 * a GL name still belongs to the current context. keepDrawnPixels is the reverse path, from GPU to
 * memory, and marks nothing for upload.
 */
#include "renderer/Texture2D.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "renderer/Image.h"

namespace ax {

namespace {

// Bumped whenever the GL context is lost; a texture whose generation differs holds a dead name.
std::atomic<unsigned long> glGeneration{1};

// Adding 127 before the division rounds to nearest instead of down: c = 3, a = 128 gives (384 +
// 127) / 255 = 2, where plain division would give 1. With a = 255 the colour is unchanged.
uint8_t premultiply(uint8_t c, uint8_t a) {
    return static_cast<uint8_t>((c * a + 127) / 255);
}

}  // namespace

void Texture2D::invalidateAllGLNames() {
    ++glGeneration;
}

Texture2D* Texture2D::createWithImage(Image* image) {
    return createAutoreleased<Texture2D>(&Texture2D::initWithImage, image);
}

Texture2D::~Texture2D() {
    // A name from a lost context must not be deleted: the new context may have given the same
    // number to another texture.
    if (name_ && contextGeneration_ == glGeneration) {
        glDeleteTextures(1, &name_);
    }
}

bool Texture2D::initWithImage(Image* image) {
    if (!image || image->isEmpty()) {
        return false;
    }
    width_ = image->getWidth();
    height_ = image->getHeight();
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    copyPremultiplied(*image, 0, 0, width_, height_);
    if (path_.empty()) {
        path_ = image->getFilePath();
    }
    fullUpload_ = true;
    return true;
}

bool Texture2D::initWithData(const uint8_t* rgba, int width, int height, bool premultiplied) {
    if (!rgba || width <= 0 || height <= 0) {
        return false;
    }
    width_ = width;
    height_ = height;
    size_t n = static_cast<size_t>(width) * height * 4;
    pixels_.assign(rgba, rgba + n);
    if (!premultiplied) {
        for (size_t i = 0; i < n; i += 4) {
            for (int k = 0; k < 3; ++k) {
                pixels_[i + k] = premultiply(pixels_[i + k], pixels_[i + 3]);
            }
        }
    }
    fullUpload_ = true;
    return true;
}

// One index serves both buffers, so the image must be exactly as large as the texture and the
// rectangle must lie inside it. Nothing is checked here; callers see to both first.
void Texture2D::copyPremultiplied(const Image& image, int x, int y, int width, int height) {
    const uint8_t* src = image.getData();
    for (int row = y; row < y + height; ++row) {
        for (int col = x; col < x + width; ++col) {
            size_t i = (static_cast<size_t>(row) * width_ + col) * 4;
            uint8_t a = src[i + 3];
            pixels_[i] = premultiply(src[i], a);
            pixels_[i + 1] = premultiply(src[i + 1], a);
            pixels_[i + 2] = premultiply(src[i + 2], a);
            pixels_[i + 3] = a;
        }
    }
}

bool Texture2D::fitsImage(const Image* image) const {
    return image && image->getWidth() == width_ && image->getHeight() == height_;
}

// Both corners are clamped separately, so a rectangle wholly outside collapses to an empty area.
// In a texture 64 wide, x = 60 and width = 10 give [60, 64), while x = 70 gives [64, 64).
Texture2D::PixelArea Texture2D::clip(int x, int y, int width, int height) const {
    return {std::clamp(x, 0, width_), std::clamp(y, 0, height_), std::clamp(x + width, 0, width_),
            std::clamp(y + height, 0, height_)};
}

bool Texture2D::updateWithImage(Image* image) {
    if (!fitsImage(image)) {
        return false;
    }
    copyPremultiplied(*image, 0, 0, width_, height_);
    fullUpload_ = true;
    return true;
}

bool Texture2D::updateWithImage(Image* image, int x, int y, int width, int height) {
    if (!fitsImage(image)) {
        return false;
    }
    PixelArea a = clip(x, y, width, height);
    if (a.empty()) {
        return true;
    }
    copyPremultiplied(*image, a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0);
    markDirty(a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0);
    return true;
}

bool Texture2D::clearWhereImageIsClear(Image* image, int x, int y, int width, int height) {
    if (!fitsImage(image)) {
        return false;
    }
    PixelArea a = clip(x, y, width, height);
    if (a.empty()) {
        return true;
    }
    const uint8_t* src = image->getData();
    for (int row = a.y0; row < a.y1; ++row) {
        for (int col = a.x0; col < a.x1; ++col) {
            size_t i = (static_cast<size_t>(row) * width_ + col) * 4;
            if (src[i + 3] == 0) {
                std::memset(&pixels_[i], 0, 4);
            }
        }
    }
    // The whole region is sent again from pixels_, even where nothing was cleared. Drawing done on
    // the GPU survives this only if keepDrawnPixels has stored it first.
    markDirty(a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0);
    return true;
}

// A region that reaches past an edge is ignored as a whole rather than clipped. No markDirty
// follows the copy, because the GPU already holds these pixels.
void Texture2D::keepDrawnPixels(int x, int y, int width, int height, const uint8_t* rgba) {
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > width_ || y + height > height_) {
        return;
    }
    for (int row = 0; row < height; ++row) {
        std::memcpy(&pixels_[(static_cast<size_t>(y + row) * width_ + x) * 4],
                    rgba + static_cast<size_t>(row) * width * 4, static_cast<size_t>(width) * 4);
    }
}

void Texture2D::markDirty(int x, int y, int width, int height) {
    if (fullUpload_) {
        return;
    }
    if (dirtyX1_ <= dirtyX0_ || dirtyY1_ <= dirtyY0_) {
        dirtyX0_ = x, dirtyY0_ = y, dirtyX1_ = x + width, dirtyY1_ = y + height;
        return;
    }
    // The one rectangle grows to cover both areas: 10 x 10 at (0, 0) and then 10 x 10 at (20, 5)
    // become 30 x 15, so 450 pixels are sent for 200 changed.
    dirtyX0_ = std::min(dirtyX0_, x);
    dirtyY0_ = std::min(dirtyY0_, y);
    dirtyX1_ = std::max(dirtyX1_, x + width);
    dirtyY1_ = std::max(dirtyY1_, y + height);
}

uint32_t Texture2D::getPixelRGBA(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    // Red ends up in the top byte and alpha in the lowest, which getAlphaAt relies on: bytes 128,
    // 0, 0, 128 give 0x80000080.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

uint8_t Texture2D::getAlphaAt(int x, int y) const {
    return getPixelRGBA(x, y) & 0xff;
}

void Texture2D::setFilter(Filter filter) {
    filter_ = filter;
    paramsDirty_ = true;
}

void Texture2D::setRepeat(bool repeat) {
    repeat_ = repeat;
    paramsDirty_ = true;
}

void Texture2D::bind() {
    if (name_ && contextGeneration_ != glGeneration) {
        name_ = 0;  // the context that owned it is gone
    }
    // A fresh name has neither storage nor parameters, so both must be sent whatever was pending
    // before.
    if (!name_) {
        glGenTextures(1, &name_);
        contextGeneration_ = glGeneration;
        fullUpload_ = true;
        paramsDirty_ = true;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name_);
    if (paramsDirty_) {
        GLint f = filter_ == Filter::LINEAR ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        // GLES 2 repeats only power-of-two textures.
        bool pot = (width_ & (width_ - 1)) == 0 && (height_ & (height_ - 1)) == 0;
        // A power of two shares no bit with the number below it: 64 & 63 is 0, but 48 & 47 is 32.
        // Repeat on a size like 48 falls back to clamping, since GLES 2 would treat the texture as
        // incomplete.
        GLint wrap = repeat_ && pot ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        paramsDirty_ = false;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (fullUpload_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels_.data());
        fullUpload_ = false;
        dirtyX0_ = dirtyY0_ = dirtyX1_ = dirtyY1_ = 0;
    } else if (dirtyX1_ > dirtyX0_ && dirtyY1_ > dirtyY0_) {
        // GLES 2 has no unpack row length, so the dirty rectangle is packed into its own buffer.
        int w = dirtyX1_ - dirtyX0_, h = dirtyY1_ - dirtyY0_;
        std::vector<uint8_t> band(static_cast<size_t>(w) * h * 4);
        for (int row = 0; row < h; ++row) {
            std::memcpy(&band[static_cast<size_t>(row) * w * 4],
                        &pixels_[(static_cast<size_t>(dirtyY0_ + row) * width_ + dirtyX0_) * 4],
                        static_cast<size_t>(w) * 4);
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, dirtyX0_, dirtyY0_, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                        band.data());
        dirtyX0_ = dirtyY0_ = dirtyX1_ = dirtyY1_ = 0;
    }
}

}  // namespace ax
