/*
 * Checks how an animation moves through time and which events it reports on the way. Tests play
 * the hero's 0.5 s "raise", advance the armature or a clock by chosen steps, and compare the
 * events collected by Recorder or the animation's own state. Time moves only through
 * advanceTime(), so results do not depend on real time. Events arrive during an advance, which is
 * why listeners are attached before the first one.
 */
#include <gtest/gtest.h>

#include "SkeletonFixtures.h"
#include "scene/Node.h"
#include "skeleton/WorldClock.h"

using namespace skeleton_test;

namespace {

// Records "type:animation" (and the event name for frame events) as listeners receive them.
struct Recorder {
    std::vector<std::string> seen;

    void listen(ax::ArmatureDisplay* d) {
        for (const char* type : {ax::ArmatureEvent::START, ax::ArmatureEvent::LOOP_COMPLETE,
                                 ax::ArmatureEvent::COMPLETE, ax::ArmatureEvent::FRAME_EVENT}) {
            d->addEventListener(type, [this](const ax::ArmatureEvent& e) {
                // Names are filled in for frame events; the other types leave e.name empty and are
                // recorded with their animation. The listener captures this, so the Recorder has
                // to stay in place while the display is being advanced.
                seen.push_back(e.type + ":" + (e.name.empty() ? e.animationName : e.name));
            });
        }
    }
};

TEST(Playback, PlayOnceSendsStartEventAndCompleteInOrder) {
    Rig rig;
    ax::ArmatureDisplay* d = rig.build(kHeroSkeleton, kHeroAtlas);
    ASSERT_NE(d, nullptr);
    Recorder r;
    r.listen(d);
    ax::Armature* a = d->getArmature();
    d->getAnimation()->play("raise");
    // 0.2 s is frame 4.8, just short of the event at frame 6.
    a->advanceTime(0.2f);
    EXPECT_EQ(r.seen, std::vector<std::string>{"start:raise"});
    a->advanceTime(0.05f);  // frame 6 reached exactly
    EXPECT_EQ(r.seen.back(), "frameEvent:armHalfway");
    EXPECT_TRUE(d->getAnimation()->isPlaying());
    a->advanceTime(0.25f);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"start:raise", "frameEvent:armHalfway",
                                                "loopComplete:raise", "complete:raise"}));
    EXPECT_TRUE(d->getAnimation()->isCompleted());
    EXPECT_FALSE(d->getAnimation()->isPlaying());
    // Advancing a completed animation must not send anything again.
    a->advanceTime(1.0f);
    EXPECT_EQ(r.seen.size(), 4u);
}

struct PlayTimesCase {
    int playTimes;
    float seconds;  // advanced in 0.05 s steps
    int loopCompletes;
    int completes;
    bool playing;
};

class PlayTimesTest : public ::testing::TestWithParam<PlayTimesCase> {};

TEST_P(PlayTimesTest, CountsLoopsAndCompletesOnce) {
    const PlayTimesCase& c = GetParam();
    Rig rig;
    ax::ArmatureDisplay* d = rig.build(kHeroSkeleton, kHeroAtlas);
    ASSERT_NE(d, nullptr);
    Recorder r;
    r.listen(d);
    d->getAnimation()->play("raise", c.playTimes);
    // Adding 0.5 before the cast rounds to the nearest step count, since a float quotient such as
    // 1.3 / 0.05 may land just below 26.
    for (int i = 0; i < static_cast<int>(c.seconds / 0.05f + 0.5f); ++i) {
        d->getArmature()->advanceTime(0.05f);
    }
    EXPECT_EQ(std::count(r.seen.begin(), r.seen.end(), "loopComplete:raise"), c.loopCompletes);
    EXPECT_EQ(std::count(r.seen.begin(), r.seen.end(), "complete:raise"), c.completes);
    // A case that is still playing must end past the middle of its current loop. 1.3 s is two
    // loops plus 0.3 s, beyond the event at 0.25 s, so three events go with two loop completions.
    EXPECT_EQ(std::count(r.seen.begin(), r.seen.end(), "frameEvent:armHalfway"),
              c.loopCompletes + (c.playing ? 1 : 0));
    EXPECT_EQ(d->getAnimation()->isPlaying(), c.playing);
}

// "raise" lasts 0.5 s; the frame event sits halfway through each loop.
INSTANTIATE_TEST_SUITE_P(PlayTimes, PlayTimesTest,
                         ::testing::Values(PlayTimesCase{1, 2.0f, 1, 1, false},
                                           PlayTimesCase{3, 1.3f, 2, 0, true},
                                           PlayTimesCase{3, 2.0f, 3, 1, false},
                                           PlayTimesCase{0, 2.3f, 4, 0, true}));

TEST(Playback, OneHugeStepStillCompletes) {
    Rig rig;
    ax::ArmatureDisplay* d = rig.build(kHeroSkeleton, kHeroAtlas);
    ASSERT_NE(d, nullptr);
    Recorder r;
    r.listen(d);
    d->getAnimation()->play("raise", 2);
    d->getArmature()->advanceTime(60.0f);
    // One step may cross several loops, and none of their events is lost. They arrive grouped:
    // both frame events first, then both loop completions, then the single complete.
    EXPECT_EQ(r.seen, (std::vector<std::string>{"start:raise", "frameEvent:armHalfway",
                                                "frameEvent:armHalfway", "loopComplete:raise",
                                                "loopComplete:raise", "complete:raise"}));
}

TEST(Playback, TimeScaleStopAndResume) {
    Rig rig;
    ax::ArmatureDisplay* d = rig.build(kHeroSkeleton, kHeroAtlas);
    ASSERT_NE(d, nullptr);
    ax::Animation* anim = d->getAnimation();
    anim->play("raise");
    anim->setTimeScale(2);
    // At time scale 2 this step counts as 0.25 s of the animation.
    d->getArmature()->advanceTime(0.125f);
    EXPECT_NEAR(anim->getCurrentTime(), 0.25f, 1e-6);
    anim->stop();
    d->getArmature()->advanceTime(0.1f);
    EXPECT_NEAR(anim->getCurrentTime(), 0.25f, 1e-6);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FALSE(anim->isCompleted());
    // Without a name play() resumes: 0.25 s plus 0.125 * 2 reaches the end at 0.5 s. A restart
    // would only get to 0.25 s, and the time scale must have survived the stop.
    anim->play();
    d->getArmature()->advanceTime(0.125f);
    EXPECT_TRUE(anim->isCompleted());
}

TEST(Playback, AnEffectMayRemoveItselfWhenComplete) {
    // The usual one-shot effect: the scene holds the only reference and the complete listener
    // takes it out of the scene.
    ax::SkeletonFactory factory;
    ASSERT_NE(factory.parseSkeletonData(kHeroSkeleton), nullptr);
    ax::Node* parent = ax::Node::create();
    parent->retain();
    ax::ArmatureDisplay* effect = factory.buildArmatureDisplay("hero", "hero");
    ASSERT_NE(effect, nullptr);
    parent->addChild(effect);
    // Drops the pool's references, leaving the parent's as the only one on the effect.
    ax::AutoreleasePool::getInstance()->clear();
    ASSERT_EQ(effect->getReferenceCount(), 1u);
    int completes = 0;
    effect->addEventListener(ax::ArmatureEvent::COMPLETE, [&](const ax::ArmatureEvent&) {
        ++completes;
        // Destroys the effect's last owner reference while its own event is being delivered and
        // the clock is running, so both have to cope with that. The effect pointer must not be
        // used after this advance.
        effect->removeFromParent();
    });
    ax::WorldClock clock;
    clock.add(effect->getArmature());
    effect->getAnimation()->play("raise");
    clock.advanceTime(1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(clock.size(), 0u);  // the destroyed armature left the clock
    // A second pass would touch a stale entry if the clock had kept one.
    clock.advanceTime(1.0f);
    parent->release();
}

TEST(Playback, ListenersCanBeRemoved) {
    Rig rig;
    ax::ArmatureDisplay* d = rig.build(kHeroSkeleton, kHeroAtlas);
    ASSERT_NE(d, nullptr);
    int calls = 0;
    int id =
        d->addEventListener(ax::ArmatureEvent::START, [&](const ax::ArmatureEvent&) { ++calls; });
    EXPECT_TRUE(d->hasEventListener(ax::ArmatureEvent::START));
    d->removeEventListenerById(id);
    EXPECT_FALSE(d->hasEventListener(ax::ArmatureEvent::START));
    d->getAnimation()->play("raise");
    // The start event is sent in this advance, after the removal, so a listener still registered
    // would have been counted.
    d->getArmature()->advanceTime(0.1f);
    EXPECT_EQ(calls, 0);
}

}  // namespace
