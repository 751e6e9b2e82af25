// Drawing into a texture between frames: where it lands in the texture's rows, what it leaves
// alone (the region's outside, every pixel's alpha), and that a new GL context still shows it.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "renderer/Texture2D.h"
#include "scene/DrawNode.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

using namespace ax;

namespace {

// 8 x 8 green pixels; the top half opaque, the bottom half at alpha 128.
Texture2D* halfOpaqueGreen() {
    Image* img = Image::create();
    img->initWithSize(8, 8, Color4B(0, 255, 0, 255));
    for (int y = 4; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            img->setPixel(x, y, Color4B(0, 255, 0, 128));
        }
    }
    return Texture2D::createWithImage(img);
}

// The texture's premultiplied pixel at (x, y) from its top-left.
Color4B texel(const Texture2D* t, int x, int y) {
    uint32_t p = t->getPixelRGBA(x, y);
    return Color4B(uint8_t(p >> 24), uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p));
}

}  // namespace

class DrawIntoTexture : public RenderFixture {};

TEST_F(DrawIntoTexture, RedOverTheTopLeftTintsOnlyThatRegionAndKeepsEveryAlpha) {
    Texture2D* texture = halfOpaqueGreen();
    // Opaque red over the left half; only the top-left quarter (world y up: the top rows) may
    // change.
    DrawNode* red = DrawNode::create();
    red->drawSolidRect(Vec2(0, 0), Vec2(4, 8), Color4F(1, 0, 0, 1));
    ASSERT_TRUE(renderer()->drawIntoTexture(
        texture, Rect(0, 4, 4, 4), [&] { red->visit(renderer(), AffineTransform::IDENTITY, 0); }));
    struct Case {
        int x, y;
        Color4B expected;
    };
    const Case cases[] = {
        {0, 0, Color4B(255, 0, 0, 255)},  // top-left: red
        {3, 3, Color4B(255, 0, 0, 255)},
        {4, 0, Color4B(0, 255, 0, 255)},  // right of the region
        {0, 4, Color4B(0, 128, 0, 128)},  // below it: the half-transparent half, untouched
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(texel(texture, c.x, c.y), c.expected, 1)) << c.x << ", " << c.y;
    }

    // Red over the half-transparent half: tinted, no more opaque than before.
    ASSERT_TRUE(renderer()->drawIntoTexture(
        texture, Rect(0, 0, 8, 4), [&] { red->visit(renderer(), AffineTransform::IDENTITY, 0); }));
    EXPECT_EQ(texel(texture, 1, 6).a, 128);
    EXPECT_GT(texel(texture, 1, 6).r, 100);
    EXPECT_TRUE(Near(texel(texture, 6, 6), Color4B(0, 128, 0, 128), 1));

    // On screen, also after the context's textures were lost and uploaded again.
    for (bool lost : {false, true}) {
        if (lost) {
            Texture2D::invalidateAllGLNames();
        }
        Scene* scene = Scene::create();
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setScale(100);  // 800 x 800 points from the origin
        scene->addChild(sprite);
        render(scene);
        EXPECT_TRUE(Near(at(100, 700), Color4B(255, 0, 0, 255))) << "lost: " << lost;
        EXPECT_TRUE(Near(at(700, 700), Color4B(0, 255, 0, 255))) << "lost: " << lost;
    }
}
