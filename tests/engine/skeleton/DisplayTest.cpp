/*
 * Checks what a built armature hands over for drawing: the corners, texture coordinates and
 * colours of its quads, and which slots yield a quad at all. Each test builds a display through
 * Rig, may change slots through the armature, and reads the result back, mostly with quadsOf(),
 * which collects with an identity transform and a white tint. Expected corners are therefore in
 * the y-down space of the file, while getArmatureBounds() and getBoundingBox() answer with y up.
 * Rig holds a reference to the displays it builds, so the tests keep plain pointers.
 */
#include <gtest/gtest.h>

#include "SkeletonFixtures.h"

using namespace skeleton_test;

namespace {

std::vector<ax::SkeletonQuad> quadsOf(ax::ArmatureDisplay* d) {
    std::vector<ax::SkeletonQuad> out;
    // Identity: the file's own y-down armature space.
    d->collectQuads(ax::AffineTransform::IDENTITY, ax::Color4F::WHITE, out);
    return out;
}

// Serves positions and texture coordinates alike; the tolerance of 0.001 is well below one texel
// of the 128 pixel high hero atlas, about 0.0078.
void expectPoint(const ax::Vec2& p, float x, float y) {
    EXPECT_NEAR(p.x, x, 1e-3);
    EXPECT_NEAR(p.y, y, 1e-3);
}

// The rifle's path differs from its name, so its image has to be found by path; the pistol has no
// path and its image goes by the display's name.
const char* const kArsenal = R"({"name": "arsenal", "version": "5.5", "armature": [{
    "name": "rack", "bone": [{"name": "root"}],
    "slot": [{"name": "gun", "parent": "root"}],
    "skin": [{"slot": [{"name": "gun", "display": [
        {"name": "pistol", "transform": {"x": 5}},
        {"name": "rifle", "path": "arsenal/rifle", "transform": {"x": 30, "y": -2},
         "pivot": {"x": 0.25, "y": 0.5}}]}]}]}]})";
const char* const kArsenalAtlas = R"({"name": "arsenal", "imagePath": "arsenal.png",
    "width": 32, "height": 32, "SubTexture": [
    {"name": "pistol", "x": 0, "y": 0, "width": 8, "height": 8},
    {"name": "arsenal/rifle", "x": 8, "y": 0, "width": 20, "height": 8}]})";

TEST(ArmatureDisplay, HeroImagesSitWhereTheLayoutPutsThem) {
    Rig rig;
    ax::ArmatureDisplay* d = rig.build(kHeroSkeleton, kHeroAtlas);
    ASSERT_NE(d, nullptr);
    std::vector<ax::SkeletonQuad> q = quadsOf(d);
    ASSERT_EQ(q.size(), 2u);
    // Slot order is draw order: body first.
    expectPoint(q[0].position[0], -20, -80);
    // Corner 0 is top left and corner 3 bottom right. The body bone is at (0, -50) with the 40x60
    // image centred on it: x from -20 to 20, y from -80 to -20.
    expectPoint(q[0].position[3], 20, -20);
    expectPoint(q[0].uv[0], 1 / 64.0f, 1 / 128.0f);
    expectPoint(q[0].uv[3], 41 / 64.0f, 61 / 128.0f);
    // The arm is trimmed by a pixel on the left: its 38 drawn pixels start one in.
    expectPoint(q[1].position[0], 11, -75);
    // The arm bone is at (10, -70) and its pivot (0, 0.5) counts in the untrimmed 40x10 frame:
    // left 10 + 1 = 11, right 11 + 38 = 49, top -70 - 5 = -75.
    expectPoint(q[1].position[3], 49, -65);

    // The right edge is the drawn arm's 49, not the 50 that the aabb in the file would give (-20 +
    // 70).
    ax::Rect bounds = d->getArmatureBounds();  // y up
    EXPECT_NEAR(bounds.getMinX(), -20, 1e-3);
    EXPECT_NEAR(bounds.getMaxX(), 49, 1e-3);
    EXPECT_NEAR(bounds.getMinY(), 20, 1e-3);
    EXPECT_NEAR(bounds.getMaxY(), 80, 1e-3);
    d->setPosition(100, 10);
    d->setScaleX(-1);  // facing the other way
    // Mirroring turns the right edge 49 into the left edge 100 - 49 = 51, and the top becomes 10 +
    // 80 = 90.
    ax::Rect box = d->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 100 - 49, 1e-3);
    EXPECT_NEAR(box.getMaxY(), 90, 1e-3);
}

TEST(ArmatureDisplay, SlotColourVisibilityAndDisplayIndex) {
    Rig rig;
    ax::ArmatureDisplay* d = rig.build(kHeroSkeleton, kHeroAtlas);
    ASSERT_NE(d, nullptr);
    ax::Slot* body = d->getArmature()->getSlot("body");
    ax::ColorTransform half;
    half.alphaMultiplier = 0.5f;
    half.redMultiplier = 0.25f;
    body->setColor(half);
    d->setOpacity(128);
    std::vector<ax::SkeletonQuad> q;
    // The tint comes from the caller: body alpha is 0.5 * 0.5 = 0.25, without the node's opacity
    // of 128. Red stays 0.25, so the colour is not premultiplied by alpha.
    d->collectQuads(ax::AffineTransform::IDENTITY, ax::Color4F(1, 1, 1, 0.5f), q);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_FLOAT_EQ(q[0].color.a, 0.25f);
    EXPECT_FLOAT_EQ(q[0].color.r, 0.25f);
    EXPECT_FLOAT_EQ(q[1].color.a, 0.5f);

    body->setVisible(false);
    EXPECT_EQ(quadsOf(d).size(), 1u);
    body->setVisible(true);
    body->setDisplayIndex(-1);
    EXPECT_EQ(quadsOf(d).size(), 1u);
    body->setDisplayIndex(7);  // past the list: nothing, and no crash
    EXPECT_EQ(quadsOf(d).size(), 1u);
    body->setDisplayIndex(0);
    EXPECT_EQ(quadsOf(d).size(), 2u);
}

TEST(ArmatureDisplay, ReplacedDisplayBringsItsOwnTransformAndPivot) {
    Rig rig;
    ax::ArmatureDisplay* hero = rig.build(kHeroSkeleton, kHeroAtlas);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(rig.factory.parseSkeletonData(kArsenal), nullptr);
    ASSERT_NE(rig.factory.parseTextureAtlasData(kArsenalAtlas, ""), nullptr);
    ax::Slot* arm = hero->getArmature()->getSlot("arm");

    // Without an index the replacement takes the place of the display being shown, so it is
    // current at once.
    ASSERT_TRUE(rig.factory.replaceSlotDisplay("arsenal", "rack", "gun", "rifle", arm));
    ASSERT_NE(arm->getCurrentDisplay(), nullptr);
    EXPECT_EQ(arm->getCurrentDisplay()->data.name, "rifle");
    std::vector<ax::SkeletonQuad> q = quadsOf(hero);
    ASSERT_EQ(q.size(), 2u);
    // Arm origin (10, -70) + display offset (30, -2); the 20x8 image pivots at (5, 4).
    expectPoint(q[1].position[0], 35, -76);
    expectPoint(q[1].position[3], 55, -68);
    expectPoint(q[1].uv[0], 8 / 32.0f, 0);

    // The shared data is untouched: a new hero still holds its own arm.
    ax::ArmatureDisplay* other = rig.factory.buildArmatureDisplay("hero", "hero");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getArmature()->getSlot("arm")->getCurrentDisplay()->data.name, "hero/arm");

    // A new position in the list, selected by index like a timeline would.
    ASSERT_TRUE(rig.factory.replaceSlotDisplay("arsenal", "rack", "gun", "pistol", arm, 1));
    // Filling position 1 does not select it; the rifle at index 0 stays current until the index
    // changes.
    EXPECT_EQ(arm->getCurrentDisplay()->data.name, "rifle");
    arm->setDisplayIndex(1);
    EXPECT_EQ(arm->getCurrentDisplay()->data.name, "pistol");

    // In turn an unknown display, armature and skeleton, then a null slot. The pistol still being
    // current afterwards shows that a failed call leaves the slot as it was.
    EXPECT_FALSE(rig.factory.replaceSlotDisplay("arsenal", "rack", "gun", "cannon", arm));
    EXPECT_FALSE(rig.factory.replaceSlotDisplay("arsenal", "shelf", "gun", "rifle", arm));
    EXPECT_FALSE(rig.factory.replaceSlotDisplay("nope", "rack", "gun", "rifle", arm));
    EXPECT_FALSE(rig.factory.replaceSlotDisplay("arsenal", "rack", "gun", "rifle", nullptr));
    EXPECT_EQ(arm->getCurrentDisplay()->data.name, "pistol");
}

TEST(ArmatureDisplay, NestedArmatureDrawsThroughItsSlotAndAnimates) {
    std::string json = R"({"name": "nest", "version": "5.5", "frameRate": 10, "armature": [
      {"name": "outer", "bone": [{"name": "root"}, {"name": "holder", "parent": "root",
         "transform": {"x": 100}}],
       "slot": [{"name": "inner", "parent": "holder", "color": {"aM": 50}}],
       "skin": [{"slot": [{"name": "inner", "display": [{"type": "armature", "path": "inner"}]}]}]},
      {"name": "inner", "bone": [{"name": "b"}], "slot": [{"name": "dot", "parent": "b"}],
       "skin": [{"slot": [{"name": "dot", "display": [{"name": "dot"}]}]}],
       "animation": [{"name": "drift", "duration": 10, "playTimes": 0, "bone": [{"name": "b",
         "translateFrame": [{"duration": 10, "tweenEasing": 0}, {"duration": 0, "x": 10}]}]}]}]})";
    std::string atlas = R"({"name": "nest", "width": 16, "height": 16,
        "SubTexture": [{"name": "dot", "x": 0, "y": 0, "width": 10, "height": 10}]})";
    Rig rig;
    ax::ArmatureDisplay* d = rig.build(json, atlas, "outer");
    ASSERT_NE(d, nullptr);
    std::vector<ax::SkeletonQuad> q = quadsOf(d);
    ASSERT_EQ(q.size(), 1u);
    // The holder bone puts the child at x = 100 and the 10x10 dot is centred there, so its left
    // edge is 95. The outer slot's alpha of 50 percent carries over to the child's quad.
    expectPoint(q[0].position[0], 95, -5);
    EXPECT_FLOAT_EQ(q[0].color.a, 0.5f);
    // The child plays its default animation and is advanced by its parent.
    d->getArmature()->advanceTime(0.5f);
    // At frame rate 10 the 10-frame drift lasts 1 s, so after 0.5 s the dot has moved 5 of its 10
    // units: 95 + 5 = 100.
    q = quadsOf(d);
    ASSERT_EQ(q.size(), 1u);
    expectPoint(q[0].position[0], 100, -5);
}

// The slot's single display is the armature that contains it, so the build has to cut the nesting
// off. No level holds an image, which is why the quad list is empty wherever the cut falls.
TEST(ArmatureDisplay, SelfNestingArmatureBuildsWithoutRunningAway) {
    std::string json = R"({"name": "loop", "version": "5.5", "armature": [
      {"name": "loop", "bone": [{"name": "b"}], "slot": [{"name": "s", "parent": "b"}],
       "skin": [{"slot": [{"name": "s", "display": [{"type": "armature", "path": "loop"}]}]}]}]})";
    Rig rig;
    ax::ArmatureDisplay* d = rig.build(json);
    ASSERT_NE(d, nullptr);
    d->getArmature()->advanceTime(0.1f);
    EXPECT_TRUE(quadsOf(d).empty());
}

}  // namespace
