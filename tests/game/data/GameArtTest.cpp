/*
 * Exercises the helpers that turn file and frame names into nodes and that put skeletal figures on
 * the shared clock. The picture and label tests cover what comes back for good, empty and missing
 * names. The looping test runs the real frame loop, because an animation advances only while its
 * armature is registered with the clock.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameArtFixture.h"
#include "game/data/GameArt.h"
#include "renderer/TextureCache.h"
#include "scene/Director.h"
#include "scene/Label.h"

namespace {

using GameArtHelpersTest = GameArtTest;

TEST_F(GameArtHelpersTest, PicturesFromFilesAndSheetFrames) {
    EXPECT_EQ(GameArt::sprite(""), nullptr);
    EXPECT_EQ(pictureProblem(GameArt::sprite("gameUI/ziti_juese1.png"), "gameUI/ziti_juese1.png"),
              "");
    // A missing file still shows something, the engine's placeholder.
    testing::internal::CaptureStderr();
    // The error output is captured because a missing file is expected here and its message would
    // clutter the test log.
    auto* missing = dynamic_cast<ax::Sprite*>(GameArt::sprite("gameUI/nosuch.png"));
    testing::internal::GetCapturedStderr();
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->getTexture()->isPlaceholder());

    // Without the sheet the frame is unknown; naming the sheet loads it once.
    const std::string frame = "tubiao_zhandoutouxiang2.png";
    // This has to come before the sheet is named: frames stay in a shared cache, so afterwards the
    // bare name is enough.
    EXPECT_EQ(GameArt::spriteWithFrameName(frame), nullptr);
    ax::Node* head = GameArt::spriteWithFrameName(frame, "ingame/ingameUI.plist");
    EXPECT_EQ(pictureProblem(head, "ingame/ingameUI.png"), "");
    EXPECT_NE(GameArt::spriteWithFrameName(frame), nullptr);
    EXPECT_EQ(GameArt::spriteWithFrameName("nosuch.png", "ingame/ingameUI.plist"), nullptr);
}

TEST_F(GameArtHelpersTest, BitmapLabelsCarryTheirTextOrAreNull) {
    auto* label = dynamic_cast<ax::Label*>(GameArt::bitmapLabel("Ab 12", "fonts/gameFont.fnt"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isBMFont());
    EXPECT_EQ(label->getString(), "Ab 12");
    EXPECT_GT(label->getContentSize().width, 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(GameArt::bitmapLabel("Ab", "fonts/nosuch.fnt"), nullptr);
    testing::internal::GetCapturedStderr();
}

TEST_F(GameArtHelpersTest, LoopingRegistersWithTheClockWhichTheFrameLoopDrives) {
    ax::ArmatureDisplay* display =
        asArmature(game()->buildDragonArmatureDisplay("juese1", "juese", ""));
    ASSERT_NE(display, nullptr);
    // Nothing here adds the display to a parent, so the test holds its own reference across the
    // frame loop and releases it at the end.
    display->retain();
    ax::Animation* animation = display->getAnimation();
    GameArt::playLoop(display, "1_stand");
    EXPECT_TRUE(ax::WorldClock::getInstance()->contains(display->getArmature()));
    EXPECT_EQ(animation->getLastAnimationName(), "1_stand");

    float duration = animation->getDuration("1_stand");
    ASSERT_GT(duration, 0);
    // Runs two and a half rounds in steps of 1/60 second: a one-second animation gets 150 frames,
    // enough to complete two rounds and be inside the third.
    for (int frame = 0; frame < int(duration * 60 * 2.5f); ++frame) {
        ax::Director::getInstance()->mainLoop(1.0f / 60);
    }
    // Looping: still playing after more than two rounds.
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_GE(animation->getCurrentPlayTimes(), 2);

    // A screen clears the clock when it starts; activating registers the display again, once.
    ax::WorldClock::getInstance()->clear();
    float stoppedAt = animation->getCurrentTime();
    ax::Director::getInstance()->mainLoop(0.1f);
    EXPECT_FLOAT_EQ(animation->getCurrentTime(), stoppedAt);
    GameArt::activate(display);
    // The second call must not add a second entry, or the figure would advance twice per frame.
    GameArt::activate(display);
    EXPECT_EQ(ax::WorldClock::getInstance()->size(), 1u);
    ax::Director::getInstance()->mainLoop(0.1f);
    EXPECT_GT(animation->getCurrentTime(), stoppedAt);

    // Anything that is not a skeletal display is left alone.
    GameArt::playLoop(ax::Node::create(), "1_stand");
    GameArt::activate(nullptr);
    // Still the one entry from before: neither a plain node nor null reached the clock.
    EXPECT_EQ(ax::WorldClock::getInstance()->size(), 1u);
    display->release();
}

}  // namespace
