#pragma once

#include <array>
#include <string>

#include "renderer/RenderTypes.h"
#include "scene/Node.h"

namespace ax {

class SpriteFrame;
class Texture2D;

// A textured quad: a whole texture, a rectangle of it, or a sprite frame (rotated and trimmed
// frames included). Its content size is the untrimmed size; colour and opacity tint it.
class Sprite : public Node {
public:
    static Sprite* create();
    // A missing file shows the placeholder texture (and warns once).
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null when the frame cache has no such frame.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithFile(const std::string& filename, const Rect& rect);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    // Keeps the texture rect unless the sprite had no texture, then shows all of it.
    virtual void setTexture(Texture2D* texture);
    void setTexture(const std::string& filename);
    Texture2D* getTexture() const { return texture_; }
    // Rect in texture pixels (origin top-left); also sets the content size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }

    virtual void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    // A frame describing what is shown now (autoreleased).
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setShader(ShaderKind shader) { shader_ = shader; }
    ShaderKind getShader() const { return shader_; }

    // The four corners (bottom-left, bottom-right, top-left, top-right) under `transform`, with
    // their texture coordinates and colour: what draw hands to the renderer.
    std::array<Vertex, 4> computeQuad(const AffineTransform& transform) const;

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 frameOffset_;
    Size originalSize_;
    bool flippedX_ = false, flippedY_ = false;
    BlendFunc blend_;
    ShaderKind shader_ = ShaderKind::TEXTURE_COLOR;
};

}  // namespace ax
