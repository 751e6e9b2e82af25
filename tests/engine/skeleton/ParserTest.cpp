/*
 * Checks the way from JSON text to usable data: broken input must give null and a reason, odd but
 * readable values must fall back to defaults, and an older timeline layout must play like the
 * current one. The skeleton and atlas parsers are called directly for this, while the layout test
 * plays a whole armature through Rig. The factory test then follows loaded data through building,
 * removal and clearing, managing references by hand because it uses no Rig. The last test covers
 * the text summaries made from the same hero files.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SkeletonFixtures.h"
#include "skeleton/SkeletonParser.h"
#include "skeleton/SkeletonSummary.h"
#include "skeleton/TextureAtlasParser.h"

using namespace skeleton_test;

namespace {

// Length is passed explicitly, so an empty string is a valid call with size 0. Tests that expect
// success may leave error null.
std::shared_ptr<ax::SkeletonData> parse(const std::string& json, std::string* error = nullptr) {
    return ax::SkeletonParser::parse(json.data(), json.size(), 1, error);
}

// The label becomes part of the test name, so it must be unique and hold only letters, digits or
// underscores. errorMentions is a fragment to find in the message, which leaves the rest of the
// wording free to change.
struct BadFile {
    const char* label;
    std::string json;
    const char* errorMentions;
};

class MalformedSkeletonTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(MalformedSkeletonTest, GivesAReasonAndNoData) {
    std::string error;
    EXPECT_EQ(parse(GetParam().json, &error), nullptr);
    EXPECT_NE(error.find(GetParam().errorMentions), std::string::npos) << error;
}

// The cases go from unreadable text, through a wrong top-level shape, to files that are valid JSON
// but whose bones or slots refer to each other wrongly. The ghost case expects the missing
// parent's name in the message, so that a user can find it.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedSkeletonTest,
    ::testing::Values(
        BadFile{"empty", "", "empty"}, BadFile{"notJson", "armature: hero", "JSON"},
        BadFile{"topLevelArray", R"([{"armature": []}])", "object"},
        BadFile{"noArmature", R"({"version": "5.5"})", "no armature"},
        BadFile{"emptyArmatureList", R"({"version": "5.5", "armature": []})", "no armature"},
        BadFile{"unknownVersion", R"({"version": "3.0", "armature": [{}]})", "version"},
        BadFile{"armatureNotObject", R"({"version": "5.5", "armature": [3]})", "not an object"},
        BadFile{"orphanBone", skeletonWith(R"("bone": [{"name": "a", "parent": "ghost"}])"),
                "ghost"},
        BadFile{"boneCycle", skeletonWith(R"("bone": [{"name": "a", "parent": "b"},
                                                      {"name": "b", "parent": "a"}])"),
                "ancestor"},
        BadFile{"ownParent", skeletonWith(R"("bone": [{"name": "a", "parent": "a"}])"), "ancestor"},
        BadFile{"slotOnMissingBone",
                skeletonWith(R"("bone": [{"name": "a"}], "slot": [{"name": "s", "parent": "x"}])"),
                "unknown bone"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.label); });

TEST(SkeletonParser, EveryTruncationIsRejectedCleanly) {
    std::string full = kHeroSkeleton;
    for (size_t n = 0; n < full.size(); ++n) {
        // A fresh string for each prefix, so a message left by the previous length cannot pass for
        // this one.
        std::string error;
        std::string cut = full.substr(0, n);
        EXPECT_EQ(parse(cut, &error), nullptr) << "prefix of " << n;
        EXPECT_FALSE(error.empty());
    }
    // The uncut text must load, otherwise the loop would prove nothing about truncation.
    EXPECT_NE(parse(full), nullptr);
}

// One file packs in many odd values: numbers as strings, null, "NaN", an overflowing exponent,
// unknown members and a timeline for a bone that does not exist. None of them may fail the load.
TEST(SkeletonParser, LenientValuesTakeTheirDefaults) {
    std::string json = R"({"name": "odd", "version": "5.0", "frameRate": 0, "future": {"x": 1},
      "armature": [{"name": "odd", "frameRate": "NaN",
        "bone": [{"name": "b", "inheritRotation": "0", "inheritScale": 0,
                  "transform": {"x": "NaN", "y": null, "scX": "2"}}],
        "slot": [{"name": "s", "parent": "b", "displayIndex": null, "color": {"aM": "NaN"}}],
        "skin": [{"slot": [{"name": "s", "display": [null, {"name": "img", "type": "IMAGE",
                   "pivot": {"x": 0.25}}]}]}],
        "animation": [{"name": "a", "duration": -5, "playTimes": "NaN", "weird": [1, 2],
          "bone": [{"name": "b", "translateFrame": [{"x": "1e999"}]},
                   {"name": "nobody", "translateFrame": [{"x": 1}]}],
          "slot": [{"name": "s", "displayFrame": [{"duration": 1}, {"value": 1}]}]}]}]})";
    std::string error;
    auto data = parse(json, &error);
    ASSERT_NE(data, nullptr) << error;
    // A frame rate of 0 is unusable and becomes 24; the armature's "NaN" ends up at 24 as well.
    EXPECT_FLOAT_EQ(data->frameRate, 24);
    const ax::ArmatureData& a = data->armatures.at(0);
    EXPECT_FLOAT_EQ(a.frameRate, 24);
    const ax::BoneData& b = a.bones.at(0);
    // Flags are accepted as the string "0" and as the number 0, and an absent flag means true.
    EXPECT_FALSE(b.inheritRotation);
    EXPECT_FALSE(b.inheritScale);
    EXPECT_TRUE(b.inheritTranslation);
    EXPECT_FLOAT_EQ(b.transform.x, 0);
    EXPECT_FLOAT_EQ(b.transform.scaleX, 2);
    EXPECT_EQ(a.slots.at(0).displayIndex, 0);
    // Colour multipliers are percentages in the file, so the default for an unreadable aM is 100,
    // which is 1 here.
    EXPECT_FLOAT_EQ(a.slots.at(0).color.alphaMultiplier, 1);
    const std::vector<ax::DisplayData>* displays = a.skin("")->displaysFor("s");
    ASSERT_NE(displays, nullptr);
    ASSERT_EQ(displays->size(), 2u);
    // A null entry is kept as an empty display. Dropping it would shift the image from index 1 to
    // 0 and make display keys select the wrong entry.
    EXPECT_EQ((*displays)[0].type, ax::DisplayType::Empty);
    // The type is matched without regard to case, and the path falls back to the name.
    EXPECT_EQ((*displays)[1].type, ax::DisplayType::Image);
    EXPECT_EQ((*displays)[1].path, "img");
    // A pivot that is present but partial means 0 for the missing coordinate.
    EXPECT_FLOAT_EQ((*displays)[1].pivot.x, 0.25f);
    EXPECT_FLOAT_EQ((*displays)[1].pivot.y, 0);
    const ax::AnimationData& anim = a.animations.at(0);
    // A negative duration is raised to 0, and an unreadable playTimes means play once, not loop
    // forever.
    EXPECT_FLOAT_EQ(anim.duration, 0);
    EXPECT_EQ(anim.playTimes, 1);
    // The timeline for the unknown bone is dropped, and the overflowing 1e999 reads as 0 instead
    // of infinity.
    ASSERT_EQ(anim.bones.size(), 1u);
    EXPECT_FLOAT_EQ(anim.bones[0].translate.keys.at(0).value.x, 0);
    ASSERT_EQ(anim.slots.size(), 1u);
    EXPECT_EQ(anim.slots[0].display.keys.at(1).value, 1);
    // The first animation becomes the default, but with no defaultActions in the file it does not
    // start when the armature is built.
    EXPECT_EQ(a.defaultAnimation, "a");
    EXPECT_FALSE(a.playsOnBuild);
}

TEST(SkeletonParser, OlderFrameArraysLoadLikeTheNewLayout) {
    // Bone and slot timelines as single `frame` lists, with an event on a bone key.
    std::string json = R"({"name": "old", "version": "4.5", "frameRate": 10, "armature": [{
      "name": "old", "bone": [{"name": "b", "transform": {"skX": 10, "skY": 10}}],
      "slot": [{"name": "s", "parent": "b"}],
      "skin": [{"name": "main", "slot": [{"name": "s", "display": [{"name": "x"}, {"name": "y"}]}]}],
      "animation": [{"name": "go", "duration": 10, "playTimes": 0,
        "bone": [{"name": "b", "frame": [
          {"duration": 10, "tweenEasing": 0, "tweenRotate": 1, "event": "hit",
           "transform": {"x": 0, "skX": 0, "skY": 0}},
          {"duration": 0, "transform": {"x": 20, "y": 4, "skX": 90, "skY": 90, "scX": 3}}]}],
        "slot": [{"name": "s", "frame": [
          {"duration": 5, "displayIndex": 0, "tweenEasing": 0, "color": {"aM": 0}},
          {"duration": 5, "displayIndex": 1, "color": {"aM": 100}}]}]}]}]})";
    Rig rig;
    ax::ArmatureDisplay* d = rig.build(json);
    ASSERT_NE(d, nullptr);
    std::vector<std::string> events;
    d->addEventListener(ax::ArmatureEvent::FRAME_EVENT, [&](const ax::ArmatureEvent& e) {
        events.push_back(e.name + "@" + e.bone);
    });
    ax::Armature* a = d->getArmature();
    d->getAnimation()->play("go");
    // At frame rate 10 this is frame 2.5, a quarter of the way through the 10-frame bone key and
    // halfway through the 5-frame slot key. The event sits on the key at frame 0, so it has been
    // sent by now.
    a->advanceTime(0.25f);
    EXPECT_EQ(events, std::vector<std::string>{"hit@b"});
    ax::Bone* b = a->getBone("b");
    // Key values are offsets on the bone's own transform, here a quarter of (20, 4).
    EXPECT_NEAR(b->getGlobalPosition().x, 5, 1e-3);
    EXPECT_NEAR(b->getGlobalPosition().y, 1, 1e-3);
    // The bone's own 10 degrees plus a quarter of 90. The tweenRotate of 1 adds no full turn to
    // this change.
    EXPECT_NEAR(degrees(b->getPose().rotation), 10 + 22.5f, 1e-3);
    // Scale runs from 1 to 3, so a quarter gives 1.5.
    EXPECT_NEAR(b->getPose().scaleX, 1.5f, 1e-4);
    ax::Slot* s = a->getSlot("s");
    EXPECT_EQ(s->getDisplayIndex(), 0);
    EXPECT_NEAR(s->getColor().alphaMultiplier, 0.5f, 1e-4);
    // Now at frame 7.5, inside the second slot key, which shows display 1 at full alpha.
    a->advanceTime(0.5f);
    EXPECT_EQ(s->getDisplayIndex(), 1);
    EXPECT_NEAR(s->getColor().alphaMultiplier, 1, 1e-4);
}

TEST(TextureAtlasParser, ReadsRegionsTrimAndRotation) {
    std::string json = R"({"name": "atlas", "imagePath": "a.png", "width": 64, "height": 32,
        "SubTexture": [
          {"name": "plain", "x": 1, "y": 2, "width": 3, "height": 4},
          {"name": "trim", "x": 0, "y": 0, "width": 36, "height": 36, "frameX": -1, "frameY": -1,
           "frameWidth": 38, "frameHeight": 38},
          {"name": "halfTrim", "x": 0, "y": 0, "width": 5, "height": 5, "frameWidth": 0,
           "frameHeight": 9},
          {"name": "turned", "x": 0, "y": 0, "width": 10, "height": 20, "rotated": true}]})";
    std::string error;
    auto atlas = ax::TextureAtlasParser::parse(json.data(), json.size(), &error);
    ASSERT_NE(atlas, nullptr) << error;
    EXPECT_EQ(atlas->imagePath, "a.png");
    EXPECT_EQ(atlas->textures.size(), 4u);
    ASSERT_NE(atlas->find("plain"), nullptr);
    EXPECT_EQ(atlas->find("plain")->region, ax::Rect(1, 2, 3, 4));
    EXPECT_FALSE(atlas->find("plain")->trimmed);
    EXPECT_TRUE(atlas->find("trim")->trimmed);
    // The frame is the size before trimming, 38x38, although only 36x36 pixels are stored.
    EXPECT_EQ(atlas->find("trim")->frameSize(), ax::Size(38, 38));
    // A frame with zero width is no usable frame, so the region counts as untrimmed despite its
    // frameHeight.
    EXPECT_FALSE(atlas->find("halfTrim")->trimmed);
    // For a rotated region the 10x20 written in the file comes back with its sides swapped.
    EXPECT_EQ(atlas->find("turned")->regionSize(), ax::Size(20, 10));
    EXPECT_EQ(atlas->find("missing"), nullptr);

    for (std::string bad :
         {std::string(""), std::string("{"), std::string("[]"), std::string(R"({"name": "x"})")}) {
        EXPECT_EQ(ax::TextureAtlasParser::parse(bad.data(), bad.size(), &error), nullptr) << bad;
        EXPECT_FALSE(error.empty());
    }
    std::string hero = kHeroAtlas;
    for (size_t n = 0; n < hero.size(); ++n) {
        // The rest of the text still follows in memory, so the parser must stop at the given size
        // and not look for a terminator. It must also accept a null error pointer.
        EXPECT_EQ(ax::TextureAtlasParser::parse(hero.data(), n, nullptr), nullptr);
    }
}

TEST(SkeletonFactory, LoadBuildRemoveAndClear) {
    ax::SkeletonFactory f;
    EXPECT_EQ(f.parseSkeletonData("{"), nullptr);
    ASSERT_NE(f.parseSkeletonData(kHeroSkeleton, "", 2), nullptr);
    ASSERT_NE(f.getSkeletonData("hero"), nullptr);
    ASSERT_NE(f.parseTextureAtlasData(kHeroAtlas, "/tmp/hero_tex.png"), nullptr);
    EXPECT_EQ(f.getTextureAtlasData("hero")->imageFullPath, "/tmp/hero_tex.png");
    EXPECT_EQ(f.buildArmatureDisplay("villain"), nullptr);
    EXPECT_EQ(f.buildArmatureDisplay("hero", "elsewhere"), nullptr);
    ax::ArmatureDisplay* d = f.buildArmatureDisplay("hero");  // any skeleton that has it
    ASSERT_NE(d, nullptr);
    // The factory's displays are autoreleased; this reference keeps d usable independently of the
    // pool. The second display below is not retained and lives until the pool is cleared at the
    // end.
    d->retain();
    // Loaded at scale 2: lengths double.
    EXPECT_NEAR(d->getArmature()->getBone("arm")->getGlobalPosition().y, -140, 1e-3);
    // An unknown skin falls back to the default one.
    ax::ArmatureDisplay* skinned = f.buildArmatureDisplay("hero", "hero", "winter");
    ASSERT_NE(skinned, nullptr);
    EXPECT_NE(skinned->getArmature()->getSlot("arm")->getCurrentDisplay(), nullptr);

    f.removeSkeletonData("hero");
    EXPECT_EQ(f.getSkeletonData("hero"), nullptr);
    EXPECT_EQ(f.buildArmatureDisplay("hero"), nullptr);
    f.clear();
    EXPECT_EQ(f.getTextureAtlasData("hero"), nullptr);
    // Live armatures keep what they were built from.
    d->getAnimation()->play("raise");
    d->getArmature()->advanceTime(0.5f);
    std::vector<ax::SkeletonQuad> q;
    d->collectQuads(ax::AffineTransform::IDENTITY, ax::Color4F::WHITE, q);
    // Posing and drawing both work after the factory has dropped the skeleton and the atlas, so a
    // live display does not depend on the factory's tables.
    EXPECT_EQ(q.size(), 2u);
    d->release();
    ax::AutoreleasePool::getInstance()->clear();
}

}  // namespace

namespace {

TEST(SkeletonSummary, NamesArmaturesAnimationsAndCounts) {
    std::string out;
    ASSERT_TRUE(ax::SkeletonSummary::describeSkeleton(kHeroSkeleton, out));
    EXPECT_NE(out.find("armature 'hero': 3 bones, 2 slots"), std::string::npos) << out;
    // 12 frames at 24 fps give the 0.500 s.
    EXPECT_NE(out.find("animation 'raise': 0.500 s (12 frames), plays 1x, default"),
              std::string::npos)
        << out;
    ASSERT_TRUE(ax::SkeletonSummary::describeAtlas(kHeroAtlas, out));
    EXPECT_NE(out.find("2 region(s)"), std::string::npos) << out;
    // On failure the output string carries the reason in place of a description.
    EXPECT_FALSE(ax::SkeletonSummary::describeSkeleton("{", out));
    EXPECT_NE(out.find("not a skeleton file"), std::string::npos);
    EXPECT_TRUE(ax::SkeletonSummary::looksLikeSkeleton(kHeroSkeleton));
    EXPECT_FALSE(ax::SkeletonSummary::looksLikeSkeleton(kHeroAtlas));
    EXPECT_TRUE(ax::SkeletonSummary::looksLikeAtlas(kHeroAtlas));
}

}  // namespace
