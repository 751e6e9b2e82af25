/*
 * Draws small textures as large sprites and compares single pixels of the captured frame with
 * colours worked out by hand. Textures are built from images in memory, put on sprites in a scene
 * and rendered through the fixture; the samples lie well inside the enlarged texels. Covered are
 * placement, flipping, blending, texture updates, the placeholder for a missing file and the
 * letterbox bars.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

using namespace ax;

namespace {

// A 4 x 2 image: left half red, right half blue, opaque.
Image* halves() {
    Image* img = Image::create();
    img->initWithSize(4, 2, Color4B(255, 0, 0, 255));
    for (int y = 0; y < 2; ++y) {
        img->setPixel(2, y, Color4B(0, 0, 255, 255));
        img->setPixel(3, y, Color4B(0, 0, 255, 255));
    }
    return img;
}

// Nearest filtering keeps the enlarged texels flat, so a sample inside one has its exact colour.
// The filter is set on the texture and so applies to every sprite that shares it.
Sprite* bigSprite(Texture2D* texture, float x, float y) {
    Sprite* s = Sprite::createWithTexture(texture);
    s->getTexture()->setFilter(Texture2D::Filter::NEAREST);
    s->setPosition(x, y);
    s->setScale(100);  // 400 x 200 points
    return s;
}

}  // namespace

class SpriteRender : public RenderFixture {};

TEST_F(SpriteRender, TextureLandsWhereTheNodeIsAndFlipsMirrorIt) {
    Texture2D* tex = Texture2D::createWithImage(halves());
    Scene* scene = Scene::create();
    Sprite* plain = bigSprite(tex, 400, 300);
    Sprite* flipped = bigSprite(tex, 1200, 300);
    flipped->setFlippedX(true);
    scene->addChild(plain);
    scene->addChild(flipped);
    render(scene);
    // The plain sprite covers x 200 to 600 with its colour change at 400, the flipped one 1000 to
    // 1400 with the change at 1200.
    EXPECT_TRUE(Near(at(300, 300), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(Near(at(500, 300), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(Near(at(1100, 300), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(Near(at(1300, 300), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(Near(at(400, 600), Color4B::BLACK));  // above the sprite
    EXPECT_EQ(renderer()->getDrawCalls(), 1u) << "one texture, one draw call";
}

TEST_F(SpriteRender, OpacityAndColourBlendOverWhatIsBelow) {
    Image* white = Image::create();
    white->initWithSize(2, 2, Color4B::WHITE);
    Texture2D* tex = Texture2D::createWithImage(white);
    Scene* scene = Scene::create();
    Sprite* under = bigSprite(tex, 960, 540);
    under->setColor(Color3B(0, 0, 255));
    Sprite* over = bigSprite(tex, 960, 540);
    over->setColor(Color3B(255, 0, 0));
    over->setOpacity(128);
    scene->addChild(under);
    scene->addChild(over);
    render(scene);
    // Opacity 128 leaves 255 * 128 / 255 = 128 of red and lets 255 - 128 = 127 of the blue below
    // through.
    EXPECT_TRUE(Near(at(960, 540), Color4B(128, 0, 127, 255)));
}

TEST_F(SpriteRender, HalfTransparentTexelsBlendAsPremultiplied) {
    Image* img = Image::create();
    img->initWithSize(2, 2, Color4B(0, 255, 0, 64));
    Scene* scene = Scene::create();
    scene->addChild(bigSprite(Texture2D::createWithImage(img), 960, 540));
    render(scene);
    // Green at alpha 64 over black gives 255 * 64 / 255 = 64. Multiplying by alpha twice would
    // give about 16, which the tight tolerance rejects.
    EXPECT_TRUE(Near(at(960, 540), Color4B(0, 64, 0, 255), 3));
}

TEST_F(SpriteRender, EditedImageReachesTheGpuWholeOrByDirtyRect) {
    Image* img = Image::create();
    img->initWithSize(4, 4, Color4B(255, 0, 0, 255));
    // The test edits this image between frames, so it holds its own reference until the release at
    // the end.
    img->retain();
    Texture2D* tex = Texture2D::createWithImage(img);
    Scene* scene = Scene::create();
    scene->addChild(bigSprite(tex, 960, 540));  // 400 x 400 points: x 760..1160, y 340..740
    render(scene);
    ASSERT_TRUE(Near(at(800, 700), Color4B(255, 0, 0, 255)));

    img->setPixel(0, 0, Color4B(0, 255, 0, 255));  // top-left texel
    img->setPixel(3, 3, Color4B(0, 0, 255, 255));  // bottom-right texel, outside the dirty rect
    ASSERT_TRUE(tex->updateWithImage(img, 0, 0, 1, 1));
    render(scene);
    // One texel is 100 points wide: (800, 700) lies in the top-left one and (1120, 380) in the
    // bottom-right one.
    EXPECT_TRUE(Near(at(800, 700), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(Near(at(1120, 380), Color4B(255, 0, 0, 255))) << "only the dirty rect is sent";

    // Without a rectangle the whole image is sent, so the blue texel held back before now appears.
    ASSERT_TRUE(tex->updateWithImage(img));
    render(scene);
    EXPECT_TRUE(Near(at(1120, 380), Color4B(0, 0, 255, 255)));
    EXPECT_FALSE(tex->updateWithImage(halves())) << "a different size is refused";
    img->release();
}

TEST_F(SpriteRender, MissingFileDrawsThePlaceholderChecks) {
    Scene* scene = Scene::create();
    Sprite* s = Sprite::create(dir() + "/nope.png");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->getTexture()->isPlaceholder());
    s->setScale(8);  // 512 x 512 points of 64-point checks
    s->setPosition(960, 540);
    scene->addChild(s);
    render(scene);
    // Checks of 8 texels = 64 points; the centre lies on a check corner, so sample inside two.
    Color4B a = at(960 + 32, 540 + 32), b = at(960 + 96, 540 + 32);
    // Which check is magenta is left open. The samples are 64 points apart, in neighbouring
    // checks, and the two expectations together ask for one of each colour.
    EXPECT_TRUE(Near(a, Color4B(255, 0, 255, 255)) || Near(b, Color4B(255, 0, 255, 255)));
    EXPECT_TRUE(Near(a, Color4B::BLACK) || Near(b, Color4B::BLACK));
}

TEST_F(SpriteRender, ScreenshotOfLetterboxedFrameKeepsBarsBlack) {
    // The design area still scales by a quarter to 480 x 270, leaving (360 - 270) / 2 = 45 rows of
    // bar at each end. Rows 5 and 354 fall in the bars and row 180 in the white middle.
    Director::getInstance()->setFrameSize(480, 360);  // taller than 16:9: bars above and below
    renderer()->setClearColor(Color4F(1, 1, 1, 1));
    Director::getInstance()->renderScene(renderer(), Scene::create());
    std::string path = dir() + "/shot.png";
    ASSERT_TRUE(renderer()->saveFramebuffer(path));
    // Pixels are read from the saved file directly because the fixture's at assumes a frame 270
    // rows high.
    Image shot;
    ASSERT_TRUE(shot.initWithImageFile(path));
    EXPECT_EQ(shot.getWidth(), 480);
    EXPECT_EQ(shot.getHeight(), 360);
    EXPECT_TRUE(Near(shot.getPixel(240, 5), Color4B::BLACK));
    EXPECT_TRUE(Near(shot.getPixel(240, 180), Color4B::WHITE));
    EXPECT_TRUE(Near(shot.getPixel(240, 354), Color4B::BLACK));
}
