/*
 * Checks that the touch helpers react to one touch phase only and that the clicking variants play
 * one sound per accepted touch. Sounds pass from ButtonTouch through MySoundManager and the audio
 * engine into a spy backend, whose log counts them. The test compares that count before and after
 * each group of calls.
 */
#include "game/display/ButtonTouch.h"

#include <gtest/gtest.h>

#include <memory>

#include "../data/AudioSpy.h"
#include "../data/GameDataFixture.h"
#include "audio/AudioEngine.h"
#include "game/data/MySoundManager.h"
#include "scene/Node.h"

namespace {

using Type = ButtonTouch::Type;

class ButtonTouchTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        writeRes(ButtonTouch::kClickSound, "x");
        writeRes("sound/other.ogg", "x");
    }
    SpyLog log_;
    // The backend keeps a pointer to log_, so log_ is declared first and outlives the engine.
    ax::AudioEngine audio_{std::make_unique<SpyBackend>(&log_)};
    MySoundManager::Run sound_{&audio_};
};

// A handler acts on the touch ending and on nothing else; only then does the click sound, and
// only for a sender that is a node when the handler needs one.
TEST_F(ButtonTouchTest, OnlyTheEndedTouchActsAndClicks) {
    ax::Node* node = ax::Node::create();
    struct Plain : ax::Ref {};
    Plain notANode;
    struct Case {
        Type type;
        bool acts;
    } cases[] = {
        {Type::BEGAN, false}, {Type::MOVED, false}, {Type::ENDED, true}, {Type::CANCELED, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        int before = log_.effects;
        EXPECT_EQ(ButtonTouch::ended(c.type), c.acts);
        EXPECT_EQ(ButtonTouch::endedOn(node, c.type), c.acts ? node : nullptr);
        // The plain variants must leave the count unchanged, even for ENDED.
        EXPECT_EQ(log_.effects, before);

        EXPECT_EQ(ButtonTouch::clicked(c.type), c.acts);
        EXPECT_EQ(ButtonTouch::clickedOn(node, c.type), c.acts ? node : nullptr);
        EXPECT_EQ(ButtonTouch::clickedOn(&notANode, c.type), nullptr);
        EXPECT_EQ(ButtonTouch::clickedOn(nullptr, c.type), nullptr);
        // For ENDED, clicked and clickedOn(node) add one each; the non-node and null senders add
        // none.
        EXPECT_EQ(log_.effects - before, c.acts ? 2 : 0);
    }
    EXPECT_TRUE(ButtonTouch::clicked(Type::ENDED, "sound/other.ogg"));
    EXPECT_EQ(log_.effects, 3);
}

}  // namespace
