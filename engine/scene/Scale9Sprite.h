#pragma once

#include <string>

#include "renderer/RenderTypes.h"
#include "scene/Node.h"

namespace ax {

class SpriteFrame;
class Texture2D;

// A nine-slice image: the corners keep their size, the edges stretch along one axis and the
// centre along both, to fill the preferred size. Cap insets give the centre rectangle in the
// source image's pixels (origin top-left of the frame); zero insets take the middle third.
// When the preferred size is smaller than the corners, the corners shrink to fit.
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& filename, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    // Null when the frame cache has no such frame.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name,
                                                   const Rect& capInsets = Rect());
    ~Scale9Sprite() override;

    bool init() override;
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    void setSpriteFrame(SpriteFrame* frame);
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets_; }
    void setInsets(float left, float right, float top, float bottom);
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    const Size& getOriginalSize() const { return original_; }
    Texture2D* getTexture() const { return texture_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    void setShader(ShaderKind shader) { shader_ = shader; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

private:
    // Texture coordinates of a point of the frame (pixels, origin top-left, unrotated).
    void uvAt(float fx, float fy, float& u, float& v) const;

    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Size original_;
    Rect capInsets_;
    BlendFunc blend_;
    ShaderKind shader_ = ShaderKind::TEXTURE_COLOR;
};

}  // namespace ax
