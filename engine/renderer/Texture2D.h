#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Rect.h"
#include "base/Ref.h"
#include "base/Size.h"

namespace ax {

class Image;

// An RGBA texture with premultiplied alpha. It keeps its pixels on the CPU side and uploads them
// lazily on first bind: textures can then be made without a GL context (logic tests, worker
// threads hand over images) and survive the loss of a context (a new one simply uploads again).
class Texture2D : public Ref {
public:
    enum class Filter { LINEAR, NEAREST };

    static Texture2D* createWithImage(Image* image);
    Texture2D() = default;
    ~Texture2D() override;

    bool initWithImage(Image* image);
    // width * height RGBA8 pixels, straight alpha unless `premultiplied` says they already are.
    bool initWithData(const uint8_t* rgba, int width, int height, bool premultiplied = false);

    // Replaces all pixels from an image of the same size (false otherwise).
    bool updateWithImage(Image* image);
    // Replaces one sub-rectangle (pixels, origin top-left) from the image's same region; only that
    // region is sent to the GPU.
    bool updateWithImage(Image* image, int x, int y, int width, int height);

    // Like the one above, but only for the pixels the image has fully transparent in that region:
    // whatever else was drawn into the texture there (drawIntoTexture) stays.
    bool clearWhereImageIsClear(Image* image, int x, int y, int width, int height);
    // Takes pixels drawn into the texture on the GPU (a region, origin top-left; rows from the
    // top, premultiplied RGBA) into its own copy, so a new context uploads them too.
    void keepDrawnPixels(int x, int y, int width, int height, const uint8_t* rgba);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    bool hasPremultipliedAlpha() const { return true; }
    // The premultiplied pixel at (x, y) from the top-left; transparent outside.
    uint32_t getPixelRGBA(int x, int y) const;
    uint8_t getAlphaAt(int x, int y) const;

    void setFilter(Filter filter);
    Filter getFilter() const { return filter_; }
    void setRepeat(bool repeat);
    // A placeholder stands in for an image that could not be loaded.
    bool isPlaceholder() const { return placeholder_; }
    void setPlaceholder(bool placeholder) { placeholder_ = placeholder; }
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }

    // Binds to texture unit 0, uploading what is pending. Needs a current GL context.
    void bind();
    // The GL name (0 until first bound).
    unsigned int getName() const { return name_; }

    // Called when the GL context goes away: names are forgotten, pixels re-uploaded on next bind.
    static void invalidateAllGLNames();

private:
    // A rectangle of pixels clipped to the texture, [x0, x1) x [y0, y1).
    struct PixelArea {
        int x0, y0, x1, y1;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    bool fitsImage(const Image* image) const;
    PixelArea clip(int x, int y, int width, int height) const;
    void copyPremultiplied(const Image& image, int x, int y, int width, int height);
    void markDirty(int x, int y, int width, int height);

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    unsigned int name_ = 0;
    unsigned long contextGeneration_ = 0;
    bool fullUpload_ = true;
    int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;
    bool paramsDirty_ = true;
    Filter filter_ = Filter::LINEAR;
    bool repeat_ = false;
    bool placeholder_ = false;
    std::string path_;
};

}  // namespace ax
