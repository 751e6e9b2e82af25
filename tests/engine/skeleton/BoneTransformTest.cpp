/*
 * Checks how a bone's global matrix is composed from its parents, and how such a matrix is split
 * back into position, angles and scale. The chain cases write a root, mid and tip skeleton as
 * JSON, build it through a Rig and compare the tip's matrix with values worked out by hand. The
 * remaining tests cover name lookups on the hero skeleton and a round trip through
 * SkeletonTransform.
 */
#include <gtest/gtest.h>

#include "SkeletonFixtures.h"

using namespace skeleton_test;

namespace {

struct ChainCase {
    const char* label;
    const char* root;      // transform of root
    const char* mid;       // transform of mid (child of root)
    // Pasted after mid's transform inside the same object, so it must be empty or begin with a
    // comma.
    const char* midFlags;  // extra members of mid
    ax::Vec2 tip;          // global position of tip, placed at (10, 0) under mid
    // The tip has no rotation or scale of its own, so this is mid's axis, and its length shows the
    // inherited x scale.
    ax::Vec2 tipAxis;      // tip's global x axis (a, b)
};

class BoneChainTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(BoneChainTest, TipLandsWhereTheChainPutsIt) {
    const ChainCase& c = GetParam();
    std::string bones = std::string(R"("bone": [)") +
                        // Listed child-first on purpose: the loader must order them.
                        R"({"name": "tip", "parent": "mid", "transform": {"x": 10}},)" +
                        R"({"name": "mid", "parent": "root", "transform": )" + c.mid + c.midFlags +
                        "}," + R"({"name": "root", "transform": )" + c.root + "}]";
    Rig rig;
    ax::ArmatureDisplay* d = rig.build(skeletonWith(bones));
    ASSERT_NE(d, nullptr);
    ax::Bone* tip = d->getArmature()->getBone("tip");
    ASSERT_NE(tip, nullptr);
    const ax::AffineTransform& m = tip->getGlobalMatrix();
    // In "scale", mid's (10, 10) becomes (20, 30) and the tip adds 10 * 2, giving (40, 30). In
    // "scaleNotInherited" the root still places mid at (20, 30), because the flag does not affect
    // mid's own position, but the tip adds a plain 10, giving (30, 30).
    EXPECT_NEAR(m.tx, c.tip.x, 1e-3);
    EXPECT_NEAR(m.ty, c.tip.y, 1e-3);
    // The axis tells apart cases that position alone might not: with "rotationNotInherited" mid
    // still swings to (0, 10), yet its axis stays (1, 0).
    EXPECT_NEAR(m.a, c.tipAxis.x, 1e-3);
    EXPECT_NEAR(m.b, c.tipAxis.y, 1e-3);
}

// y points down and positive angles turn clockwise on screen, as in the files.
INSTANTIATE_TEST_SUITE_P(
    Chains, BoneChainTest,
    ::testing::Values(
        ChainCase{"translation", R"({"x": 10, "y": 20})", R"({"x": 5})", "", {25, 20}, {1, 0}},
        ChainCase{"rotation", R"({"skX": 90, "skY": 90})", R"({"x": 10})", "", {0, 20}, {0, 1}},
        ChainCase{"rotationAtEachLevel",
                  R"({"skX": 90, "skY": 90})",
                  R"({"x": 10, "skX": 90, "skY": 90})",
                  "",
                  {-10, 10},
                  {-1, 0}},
        ChainCase{
            "scale", R"({"scX": 2, "scY": 3})", R"({"x": 10, "y": 10})", "", {40, 30}, {2, 0}},
        ChainCase{"scaleNotInherited",
                  R"({"scX": 2, "scY": 3})",
                  R"({"x": 10, "y": 10})",
                  R"(, "inheritScale": false)",
                  {30, 30},
                  {1, 0}},
        ChainCase{"skew", R"({"skX": 30, "skY": 0})", R"({"y": 10})", "", {5, 8.6603f}, {1, 0}},
        ChainCase{"rotationNotInherited",
                  R"({"skX": 90, "skY": 90})",
                  R"({"x": 10})",
                  R"(, "inheritRotation": false)",
                  {10, 10},
                  {1, 0}},
        ChainCase{"rotationKeptScaleDropped",
                  R"({"skX": 90, "skY": 90, "scX": 2, "scY": 2})",
                  R"({"x": 10})",
                  R"(, "inheritScale": "false")",
                  {0, 30},
                  {0, 1}},
        ChainCase{"mirrored", R"({"scX": -1})", R"({"x": 10})", "", {-20, 0}, {-1, 0}}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.label); });

TEST(BoneTransform, HeroSetupPoseAndLookups) {
    Rig rig;
    ax::ArmatureDisplay* d = rig.build(kHeroSkeleton, kHeroAtlas);
    ASSERT_NE(d, nullptr);
    ax::Armature* a = d->getArmature();
    ax::Bone* arm = a->getBone("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->getParent(), a->getBone("body"));
    // Building plays the default action; no time has passed, so this is the setup pose.
    EXPECT_NEAR(arm->getGlobalPosition().x, 10, 1e-4);
    EXPECT_NEAR(arm->getGlobalPosition().y, -70, 1e-4);
    // Unknown bone and slot names give null, so a caller must check before using the result.
    EXPECT_EQ(a->getBone("nope"), nullptr);
    ASSERT_NE(a->getSlot("arm"), nullptr);
    EXPECT_EQ(a->getSlot("arm")->getBone(), arm);
    EXPECT_EQ(a->getSlot("nope"), nullptr);
}

TEST(BoneTransform, DecomposesTheGlobalMatrix) {
    // The file stores two skew angles, here 50 and 20. The y angle becomes the rotation, 20, and
    // the skew is the difference, 50 - 20 = 30.
    ax::SkeletonTransform t = ax::SkeletonTransform::fromFile(3, 4, 50, 20, 2, 0.5f);
    ax::SkeletonTransform back = ax::SkeletonTransform::fromMatrix(t.toMatrix());
    EXPECT_NEAR(back.x, 3, 1e-5);
    EXPECT_NEAR(back.y, 4, 1e-5);
    EXPECT_NEAR(degrees(back.rotation), 20, 1e-3);
    EXPECT_NEAR(degrees(back.skew), 30, 1e-3);
    EXPECT_NEAR(back.scaleX, 2, 1e-5);
    EXPECT_NEAR(back.scaleY, 0.5f, 1e-5);
}

}  // namespace
