/*
 * Loads exported skeletons and atlases from a directory beside the source tree, builds each one
 * and plays it, skipping the case when the skeleton file is absent. It first compares names, bone
 * counts and the setup-pose bounds with the exported data, then advances in 1/60 s steps to check
 * that something is drawn and that bone matrices stay finite.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SkeletonFixtures.h"
#include "platform/FileUtils.h"

using namespace skeleton_test;

namespace {

// The macro must be a string literal for this joining to compile. File stems are appended
// directly, so the closing slash is needed.
const std::string kCompatDir = ARCSHOT_SOURCE_DIR "/../shared/compat/dragonbones/";

struct Export {
    const char* stem;
    const char* armature;
    const char* animation;
    size_t bones;
};

class CompatExportTest : public ::testing::TestWithParam<Export> {};

TEST_P(CompatExportTest, LoadsBuildsAndAdvances) {
    const Export& e = GetParam();
    // Only the skeleton file decides the skip; once it is there, a missing atlas fails the test.
    if (!ax::FileUtils::getInstance()->isFileExist(kCompatDir + e.stem + "_ske.json")) {
        GTEST_SKIP() << "no editor exports at " << kCompatDir;
    }
    ax::SkeletonFactory f;
    const ax::SkeletonData* data = f.loadSkeletonData(kCompatDir + e.stem + "_ske.json");
    ASSERT_NE(data, nullptr);
    const ax::TextureAtlasData* atlas = f.loadTextureAtlasData(kCompatDir + e.stem + "_tex.json");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->imageFullPath, kCompatDir + e.stem + "_tex.png");
    const ax::ArmatureData* armature = data->armature("");
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->name, e.armature);
    EXPECT_EQ(armature->bones.size(), e.bones);

    ax::ArmatureDisplay* d = f.buildArmatureDisplay(e.armature, data->name);
    ASSERT_NE(d, nullptr);
    // Keeps the display alive whatever happens to the pool, and is balanced by the release at the
    // end.
    d->retain();
    ax::Animation* anim = d->getAnimation();
    EXPECT_TRUE(anim->hasAnimation(e.animation));
    EXPECT_TRUE(anim->isPlaying());  // defaultActions
    EXPECT_EQ(anim->getLastAnimationName(), e.animation);
    {
        // The setup pose drawn with our transforms lies inside the box the editor exported and
        // fills most of it (the editor's box is a little generous around the limbs).
        ax::Rect up = d->getArmatureBounds();
        // Turns the y-up box into the file's y-down space. The top edge becomes the smallest y: a
        // box from 0 to 100 becomes -100 to 0.
        ax::Rect down(up.getMinX(), -up.getMaxY(), up.size.width, up.size.height);
        const ax::Rect& aabb = armature->aabb;
        EXPECT_GE(down.getMinX(), aabb.getMinX() - 10);
        EXPECT_LE(down.getMaxX(), aabb.getMaxX() + 10);
        EXPECT_GE(down.getMinY(), aabb.getMinY() - 10);
        EXPECT_LE(down.getMaxY(), aabb.getMaxY() + 10);
        // The limits above would also accept a tiny box, so the area has to exceed half of the
        // exported one.
        EXPECT_GT(down.size.width * down.size.height, 0.5f * aabb.size.width * aabb.size.height);
    }
    for (int i = 0; i < 12; ++i) {
        d->getArmature()->advanceTime(1 / 60.0f);
    }
    // Mid-animation (the bullet fades out to nothing at its end).
    std::vector<ax::SkeletonQuad> quads;
    d->collectQuads(ax::AffineTransform::IDENTITY, ax::Color4F::WHITE, quads);
    EXPECT_FALSE(quads.empty());
    // The drawn images stay near the exported setup-pose box.
    ax::Rect box = d->getArmatureBounds();
    const ax::Rect& aabb = armature->aabb;
    EXPECT_NEAR(box.getMidX(), aabb.getMidX(), aabb.size.width * 0.5f + 20);
    // Another 3.3 s or so, long enough for a NaN or runaway value to build up and reach the bone
    // matrices.
    for (int i = 0; i < 200; ++i) {
        d->getArmature()->advanceTime(1 / 60.0f);
    }
    for (const auto& bone : d->getArmature()->getBones()) {
        const ax::AffineTransform& m = bone->getGlobalMatrix();
        EXPECT_TRUE(std::isfinite(m.a) && std::isfinite(m.d) && std::isfinite(m.tx) &&
                    std::isfinite(m.ty))
            << bone->getName();
    }
    d->release();
    // No Director frame runs here to drain the pool, so the test does it itself.
    ax::AutoreleasePool::getInstance()->clear();
}

INSTANTIATE_TEST_SUITE_P(
    Exports, CompatExportTest,
    ::testing::Values(Export{"mecha_1002_101d_show", "mecha_1002_101d", "idle", 20},
                      Export{"bullet_01", "bullet_01", "idle", 2}),
    [](const ::testing::TestParamInfo<Export>& info) { return std::string(info.param.armature); });

}  // namespace
