/*
 * Draws one frame of a texture as up to nine quads cut along the cap insets. A frame supplies the
 * texture, which is retained, plus its rect and rotation. original_ holds the frame size and the
 * insets are clamped against it, so the frame has to be set before the insets. The content size is
 * the stretched target: draw maps the source grid onto it, and uvAt turns frame pixels into
 * texture coordinates.
 */
#include "scene/Scale9Sprite.h"

#include <algorithm>

#include "base/Log.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "scene/SpriteFrame.h"
#include "scene/SpriteFrameCache.h"

namespace ax {

Scale9Sprite* Scale9Sprite::create() {
    return createAutoreleased<Scale9Sprite>();
}

Scale9Sprite* Scale9Sprite::create(const std::string& filename, const Rect& capInsets) {
    Texture2D* t = TextureCache::getInstance()->addImage(filename);
    return createWithSpriteFrame(
        SpriteFrame::createWithTexture(t, Rect(Vec2(), t->getContentSize())), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return createAutoreleased<Scale9Sprite>(&Scale9Sprite::initWithSpriteFrame, frame, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name,
                                                      const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        ax::log("warning: no sprite frame named '%s'", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame, capInsets);
}

Scale9Sprite::~Scale9Sprite() {
    if (texture_) {
        texture_->release();
    }
}

bool Scale9Sprite::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame || !init()) {
        return false;
    }
    // The frame comes first because setCapInsets measures against original_, which setSpriteFrame
    // fills in.
    setSpriteFrame(frame);
    setCapInsets(capInsets.size.width > 0 || capInsets.size.height > 0 ? capInsets
                                                                       : frame->getCenterRect());
    setContentSize(original_);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    // Retained before the old texture is released: if both are the same object, releasing first
    // could destroy it.
    frame->getTexture()->retain();
    if (texture_) {
        texture_->release();
    }
    texture_ = frame->getTexture();
    rect_ = frame->getRect();
    rotated_ = frame->isRotated();
    original_ = rect_.size;
    // Only an empty box takes the frame's size, so changing the frame keeps a preferred size that
    // is already set.
    if (getContentSize().width == 0 && getContentSize().height == 0) {
        setContentSize(original_);
    }
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    float w = original_.width, h = original_.height;
    // A rectangle that is empty in either direction selects the middle third: a 30 x 60 frame gets
    // (10, 20, 10, 20).
    if (capInsets.size.width <= 0 || capInsets.size.height <= 0) {
        capInsets_ = Rect(w / 3, h / 3, w / 3, h / 3);
        return;
    }
    // Insets outside the frame would sample neighbouring sheet frames.
    float x0 = std::clamp(capInsets.origin.x, 0.0f, w),
          y0 = std::clamp(capInsets.origin.y, 0.0f, h);
    // Using x0 and y0 as lower bounds keeps the size from going negative. In a frame 30 wide,
    // insets from x 20 with width 20 end at 30, which leaves a width of 10.
    float x1 = std::clamp(capInsets.getMaxX(), x0, w), y1 = std::clamp(capInsets.getMaxY(), y0, h);
    capInsets_ = Rect(x0, y0, x1 - x0, y1 - y0);
}

// The arguments are border widths. For a 30 x 30 frame, 10, 5, 8 and 8 give the centre (10, 8, 15,
// 14). Borders that leave no centre end in the middle-third fallback of setCapInsets.
void Scale9Sprite::setInsets(float left, float right, float top, float bottom) {
    setCapInsets(Rect(left, top, original_.width - left - right, original_.height - top - bottom));
}

void Scale9Sprite::uvAt(float fx, float fy, float& u, float& v) const {
    float tw = float(texture_->getPixelsWide()), th = float(texture_->getPixelsHigh());
    // For a rotated 40 x 20 rect at (0, 0), the frame's top-left corner reads texel (20, 0) and
    // its bottom-left corner (0, 20) reads texel (0, 0).
    if (rotated_) {
        // Stored turned clockwise: the frame's x runs down the texture, its y runs leftwards.
        u = (rect_.origin.x + rect_.size.height - fy) / tw;
        v = (rect_.origin.y + fx) / th;
    } else {
        u = (rect_.origin.x + fx) / tw;
        v = (rect_.origin.y + fy) / th;
    }
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (!texture_ || original_.width <= 0 || original_.height <= 0) {
        return;
    }
    Size size = getContentSize();
    // Source columns/rows (frame pixels, y down) and destination ones (node points, y up).
    float left = capInsets_.origin.x, right = original_.width - capInsets_.getMaxX();
    float top = capInsets_.origin.y, bottom = original_.height - capInsets_.getMaxY();
    // Borders too wide for the box shrink in proportion: 10 and 10 in a box 10 wide get scale 0.5
    // and meet at 5. The source columns are not scaled, so the corners are squeezed rather than
    // cropped.
    float sx = left + right > size.width ? size.width / (left + right) : 1;
    float sy = top + bottom > size.height ? size.height / (top + bottom) : 1;
    const float srcX[4] = {0, left, capInsets_.getMaxX(), original_.width};
    const float srcY[4] = {0, top, capInsets_.getMaxY(), original_.height};
    const float dstX[4] = {0, left * sx, size.width - right * sx, size.width};
    // Listed from the top down to pair with srcY: row 0 is the top of the frame and has the
    // highest y in the node.
    const float dstY[4] = {size.height, size.height - top * sy, bottom * sy, 0};

    DrawState state;
    state.texture = texture_;
    state.blend = blend_;
    state.shader = shader_;
    Color4B color(getDisplayedColor(), getDisplayedOpacity());
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Skips cells without area, such as the centre column when the corners meet, or a
            // border of width 0.
            if (dstX[col + 1] <= dstX[col] || dstY[row] <= dstY[row + 1]) {
                continue;
            }
            std::array<Vertex, 4> q;
            // bottom-left, bottom-right, top-left, top-right
            const int cx[4] = {col, col + 1, col, col + 1};
            const int cy[4] = {row + 1, row + 1, row, row};
            for (int k = 0; k < 4; ++k) {
                Vec2 p = transform.apply(Vec2(dstX[cx[k]], dstY[cy[k]]));
                q[size_t(k)].x = p.x;
                q[size_t(k)].y = p.y;
                q[size_t(k)].color = color;
                uvAt(srcX[cx[k]], srcY[cy[k]], q[size_t(k)].u, q[size_t(k)].v);
            }
            renderer->drawQuad(state, q);
        }
    }
}

}  // namespace ax
