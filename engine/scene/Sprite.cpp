/*
 * Shows a rectangle of a texture as one quad. The init variants that take an image go through
 * setTexture and setTextureRect, or through setSpriteFrame, which store a retained texture, the
 * rect, its rotation, the untrimmed size and the trim offset. computeQuad derives corners and
 * texture coordinates from that state on demand, so no cached quad needs refreshing after a
 * change. The content size follows the untrimmed size, so trimming a frame does not alter layout.
 */
#include "scene/Sprite.h"

#include <utility>

#include "base/Log.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "scene/SpriteFrame.h"
#include "scene/SpriteFrameCache.h"

namespace ax {

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& filename) {
    // The object joins the autorelease pool only once init has succeeded, so a failed init has to
    // delete it here.
    auto* s = new Sprite();
    if (s->initWithFile(filename)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    auto* s = new Sprite();
    if (s->initWithFile(filename, rect)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* s = new Sprite();
    if (s->initWithTexture(texture)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    auto* s = new Sprite();
    if (s->initWithTexture(texture, rect, rotated)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createAutoreleased<Sprite>(&Sprite::initWithSpriteFrame, frame);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createAutoreleased<Sprite>(&Sprite::initWithSpriteFrameName, name);
}

Sprite::~Sprite() {
    if (texture_) {
        texture_->release();
    }
}

bool Sprite::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    return initWithTexture(TextureCache::getInstance()->addImage(filename));
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    return initWithTexture(TextureCache::getInstance()->addImage(filename), rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) {
        return false;
    }
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!init()) {
        return false;
    }
    // setTexture goes first: on a sprite that has no texture yet it selects the whole image, and
    // the next call replaces that with the requested rect. In the other order the rect would be
    // lost.
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        ax::log("warning: no sprite frame named '%s'", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

void Sprite::setTexture(Texture2D* texture) {
    bool hadTexture = texture_ != nullptr;
    // Retaining before releasing keeps the texture alive when the same one is set again.
    if (texture) {
        texture->retain();
    }
    if (texture_) {
        texture_->release();
    }
    texture_ = texture;
    // Only going from no texture to one selects the whole image. A later swap keeps the current
    // rect, so a sheet with the same layout can be exchanged in place.
    if (!hadTexture && texture_) {
        setTextureRect(Rect(Vec2(), texture_->getContentSize()));
    }
}

void Sprite::setTexture(const std::string& filename) {
    setTexture(TextureCache::getInstance()->addImage(filename));
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

// The rect's width and height are those of the upright image even when it is stored rotated: a
// rotated 40 x 20 rect covers 20 x 40 texels. The offset is cleared, so a caller with a trimmed
// frame sets it afterwards.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rotated_ = rotated;
    originalSize_ = untrimmedSize;
    frameOffset_ = Vec2();
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    if (frame->getTexture() != texture_) {
        Texture2D* t = frame->getTexture();
        t->retain();
        if (texture_) {
            texture_->release();
        }
        texture_ = t;
    }
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    // Has to follow setTextureRect, which resets the offset to zero.
    frameOffset_ = frame->getOffset();
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        ax::log("warning: no sprite frame named '%s'", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (!texture_) {
        return nullptr;
    }
    // Built from the stored values, because setSpriteFrame copies a frame's data and does not hold
    // on to the frame itself.
    return SpriteFrame::createWithTexture(texture_, rect_, rotated_, frameOffset_, originalSize_);
}

// Offset and untrimmed size are not compared, so two frames that differ only in those count as the
// same.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_ && frame->getRect() == rect_ &&
           frame->isRotated() == rotated_;
}

void Sprite::setFlippedX(bool flipped) {
    flippedX_ = flipped;
}

void Sprite::setFlippedY(bool flipped) {
    flippedY_ = flipped;
}

std::array<Vertex, 4> Sprite::computeQuad(const AffineTransform& transform) const {
    std::array<Vertex, 4> q{};
    // The trimmed image sits at its offset from the centre of the untrimmed box.
    float w = rect_.size.width, h = rect_.size.height;
    // For a 40 x 20 image in a 100 x 100 box with offset (10, 0), x0 is 30 + 10 = 40 and y0 is 40.
    float x0 = (originalSize_.width - w) * 0.5f + frameOffset_.x;
    float y0 = (originalSize_.height - h) * 0.5f + frameOffset_.y;
    // A flip mirrors the image's place in the untrimmed box as well as its pixels: in the example,
    // x0 becomes 100 - 40 - 40 = 20.
    if (flippedX_) {
        x0 = originalSize_.width - x0 - w;
    }
    if (flippedY_) {
        y0 = originalSize_.height - y0 - h;
    }
    const Vec2 corners[4] = {{x0, y0}, {x0 + w, y0}, {x0, y0 + h}, {x0 + w, y0 + h}};

    // ProgressTimer asks for a quad without checking for a texture; the divisor 1 avoids a null
    // access and leaves the corner positions usable.
    float tw = texture_ ? float(texture_->getPixelsWide()) : 1;
    float th = texture_ ? float(texture_->getPixelsHigh()) : 1;
    float left = rect_.origin.x / tw, top = rect_.origin.y / th;
    // uv[i] = (u, v) of corner i: bottom-left, bottom-right, top-left, top-right.
    std::array<std::pair<float, float>, 4> uv;
    if (rotated_) {
        // In the texture the region is h wide and w tall. The upright image's bottom-left corner
        // lies at the region's top-left, and its bottom edge runs down the region's left side.
        float right = (rect_.origin.x + h) / tw, bottom = (rect_.origin.y + w) / th;
        uv = {{{left, top}, {left, bottom}, {right, top}, {right, bottom}}};
    } else {
        float right = (rect_.origin.x + w) / tw, bottom = (rect_.origin.y + h) / th;
        uv = {{{left, bottom}, {right, bottom}, {left, top}, {right, top}}};
    }
    // The coordinates are already ordered by upright corner, so the same swaps serve rotated and
    // unrotated frames. Flipping on both axes applies both swaps, which turns the image by 180
    // degrees.
    if (flippedX_) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    if (flippedY_) {
        std::swap(uv[0], uv[2]);
        std::swap(uv[1], uv[3]);
    }
    Color4B color(getDisplayedColor(), getDisplayedOpacity());
    for (int i = 0; i < 4; ++i) {
        Vec2 p = transform.apply(corners[i]);
        q[i] = {p.x, p.y, color, uv[i].first, uv[i].second};
    }
    return q;
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) {
        return;
    }
    DrawState state;
    state.texture = texture_;
    state.blend = blend_;
    state.shader = shader_;
    renderer->drawQuad(state, computeQuad(transform));
}

}  // namespace ax
