/*
 * Plays small skeletons, mostly written as JSON inside the tests, and checks where their bones end
 * up. Each test hands the text to a Rig, which gives back an ArmatureDisplay or null. It then
 * either starts a clip and steps it with advanceTime, or seeks with a gotoAndStop call, which
 * poses the bones at once. Bone getters answer in the file's space with y down, while
 * getBonePosition answers in node space with y up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SkeletonFixtures.h"

using namespace skeleton_test;

namespace {

// Global angle, so any turn of the parent bones is included. The bone must exist, since getBone
// gives null for an unknown name.
float armDegrees(ax::ArmatureDisplay* d) {
    return degrees(d->getArmature()->getBone("arm")->getGlobalTransform().rotation);
}

float bodyY(ax::ArmatureDisplay* d) {
    return d->getArmature()->getBone("body")->getGlobalPosition().y;
}

// One bone "b" moved in x from 0 to 100 over 10 frames (1 s at 10 fps) with the given key
// members controlling the tween.
std::string slide(const std::string& tween, const std::string& playTimes = "1") {
    // The tween text is pasted straight after the first key's duration, so it must be empty or
    // begin with a comma. The first key has no x and so stands at 0; the zero-length second key
    // marks the end at 100. A playTimes of "0" makes the clip loop.
    return skeletonWith(R"("bone": [{"name": "b"}],
        "animation": [{"name": "slide", "duration": 10, "playTimes": )" +
                        playTimes + R"(, "bone": [{"name": "b", "translateFrame": [
            {"duration": 10)" +
                        tween + R"(}, {"duration": 0, "x": 100}]}]}])");
}

float slideXAt(const std::string& tween, float progress) {
    Rig rig;
    ax::ArmatureDisplay* d = rig.build(slide(tween));
    if (!d) {
        // NAN fails every EXPECT_NEAR, so a skeleton that does not build shows up as a failed case
        // and not as a crash.
        return NAN;
    }
    d->getAnimation()->gotoAndStopByProgress("slide", progress);
    return d->getArmature()->getBone("b")->getGlobalPosition().x;
}

// The bone travels 100 units, so expectedX is also the eased progress in percent. The label
// becomes part of the test name and may hold only letters, digits and underscores.
struct TweenCase {
    const char* label;
    const char* members;
    float progress;
    float expectedX;
};

class TweenTest : public ::testing::TestWithParam<TweenCase> {};

TEST_P(TweenTest, EasesBetweenKeys) {
    const TweenCase& c = GetParam();
    EXPECT_NEAR(slideXAt(c.members, c.progress), c.expectedX, 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    Tweens, TweenTest,
    ::testing::Values(TweenCase{"linear", R"(, "tweenEasing": 0)", 0.25f, 25},
                      // A missing tweenEasing means the key holds until the next one.
                      TweenCase{"missingHolds", "", 0.9f, 0},
                      TweenCase{"nullHolds", R"(, "tweenEasing": null)", 0.5f, 0},
                      TweenCase{"quadIn", R"(, "tweenEasing": -1)", 0.5f, 25},
                      TweenCase{"quadOut", R"(, "tweenEasing": 1)", 0.5f, 75},
                      TweenCase{"quadInOut", R"(, "tweenEasing": 2)", 0.25f, 12.5f},
                      TweenCase{"straightCurve", R"(, "curve": [0.3333, 0.3333, 0.6667, 0.6667])",
                                0.3f, 30},
                      // Two straight segments joined at (0.5, 0.8).
                      TweenCase{"chainedCurveFirst",
                                R"(, "curve": [0.16667, 0.26667, 0.33333, 0.53333, 0.5, 0.8,
                                               0.66667, 0.86667, 0.83333, 0.93333])",
                                0.25f, 40},
                      TweenCase{"chainedCurveSecond",
                                R"(, "curve": [0.16667, 0.26667, 0.33333, 0.53333, 0.5, 0.8,
                                               0.66667, 0.86667, 0.83333, 0.93333])",
                                0.75f, 90},
                      TweenCase{"endKey", R"(, "tweenEasing": 0)", 1.0f, 100}),
    [](const ::testing::TestParamInfo<TweenCase>& info) { return std::string(info.param.label); });

// The sign of clockwise picks the direction and 0 takes the shorter way; a value of 2 adds a full
// turn to the clockwise one.
struct TurnCase {
    const char* label;
    float from, to;
    int clockwise;
    float midway;  // degrees, compared modulo 360
};

class RotationUnwrapTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(RotationUnwrapTest, TurnsTheWayTheKeySays) {
    const TurnCase& c = GetParam();
    std::string json =
        skeletonWith(R"("bone": [{"name": "b"}], "animation": [{"name": "turn",
        "duration": 10, "bone": [{"name": "b", "rotateFrame": [
            {"duration": 10, "tweenEasing": 0, "rotate": )" +
                     std::to_string(c.from) + R"(, "clockwise": )" + std::to_string(c.clockwise) +
                     R"(}, {"duration": 0, "rotate": )" + std::to_string(c.to) + "}]}]}]");
    Rig rig;
    ax::ArmatureDisplay* d = rig.build(json);
    ASSERT_NE(d, nullptr);
    // Sampled halfway because the end angles look the same whichever way the bone turned.
    d->getAnimation()->gotoAndStopByProgress("turn", 0.5f);
    float got = degrees(d->getArmature()->getBone("b")->getPose().rotation);
    // Folds the difference into -180 to 180, so that angles a full turn apart compare equal: -180
    // against 180 differs by -360, which becomes 0.
    float diff = std::remainder(got - c.midway, 360.0f);
    EXPECT_NEAR(diff, 0, 0.01) << "got " << got;
}

// Midway is the start plus half the unwrapped turn. From 170 to -170 the short way is +20, giving
// 180. From 90 to 0 clockwise is +270, giving 225. From 0 to 90 anticlockwise is -270, giving
// -135, and with an extra turn it is +450, giving 225.
INSTANTIATE_TEST_SUITE_P(Turns, RotationUnwrapTest,
                         ::testing::Values(TurnCase{"shortWayAcrossHalfTurn", 170, -170, 0, 180},
                                           TurnCase{"shortWayBack", 10, 350, 0, 0},
                                           TurnCase{"clockwise", 0, 90, 1, 45},
                                           TurnCase{"clockwiseTheLongWay", 90, 0, 1, 225},
                                           TurnCase{"anticlockwise", 0, 90, -1, -135},
                                           TurnCase{"extraTurn", 0, 90, 2, 225}),
                         [](const ::testing::TestParamInfo<TurnCase>& info) {
                             return std::string(info.param.label);
                         });

TEST(AnimationSampling, HeroPoseThroughTheRaise) {
    Rig rig;
    ax::ArmatureDisplay* d = rig.build(kHeroSkeleton, kHeroAtlas);
    ASSERT_NE(d, nullptr);
    ax::Armature* a = d->getArmature();
    ASSERT_TRUE(d->getAnimation()->play("raise"));
    // Half of the 0.5 s clip: the arm is halfway to -45 and the body halfway from -50 to -54.
    a->advanceTime(0.25f);
    EXPECT_NEAR(armDegrees(d), -22.5f, 1e-3);
    EXPECT_NEAR(bodyY(d), -52, 1e-3);
    a->advanceTime(0.25f);
    // At -45 degrees a and d are the cosine, b is the sine and c the negated sine.
    const ax::AffineTransform& m = a->getBone("arm")->getGlobalMatrix();
    EXPECT_NEAR(m.a, 0.7071, 1e-4);
    EXPECT_NEAR(m.b, -0.7071, 1e-4);
    EXPECT_NEAR(m.c, 0.7071, 1e-4);
    EXPECT_NEAR(m.d, 0.7071, 1e-4);
    // Subtracting the bone's own position leaves just its rotation acting on the 40 unit offset:
    // 40 * 0.7071 = 28.28, with negative y meaning up.
    ax::Vec2 tip =
        a->getBone("arm")->localToArmature({40, 0}) - a->getBone("arm")->getGlobalPosition();
    EXPECT_NEAR(tip.x, 28.28, 0.01);
    EXPECT_NEAR(tip.y, -28.28, 0.01);
    EXPECT_NEAR(bodyY(d), -54, 1e-3);
    // Finished: the pose holds.
    a->advanceTime(1.0f);
    EXPECT_NEAR(armDegrees(d), -45, 1e-3);
}

TEST(AnimationSampling, BonesWithoutTimelineReturnToSetup) {
    std::string json = skeletonWith(R"("bone": [{"name": "a"}, {"name": "b"}], "animation": [
        {"name": "moveA", "duration": 2, "bone": [{"name": "a", "translateFrame": [
            {"duration": 0, "x": 7}]}]},
        {"name": "moveB", "duration": 2, "bone": [{"name": "b", "translateFrame": [
            {"duration": 0, "x": 9}]}]}])");
    Rig rig;
    ax::ArmatureDisplay* d = rig.build(json);
    ASSERT_NE(d, nullptr);
    ax::Armature* arm = d->getArmature();
    d->getAnimation()->gotoAndStopByTime("moveA", 0);
    EXPECT_FLOAT_EQ(arm->getBone("a")->getGlobalPosition().x, 7);
    // This clip has no timeline for bone a, so the 7 left by moveA must give way to the setup
    // value 0.
    d->getAnimation()->gotoAndStopByTime("moveB", 0);
    EXPECT_FLOAT_EQ(arm->getBone("a")->getGlobalPosition().x, 0);
    EXPECT_FLOAT_EQ(arm->getBone("b")->getGlobalPosition().x, 9);
}

struct SeekCase {
    float progress;
    float armDegrees;
    float bodyY;
};

class SeekByProgressTest : public ::testing::TestWithParam<SeekCase> {};

TEST_P(SeekByProgressTest, PosesAndStops) {
    const SeekCase& c = GetParam();
    Rig rig;
    ax::ArmatureDisplay* d = rig.build(kHeroSkeleton, kHeroAtlas);
    ASSERT_NE(d, nullptr);
    // The default action is already playing at this point, so the seek also has to stop it for
    // isPlaying to be false below.
    ASSERT_TRUE(d->getAnimation()->gotoAndStopByProgress("raise", c.progress));
    d->getArmature()->advanceTime(0.1f);  // stopped: time must not move
    EXPECT_NEAR(armDegrees(d), c.armDegrees, 1e-3);
    EXPECT_NEAR(bodyY(d), c.bodyY, 1e-3);
    EXPECT_FALSE(d->getAnimation()->isPlaying());
    EXPECT_EQ(d->getAnimation()->getLastAnimationName(), "raise");
}

INSTANTIATE_TEST_SUITE_P(Progress, SeekByProgressTest,
                         ::testing::Values(SeekCase{0, 0, -50}, SeekCase{0.5f, -22.5f, -52},
                                           SeekCase{1, -45, -54}));

TEST(AnimationSeek, ProgressOneOfALoopIsTheEndPose) {
    // An aim animation is usually a loop in the file; the game maps it over its duration.
    Rig rig;
    ax::ArmatureDisplay* d = rig.build(slide(R"(, "tweenEasing": 0)", "0"));
    ASSERT_NE(d, nullptr);
    // Wrapping the time of a looping clip would turn its end into its start and give 0, so
    // progress 1 has to stay at the end.
    d->getAnimation()->gotoAndStopByProgress("slide", 1);
    EXPECT_NEAR(d->getArmature()->getBone("b")->getGlobalPosition().x, 100, 1e-3);
    d->getAnimation()->gotoAndStopByTime("slide", 0.3f);
    EXPECT_NEAR(d->getArmature()->getBone("b")->getGlobalPosition().x, 30, 1e-3);
}

TEST(AnimationQueries, NamesDurationsAndUnknownNames) {
    Rig rig;
    ax::ArmatureDisplay* d = rig.build(kHeroSkeleton, kHeroAtlas);
    ASSERT_NE(d, nullptr);
    ax::Animation* anim = d->getAnimation();
    EXPECT_TRUE(anim->hasAnimation("raise"));
    EXPECT_FALSE(anim->hasAnimation("fly"));
    EXPECT_FLOAT_EQ(anim->getDuration("raise"), 0.5f);
    EXPECT_FLOAT_EQ(anim->getDuration("fly"), 0);
    EXPECT_EQ(anim->getAnimationNames(), std::vector<std::string>{"raise"});
    // The file's defaultActions started it at build time.
    EXPECT_TRUE(anim->isPlaying());
    // An unknown name is refused without disturbing the clip that is running.
    EXPECT_FALSE(anim->play("fly"));
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(anim->getLastAnimationName(), "raise");
    EXPECT_FALSE(anim->gotoAndStopByProgress("fly", 0.5f));
}

TEST(AnimationFade, BlendsFromThePoseItLeaves) {
    std::string json = skeletonWith(R"("bone": [{"name": "b"}], "animation": [
        {"name": "left", "duration": 10, "playTimes": 0, "bone": [{"name": "b",
            "translateFrame": [{"duration": 0, "x": -50}],
            "rotateFrame": [{"duration": 0, "rotate": 170}]}]},
        {"name": "right", "duration": 10, "playTimes": 0, "bone": [{"name": "b",
            "translateFrame": [{"duration": 0, "x": 50}],
            "rotateFrame": [{"duration": 0, "rotate": -170}]}]}])");
    Rig rig;
    ax::ArmatureDisplay* d = rig.build(json);
    ASSERT_NE(d, nullptr);
    std::vector<std::string> seen;
    // Listeners go on before the fade begins, so neither its start nor its end can be missed.
    for (const char* type : {ax::ArmatureEvent::FADE_IN, ax::ArmatureEvent::FADE_IN_COMPLETE}) {
        d->addEventListener(type, [&seen](const ax::ArmatureEvent& e) { seen.push_back(e.type); });
    }
    ax::Armature* a = d->getArmature();
    ax::Animation* anim = d->getAnimation();
    anim->play("left");
    // Puts the bone into the left pose, which the fade then takes as its starting point.
    a->advanceTime(0.1f);
    ASSERT_TRUE(anim->fadeIn("right", 0.2f));
    // Half of the 0.2 s fade: x is midway between -50 and 50.
    a->advanceTime(0.1f);
    EXPECT_NEAR(a->getBone("b")->getGlobalPosition().x, 0, 1e-3);
    // Halfway from 170 to -170 the short way round is 180, not 0.
    EXPECT_NEAR(std::fabs(degrees(a->getBone("b")->getPose().rotation)), 180, 1e-2);
    a->advanceTime(0.1f);
    EXPECT_NEAR(a->getBone("b")->getGlobalPosition().x, 50, 1e-3);
    // One step past the end: the pose must not overshoot and the completion event must not come
    // again.
    a->advanceTime(0.1f);
    EXPECT_NEAR(a->getBone("b")->getGlobalPosition().x, 50, 1e-3);
    EXPECT_EQ(seen, (std::vector<std::string>{"fadeIn", "fadeInComplete"}));
}

}  // namespace

namespace {

TEST(AnimationSeek, AimPosesTheMuzzleAtOnce) {
    // The game poses the aim animation at a progress and reads the muzzle straight away.
    std::string json = skeletonWith(R"("bone": [{"name": "gun"},
        {"name": "firepoint", "parent": "gun", "transform": {"x": 50}}],
        "animation": [{"name": "aim", "duration": 20, "playTimes": 0, "bone": [{"name": "gun",
          "rotateFrame": [{"duration": 20, "tweenEasing": 0}, {"duration": 0, "rotate": -90}]}]}])");
    Rig rig;
    ax::ArmatureDisplay* d = rig.build(json);
    ASSERT_NE(d, nullptr);
    // The gun turns by -90 times the progress, carrying the muzzle on a circle of radius 50. At
    // 0.5 that is 50 * cos 45 = 35.355 on both axes. Progress 2 is held at 1.
    const struct {
        float progress;
        ax::Vec2 muzzle;  // node space, y up
    } cases[] = {{0, {50, 0}}, {0.5f, {35.355f, 35.355f}}, {1, {0, 50}}, {2, {0, 50}}};
    for (const auto& c : cases) {
        ASSERT_TRUE(d->getAnimation()->gotoAndStopByProgress("aim", c.progress));
        ax::Vec2 p = d->getBonePosition("firepoint");
        EXPECT_NEAR(p.x, c.muzzle.x, 1e-3) << c.progress;
        EXPECT_NEAR(p.y, c.muzzle.y, 1e-3) << c.progress;
        // The file's own y-down reading of the same point.
        EXPECT_NEAR(d->getArmature()->getBone("firepoint")->getGlobalPosition().y, -c.muzzle.y,
                    1e-3);
    }
    // An unknown bone gives the zero vector, which a caller cannot tell from a bone at the origin.
    EXPECT_EQ(d->getBonePosition("nope"), ax::Vec2());
}

}  // namespace
