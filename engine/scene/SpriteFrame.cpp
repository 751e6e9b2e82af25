/*
 * Builds reference-counted frames that pair a texture with the region, rotation, offset and
 * untrimmed size to show. The create overloads funnel into the longest createWithTexture, whose
 * values reach init, and init refuses a null texture. A frame holds one reference on its texture,
 * taken in setTexture and given back in the destructor.
 */
#include "scene/SpriteFrame.h"

#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace ax {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    return createWithTexture(TextureCache::getInstance()->addImage(filename), rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

SpriteFrame::~SpriteFrame() {
    if (texture_) {
        texture_->release();
    }
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    if (!texture) {
        return false;
    }
    setTexture(texture);
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

void SpriteFrame::setTexture(Texture2D* texture) {
    // Retaining before releasing keeps the texture alive when the same one is set again while this
    // frame holds its last reference.
    if (texture) {
        texture->retain();
    }
    if (texture_) {
        texture_->release();
    }
    texture_ = texture;
}

}  // namespace ax
