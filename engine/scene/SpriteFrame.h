#pragma once

#include <string>

#include "base/Rect.h"
#include "base/Ref.h"
#include "base/Size.h"
#include "base/Vec2.h"

namespace ax {

class Texture2D;

// A region of a texture shown by a sprite. `rect` is in texture pixels with its origin at the
// texture's top-left corner and the size of the image as displayed; when `rotated`, the region
// in the texture is stored turned 90 degrees clockwise (it spans rect.height x rect.width).
// Trimmed frames keep the untrimmed `originalSize` and the `offset` of the trimmed centre from
// the untrimmed centre (y up).
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);
    SpriteFrame() = default;
    ~SpriteFrame() override;

    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
              const Size& originalSize);

    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* texture);
    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect) { rect_ = rect; }
    bool isRotated() const { return rotated_; }
    void setRotated(bool rotated) { rotated_ = rotated; }
    const Vec2& getOffset() const { return offset_; }
    void setOffset(const Vec2& offset) { offset_ = offset; }
    const Size& getOriginalSize() const { return originalSize_; }
    void setOriginalSize(const Size& size) { originalSize_ = size; }
    // Nine-slice insets (pixels) carried by sheets that define them; zero when absent.
    const Rect& getCenterRect() const { return centerRect_; }
    void setCenterRect(const Rect& rect) { centerRect_ = rect; }
    bool hasCenterRect() const { return centerRect_.size.width > 0 && centerRect_.size.height > 0; }

private:
    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    Rect centerRect_;
};

}  // namespace ax
