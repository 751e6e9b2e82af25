/*
 * Checks which armatures a clock advances and how it copes with changes to its list, including
 * armatures destroyed while registered. A second display is built straight from the factory and
 * retained by the test, so that the test decides when it dies; the first belongs to Rig. Current
 * animation time shows whether an armature was advanced, which works without calling play()
 * because the hero starts its animation on build.
 */
#include <gtest/gtest.h>

#include "SkeletonFixtures.h"
#include "scene/Director.h"
#include "skeleton/WorldClock.h"

using namespace skeleton_test;

namespace {

TEST(WorldClock, AdvancesOnlyWhatIsRegistered) {
    Rig rig;
    ax::ArmatureDisplay* a = rig.build(kHeroSkeleton, kHeroAtlas);
    ax::ArmatureDisplay* b = rig.factory.buildArmatureDisplay("hero", "hero");
    ASSERT_TRUE(a && b);
    b->retain();
    ax::WorldClock clock;
    clock.add(a->getArmature());
    clock.add(a->getArmature());  // once only
    EXPECT_TRUE(clock.contains(a->getArmature()));
    EXPECT_FALSE(clock.contains(b->getArmature()));
    EXPECT_EQ(clock.size(), 1u);
    clock.advanceTime(0.25f);
    EXPECT_NEAR(a->getAnimation()->getCurrentTime(), 0.25f, 1e-6);
    // It is playing too, but stands still because nothing advances it.
    EXPECT_EQ(b->getAnimation()->getCurrentTime(), 0);

    clock.add(b->getArmature());
    clock.remove(a->getArmature());
    clock.advanceTime(0.1f);
    EXPECT_NEAR(a->getAnimation()->getCurrentTime(), 0.25f, 1e-6);
    EXPECT_NEAR(b->getAnimation()->getCurrentTime(), 0.1f, 1e-6);

    // An armature lives in one clock at a time.
    ax::WorldClock other;
    other.add(b->getArmature());
    EXPECT_FALSE(clock.contains(b->getArmature()));
    EXPECT_EQ(b->getArmature()->getClock(), &other);
    other.clear();
    EXPECT_EQ(other.size(), 0u);
    // The armature's link back must be reset, or it would point at a clock it no longer belongs
    // to.
    EXPECT_EQ(b->getArmature()->getClock(), nullptr);

    // A destroyed armature leaves the clock by itself.
    clock.add(b->getArmature());
    // Two references remain, the test's and the pool's; the armature goes away once both are
    // dropped.
    b->release();
    ax::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(clock.size(), 0u);
    clock.advanceTime(0.1f);
}

TEST(WorldClock, ListenersMayChangeTheClockWhileItRuns) {
    Rig rig;
    ax::ArmatureDisplay* a = rig.build(kHeroSkeleton, kHeroAtlas);
    ax::ArmatureDisplay* b = rig.factory.buildArmatureDisplay("hero", "hero");
    ASSERT_TRUE(a && b);
    b->retain();
    // Leaves b with the test's reference alone, so the release in the listener destroys it at
    // once.
    ax::AutoreleasePool::getInstance()->clear();
    ax::WorldClock clock;
    clock.add(a->getArmature());
    clock.add(b->getArmature());
    // a's start listener destroys b before the clock reaches it.
    a->addEventListener(ax::ArmatureEvent::START, [&](const ax::ArmatureEvent&) {
        b->release();
        b = nullptr;
    });
    clock.advanceTime(0.1f);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(clock.size(), 1u);
}

TEST(WorldClock, SharedClockRunsWithTheFrameLoop) {
    // Director and the shared clock are singletons, so both are brought to a known state before
    // use and left without this test's armature.
    ax::Director::getInstance()->reset();
    Rig rig;
    ax::ArmatureDisplay* a = rig.build(kHeroSkeleton, kHeroAtlas);
    ASSERT_NE(a, nullptr);
    ax::WorldClock* shared = ax::WorldClock::getInstance();
    shared->clear();
    shared->add(a->getArmature());
    ax::Director::getInstance()->mainLoop(0.1f);
    ax::Director::getInstance()->mainLoop(0.1f);
    EXPECT_NEAR(a->getAnimation()->getCurrentTime(), 0.2f, 1e-5);
    shared->clear();
    // The loop keeps running, yet the time stays at 0.2 s because the clock is empty.
    ax::Director::getInstance()->mainLoop(0.1f);
    EXPECT_NEAR(a->getAnimation()->getCurrentTime(), 0.2f, 1e-5);
    ax::Director::getInstance()->reset();
}

}  // namespace
