// A clip prepares its stencil only around its content: nothing without content, about the
// content's area with it, and the same pixels as a stencil prepared over the whole screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "RenderFixture.h"
#include "renderer/ClipRegions.h"
#include "renderer/FillMeter.h"
#include "renderer/Texture2D.h"
#include "scene/ClippingNode.h"
#include "scene/DrawNode.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

using namespace ax;

namespace {

// Area of the design screen in square points, 2,073,600. Dividing an area by it gives a cost in
// whole screens.
constexpr double kScreenPoints = 1920.0 * 1080.0;

// The zero anchor makes (x, y) the lower-left corner. The scale is worked out from the texture's
// own size, so art of any size fills the rect: a 16-pixel mark stretched to 150 points gets scale
// 9.375.
Sprite* cover(Texture2D* t, float x, float y, float w, float h) {
    Sprite* s = Sprite::createWithTexture(t);
    s->setAnchorPoint(Vec2());
    s->setPosition(x, y);
    s->setScale(w / t->getPixelsWide(), h / t->getPixelsHigh());
    return s;
}

Texture2D* solid(const Color4B& c) {
    Image* img = Image::create();
    img->initWithSize(4, 4, c);
    return Texture2D::createWithImage(img);
}

// Ground-like stencil art: opaque below a jagged line, translucent and clear above it.
Texture2D* groundArt() {
    Image* img = Image::create();
    img->initWithSize(32, 18, Color4B(0, 0, 0, 0));
    for (int x = 0; x < 32; ++x) {
        // Gives tops of 8, 10, 12, 9, 11 and then repeats, so neighbouring columns end at
        // different heights. Over a full screen each texel is 60 points, which puts the line
        // between 360 and 600 points above the bottom.
        int top = 8 + (x * 7) % 5;
        for (int y = top; y < 18; ++y) {
            // The top texel of each column has alpha 180 of 255, about 0.71. That is under the 0.8
            // threshold in marksScene, so this row is visible as ground but must not pass the
            // stencil.
            img->setPixel(x, y, Color4B(90, 160, 60, y == top ? 180 : 255));
        }
    }
    Texture2D* t = Texture2D::createWithImage(img);
    // Without filtering no in-between alphas appear, and the threshold cuts exactly on texel
    // edges.
    t->setFilter(Texture2D::Filter::NEAREST);
    return t;
}

// Round translucent marks, as craters leave.
Texture2D* markArt() {
    Image* img = Image::create();
    img->initWithSize(16, 16, Color4B(0, 0, 0, 0));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Doubling the coordinates keeps the centre at 7.5 in whole numbers. In column 0, dx *
            // dx is already 225 and dy is odd, so the outermost rows and columns stay clear.
            int dx = 2 * x - 15, dy = 2 * y - 15;
            if (dx * dx + dy * dy < 225) {
                // Alpha runs from 128 at x = 1 to 232 at x = 14. Because marks are translucent and
                // uneven, a mark blended twice or shifted changes the frame.
                img->setPixel(x, y, Color4B(60, 30, 10, uint8_t(120 + 8 * x)));
            }
        }
    }
    return Texture2D::createWithImage(img);
}

}  // namespace

class ClipCost : public RenderFixture {
protected:
    // Metering is switched on after the base has prepared the renderer. That renderer is shared by
    // the tests of the whole program, so TearDown has to switch it off again.
    void SetUp() override {
        RenderFixture::SetUp();
        renderer()->setFillMetering(true);
    }
    void TearDown() override {
        renderer()->setFillMetering(false);
        RenderFixture::TearDown();
    }

    // A map-sized stencil over the whole screen clipping `marks` (and, with `wholeScreen`, a
    // transparent full-screen child that makes the stencil cover everything: the reference).
    Scene* marksScene(int marks, bool inverted, bool wholeScreen, bool nested) {
        Scene* scene = Scene::create();
        scene->addChild(cover(solid(Color4B(40, 60, 200, 255)), 0, 0, 1920, 1080));
        Texture2D* ground = groundArt();
        scene->addChild(cover(ground, 0, 0, 1920, 1080));
        ClippingNode* clip = ClippingNode::create(cover(ground, 0, 0, 1920, 1080));
        // 0.8 lies between the two alphas of the ground art: 255 passes and the 180 edge row does
        // not.
        clip->setAlphaThreshold(0.8f);
        clip->setInverted(inverted);
        if (wholeScreen) {
            DrawNode* veil = DrawNode::create();
            veil->drawSolidRect(Vec2(0, 0), Vec2(1920, 1080), Color4F(0, 0, 0, 0));
            clip->addChild(veil);
        }
        Texture2D* mark = markArt();
        Node* holder = clip;
        // The inner clip spans x 300 to 1500. Of twenty marks, the first two end at 190 and 287
        // and fall wholly outside it, while the third, 234 to 384, is cut by its edge.
        if (nested) {
            ClippingNode* inner =
                ClippingNode::create(cover(solid(Color4B::WHITE), 300, 0, 1200, 1080));
            clip->addChild(inner);
            holder = inner;
        }
        for (int i = 0; i < marks; ++i) {
            // Marks are 150 wide and 97 apart, so neighbours overlap in x by 53 points; the
            // twentieth starts at 1883 and runs off the screen. Their lower edges vary from 440 to
            // 599, which keeps them around the jagged ground line.
            float x = 40 + 97.0f * static_cast<float>(i);
            float y = 440 + static_cast<float>((i * 37) % 160);
            holder->addChild(cover(mark, x, y, 150, 150));
        }
        scene->addChild(clip);
        // Comes after the clip, so stencil state left behind by it would show up against the scene
        // that has no clip.
        scene->addChild(cover(solid(Color4B(255, 255, 255, 90)), 1500, 900, 300, 100));
        return scene;
    }

    // Copies the bytes out because the next render releases frame_. The length is passed
    // explicitly since pixel data may contain zero bytes.
    std::string pixels(Scene* scene) {
        render(scene);
        return std::string(reinterpret_cast<const char*>(frame_->getData()), frame_->getDataLen());
    }
};

TEST_F(ClipCost, ACropWithoutContentDrawsAndClearsNothing) {
    Scene* withClip = marksScene(0, false, false, false);
    std::string shown = pixels(withClip);
    // The counters must be read before the second scene is rendered, as they then describe that
    // one.
    double fill = renderer()->getFilledPixels();
    unsigned int calls = renderer()->getDrawCalls();
    EXPECT_EQ(renderer()->getStencilClearedPixels(), 0);

    // The same scene without the clip at all fills and draws exactly the same.
    Scene* without = marksScene(0, false, false, false);
    for (Node* child : without->getChildren()) {
        if (dynamic_cast<ClippingNode*>(child)) {
            // Removal changes the list being walked, so the loop has to stop right here. The clip
            // is a direct child of the scene, so no deeper search is needed.
            child->removeFromParent();
            break;
        }
    }
    EXPECT_EQ(pixels(without), shown);
    EXPECT_DOUBLE_EQ(renderer()->getFilledPixels(), fill);
    EXPECT_EQ(renderer()->getDrawCalls(), calls);
}

TEST_F(ClipCost, StencilWorkIsBoundedByTheMarksArea) {
    render(marksScene(0, false, false, false));
    double bare = renderer()->getFillScreens();
    render(marksScene(20, false, false, false));
    // 20 marks of 22,500 square points are 450,000, or about 0.217 of a screen. The fill limit
    // below is thus about 0.444 screens on top of the bare scene.
    double marks = 20 * 150.0 * 150.0 / kScreenPoints;
    // The marks themselves, and the stencil under rectangles that together cover no more than
    // the marks do (overlaps counted twice); a full-screen stencil would cost a whole map.
    EXPECT_LE(renderer()->getFillScreens() - bare, 2 * marks + 0.01);
    // Cleared stencil is counted in framebuffer pixels, hence the division by 480 x 270. The limit
    // comes to about 29,400 of 129,600 pixels.
    EXPECT_LE(renderer()->getStencilClearedPixels() / (480.0 * 270.0), marks + 0.01);
    // The same marks with the full-screen child must cost over one more screen, which proves that
    // the meter would notice a stencil that is not cropped.
    render(marksScene(20, false, true, false));
    EXPECT_GT(renderer()->getFillScreens() - bare, 1.0) << "the whole-screen reference";
}

TEST_F(ClipCost, MarksShowTheSamePixelsAsUnderAWholeScreenStencil) {
    struct Case {
        const char* name;
        int marks;
        bool inverted, nested;
    };
    const Case cases[] = {
        {"one mark", 1, false, false},
        {"twenty overlapping marks", 20, false, false},
        {"inverted", 20, true, false},
        {"inside a narrower clip", 20, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string cropped = pixels(marksScene(c.marks, c.inverted, false, c.nested));
        std::string whole = pixels(marksScene(c.marks, c.inverted, true, c.nested));
        // Has to be fatal: the loop below indexes both strings by the length of the first.
        ASSERT_EQ(cropped.size(), whole.size());
        size_t differing = 0;
        for (size_t i = 0; i < cropped.size(); ++i) {
            // Counting unequal bytes lets a failure print one number instead of two whole frames.
            differing += cropped[i] != whole[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0u);
        // And the marks did show: the frame differs from one without them.
        EXPECT_NE(cropped, pixels(marksScene(0, c.inverted, false, c.nested)));
    }
}

TEST(FillMeterArea, TrianglesAreCountedInsideTheClipOnly) {
    const Rect clip(0, 0, 100, 50);
    struct Case {
        const char* name;
        Vec2 a, b, c;
        double area;
    };
    // The third case from the end but one, cut at y = 50, loses a 50 x 50 corner: 5000 - 1250 =
    // 3750. The covering triangle leaves just the clip itself, 100 x 50 = 5000.
    const Case cases[] = {
        {"inside", {10, 10}, {30, 10}, {10, 30}, 200},
        {"either winding", {10, 10}, {10, 30}, {30, 10}, 200},
        {"outside", {200, 10}, {300, 10}, {200, 40}, 0},
        {"cut by the top edge", {0, 0}, {100, 0}, {0, 100}, 3750},
        {"covering the clip", {-1000, -1000}, {1000, -1000}, {0, 1000}, 5000},
        {"degenerate", {10, 10}, {20, 20}, {30, 30}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(FillMeter::clippedTriangleArea(c.a, c.b, c.c, clip), c.area, 1e-6);
    }
}

TEST(ClipRegionsMerge, KeepsDistantPiecesApartAndJoinsOverlappingOnes) {
    const Rect a(0, 0, 100, 100), farAway(1000, 0, 100, 100), overlapping(50, 0, 100, 100);
    const Rect inside(10, 10, 20, 20), empty(500, 500, 0, 10);

    // One rectangle around both would be 1100 x 100, or 110,000, against 20,000 for the two apart,
    // so they stay separate.
    EXPECT_EQ(ClipRegions::merge({a, farAway}, 8).size(), 2u);
    std::vector<Rect> joined = ClipRegions::merge({a, overlapping}, 8);
    ASSERT_EQ(joined.size(), 1u) << "one 150 x 100 costs less than two 100 x 100";
    EXPECT_TRUE(joined[0] == Rect(0, 0, 150, 100));
    std::vector<Rect> swallowed = ClipRegions::merge({a, inside, empty}, 8);
    ASSERT_EQ(swallowed.size(), 1u) << "a piece inside another and an empty one add nothing";
    EXPECT_TRUE(swallowed[0] == a);
    // No pair here is worth joining, which leaves three pieces against a cap of 2. The result is
    // the bounding box of all three, even though it is mostly empty space.
    std::vector<Rect> capped = ClipRegions::merge({a, farAway, Rect(0, 1000, 10, 10)}, 2);
    ASSERT_EQ(capped.size(), 1u) << "beyond the cap, one rectangle around all";
    EXPECT_TRUE(capped[0] == Rect(0, 0, 1100, 1010));
    EXPECT_TRUE(ClipRegions::merge({}, 8).empty());
}
