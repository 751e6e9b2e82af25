/*
 * Renders small scenes and checks the colour at chosen design points, to pin down where shapes,
 * clips, progress bars and nine-part sprites land. Each test builds its textures in code, adds the
 * nodes to a fresh scene, renders it once and reads single pixels back through the fixture. Points
 * lie well inside or outside the expected edges, because the frame is a quarter of the design size
 * and one pixel covers 4 x 4 points. Flat colours and unfiltered textures keep the expected values
 * exact apart from a small tolerance.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "renderer/Texture2D.h"
#include "scene/ClippingNode.h"
#include "scene/DrawNode.h"
#include "scene/ProgressTimer.h"
#include "scene/Scale9Sprite.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"

using namespace ax;

namespace {

const Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255);
const Color4B BLACK(0, 0, 0, 255), WHITE(255, 255, 255, 255);

Texture2D* solid(const Color4B& c, int w = 4, int h = 4) {
    Image* img = Image::create();
    img->initWithSize(w, h, c);
    Texture2D* t = Texture2D::createWithImage(img);
    t->setFilter(Texture2D::Filter::NEAREST);
    return t;
}

// A sprite covering the design rect (x, y, w, h) with a texture.
Sprite* cover(Texture2D* t, float x, float y, float w, float h) {
    Sprite* s = Sprite::createWithTexture(t);
    s->setAnchorPoint(Vec2());
    s->setPosition(x, y);
    // A 4-pixel texture over 800 points gets scale 200, so each texel is a block 200 points wide.
    s->setScale(w / t->getPixelsWide(), h / t->getPixelsHigh());
    return s;
}

}  // namespace

class NodesRender : public RenderFixture {};

TEST_F(NodesRender, DrawNodeShapesLandWithTheirColours) {
    Scene* scene = Scene::create();
    DrawNode* d = DrawNode::create();
    // With the node's offset of 10 the rect covers x 110 to 510. The probe at x = 105 would be red
    // if the offset were ignored.
    d->drawSolidRect(Vec2(100, 100), Vec2(500, 400), Color4F::RED);
    // The centre moves to (1010, 500) and the top edge is at y = 650, so the probe at 680 is 30
    // points clear of it.
    d->drawSolidCircle(Vec2(1000, 500), 150, 0, 48, Color4F::GREEN);
    d->drawLine(Vec2(1400, 200), Vec2(1800, 200), Color4F::BLUE, 20);
    // Half-transparent white over the black background gives 0.5 * 255, about 128 per channel,
    // while the frame's alpha stays 255.
    d->drawDot(Vec2(1600, 800), 40, Color4F(1, 1, 1, 0.5f));
    d->setPosition(10, 0);  // node transforms apply to every shape
    scene->addChild(d);
    render(scene);
    EXPECT_TRUE(Near(at(300, 250), RED));
    EXPECT_TRUE(Near(at(105, 250), BLACK)) << "the rect moved with the node";
    EXPECT_TRUE(Near(at(1010, 500), GREEN));
    EXPECT_TRUE(Near(at(1010, 680), BLACK)) << "outside the circle";
    EXPECT_TRUE(Near(at(1600, 200), BLUE));
    EXPECT_TRUE(Near(at(1600, 240), BLACK)) << "line is 20 points wide";
    EXPECT_TRUE(Near(at(1610, 800), Color4B(128, 128, 128, 255)));
    // All four shapes have to go out as one batch.
    EXPECT_EQ(renderer()->getDrawCalls(), 1u);
}

TEST_F(NodesRender, ClippingNodeStencilModes) {
    // Stencil image: left half opaque, right half 25% alpha. Content: a red square over both.
    Image* img = Image::create();
    // Columns 2 and 3 get alpha 64, about 0.25, so they fall below the 0.5 threshold. The clip
    // tests further down rely on just this split.
    img->initWithSize(4, 4, Color4B(255, 255, 255, 255));
    for (int y = 0; y < 4; ++y) {
        img->setPixel(2, y, Color4B(255, 255, 255, 64));
        img->setPixel(3, y, Color4B(255, 255, 255, 64));
    }
    struct Case {
        float threshold;
        bool inverted;
        bool leftShown, rightShown, outsideShown;
    };
    // The first row shows that a threshold of 1 turns the alpha test off: the faint right half
    // passes as well.
    const Case cases[] = {
        {1, false, true, true, false},      // whole stencil geometry
        {0.5f, false, true, false, false},  // only pixels with alpha above one half
        {0.5f, true, false, true, true},    // inverted: everything except those pixels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("threshold " + std::to_string(c.threshold) + (c.inverted ? " inverted" : ""));
        Texture2D* stencilTex = Texture2D::createWithImage(img);
        stencilTex->setFilter(Texture2D::Filter::NEAREST);
        Scene* scene = Scene::create();
        // The stencil covers x 400 to 1200, so the probes at 600 and 1000 hit texel columns 1 and
        // 3. The one at 1500 is beyond the stencil but still inside the content, which reaches
        // 1600.
        ClippingNode* clip = ClippingNode::create(cover(stencilTex, 400, 300, 800, 400));
        clip->setAlphaThreshold(c.threshold);
        clip->setInverted(c.inverted);
        clip->addChild(cover(solid(RED), 200, 200, 1400, 600));
        scene->addChild(clip);
        render(scene);
        EXPECT_TRUE(Near(at(600, 500), c.leftShown ? RED : BLACK));
        EXPECT_TRUE(Near(at(1000, 500), c.rightShown ? RED : BLACK));
        EXPECT_TRUE(Near(at(1500, 500), c.outsideShown ? RED : BLACK));
        EXPECT_TRUE(Near(at(1700, 900), BLACK)) << "never outside the content";
    }
}

TEST_F(NodesRender, NestedClipsIntersect) {
    Scene* scene = Scene::create();
    ClippingNode* outer = ClippingNode::create(cover(solid(WHITE), 0, 0, 1000, 1080));
    // The outer clip covers x 0 to 1000 and the inner one 500 to 1920, leaving 500 to 1000. The
    // probe at 250 is inside the outer only and the one at 1500 inside the inner only, so both
    // must stay black.
    ClippingNode* inner = ClippingNode::create(cover(solid(WHITE), 500, 0, 1420, 1080));
    inner->addChild(cover(solid(GREEN), 0, 0, 1920, 1080));
    outer->addChild(inner);
    scene->addChild(outer);
    scene->addChild(cover(solid(BLUE), 1800, 1000, 100, 60));  // after the clips: unclipped
    render(scene);
    EXPECT_TRUE(Near(at(250, 500), BLACK));
    EXPECT_TRUE(Near(at(750, 500), GREEN));
    EXPECT_TRUE(Near(at(1500, 500), BLACK));
    EXPECT_TRUE(Near(at(1850, 1030), BLUE));
}

TEST_F(NodesRender, ProgressTimerShowsTheRightPart) {
    struct Case {
        const char* name;
        ProgressTimer::Type type;
        Vec2 midpoint, rate;
        float percentage;
        bool reverse;
        // Which of the four quadrants (bottom-left, bottom-right, top-left, top-right) show.
        bool bl, br, tl, tr;
    };
    // For bars the midpoint is the end that stays put and the rate picks the axis that shrinks:
    // midpoint x = 1 with rate (1, 0) at 50 keeps the right half. Radial ones start at the top and
    // go clockwise, so 25 fills the top-right quadrant and 75 leaves out only the top-left.
    // Reversed, 25 fills the top-left.
    const Case cases[] = {
        {"bar from left",
         ProgressTimer::Type::BAR,
         {0, 0},
         {1, 0},
         50,
         false,
         true,
         false,
         true,
         false},
        {"bar from right",
         ProgressTimer::Type::BAR,
         {1, 0},
         {1, 0},
         50,
         false,
         false,
         true,
         false,
         true},
        {"bar from bottom",
         ProgressTimer::Type::BAR,
         {0, 0},
         {0, 1},
         50,
         false,
         true,
         true,
         false,
         false},
        {"bar from top",
         ProgressTimer::Type::BAR,
         {0, 1},
         {0, 1},
         50,
         false,
         false,
         false,
         true,
         true},
        {"radial quarter",
         ProgressTimer::Type::RADIAL,
         {0.5f, 0.5f},
         {1, 1},
         25,
         false,
         false,
         false,
         false,
         true},
        {"radial three quarters",
         ProgressTimer::Type::RADIAL,
         {0.5f, 0.5f},
         {1, 1},
         75,
         false,
         true,
         true,
         false,
         true},
        {"radial reversed quarter",
         ProgressTimer::Type::RADIAL,
         {0.5f, 0.5f},
         {1, 1},
         25,
         true,
         false,
         false,
         true,
         false},
        {"empty",
         ProgressTimer::Type::RADIAL,
         {0.5f, 0.5f},
         {1, 1},
         0,
         false,
         false,
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* scene = Scene::create();
        Sprite* s = Sprite::createWithTexture(solid(GREEN));
        ProgressTimer* p = ProgressTimer::create(s);
        p->setType(c.type);
        p->setMidpoint(c.midpoint);
        p->setBarChangeRate(c.rate);
        p->setReverseDirection(c.reverse);
        p->setPercentage(c.percentage);
        p->setPosition(960, 540);
        // The 4-pixel sprite spans x 760 to 1160 and y 340 to 740. Probes 100 points from the
        // centre in each direction sit in the middle of a quadrant, away from the cut edges.
        p->setScale(100);  // 400 x 400 points centred on the screen centre
        scene->addChild(p);
        render(scene);
        EXPECT_TRUE(Near(at(860, 440), c.bl ? GREEN : BLACK)) << "bottom-left";
        EXPECT_TRUE(Near(at(1060, 440), c.br ? GREEN : BLACK)) << "bottom-right";
        EXPECT_TRUE(Near(at(860, 640), c.tl ? GREEN : BLACK)) << "top-left";
        EXPECT_TRUE(Near(at(1060, 640), c.tr ? GREEN : BLACK)) << "top-right";
    }
}

TEST_F(NodesRender, Scale9KeepsCornersAndStretchesTheMiddle) {
    // 3 x 3 cells of 40 pixels: red corners, blue edges, green centre.
    Image* img = Image::create();
    img->initWithSize(120, 120, BLUE);
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 120; ++x) {
            // Cells in neither middle band are corners, and those in just one keep the blue the
            // image was filled with.
            bool cx = x >= 40 && x < 80, cy = y >= 40 && y < 80;
            if (cx && cy) {
                img->setPixel(x, y, GREEN);
            } else if (!cx && !cy) {
                img->setPixel(x, y, RED);
            }
        }
    }
    Texture2D* t = Texture2D::createWithImage(img);
    t->setFilter(Texture2D::Filter::NEAREST);
    Scene* scene = Scene::create();
    Scale9Sprite* big = Scale9Sprite::createWithSpriteFrame(
        SpriteFrame::createWithTexture(t, Rect(0, 0, 120, 120)), Rect(40, 40, 40, 40));
    big->setPreferredSize(Size(1200, 600));
    big->setPosition(960, 540);  // x 360..1560, y 240..840
    // Smaller than its corners: they shrink to half size each and the middle vanishes.
    Scale9Sprite* small = Scale9Sprite::createWithSpriteFrame(
        SpriteFrame::createWithTexture(t, Rect(0, 0, 120, 120)), Rect(40, 40, 40, 40));
    // Two 40-point corners need 80 but only 60 are there, so each gets 30. At scale 4 that is 120
    // points, and the probes 60 from the centre hit the middle of two opposite corners.
    small->setPreferredSize(Size(60, 60));
    small->setScale(4);  // 240 x 240 points
    small->setPosition(1750, 950);
    scene->addChild(big);
    scene->addChild(small);
    render(scene);
    // Both corner probes are 20 points in from the edges, half the corner size. Corners stretched
    // along with the sprite would pass here too, so the green probe at x = 1500, 60 from the right
    // edge, is what rules that out.
    EXPECT_TRUE(Near(at(380, 260), RED)) << "corner keeps its 40 points";
    EXPECT_TRUE(Near(at(1540, 820), RED));
    EXPECT_TRUE(Near(at(380, 540), BLUE)) << "left edge stretches vertically";
    EXPECT_TRUE(Near(at(960, 820), BLUE)) << "top edge stretches horizontally";
    EXPECT_TRUE(Near(at(960, 540), GREEN));
    EXPECT_TRUE(Near(at(1500, 540), GREEN));
    EXPECT_EQ(big->getContentSize().width, 1200);
    EXPECT_TRUE(Near(at(1750 - 60, 950 - 60), RED));
    EXPECT_TRUE(Near(at(1750 + 60, 950 + 60), RED));
}
