#include "ScriptedTouchBattle.h"

namespace {

// A player holding a move button at a story level's start, through the engine's input queue.
class StoryMapWalk : public ScriptedTouchBattle {
protected:
    // Holds the move button `tag` (1 left, 2 right) for `seconds`, releases it and lets the
    // fighter settle; answers where he ended, in map-layer units.
    ax::Vec2 holdMoveButton(int tag, float seconds) {
        ax::Node* button = gm->getMoveButton(tag);
        EXPECT_NE(button, nullptr);
        if (!button) {
            return gm->getMainPlayer()->getPosition();
        }
        ax::Vec2 at = worldOf(button);
        input()->touchBegan(kFinger, at);
        pump(static_cast<int>(seconds / kDt + 0.5f));
        input()->touchEnded(kFinger, at);
        pump(30);
        return gm->getMainPlayer()->getPosition();
    }
};

// Every family of story maps, both ways from the born point: the fighter stands on the ground
// (not inside it) and three seconds of a held button carry him a real distance over the grass,
// the slopes and the seams between ground tiles.
TEST_F(StoryMapWalk, HoldingAMoveButtonWalksTheFighterBothWays) {
    for (int level : {1, 5, 10, 15, 20}) {
        for (int tag : {1, 2}) {
            SCOPED_TRACE(testing::Message()
                         << "level " << level << (tag == 1 ? " walking left" : " walking right"));
            enterStoryLevel(level, 11);
            if (HasFatalFailure()) {
                return;
            }
            ASSERT_TRUE(waitForAim(60 * 10)) << "the human's turn never came";
            GamePlayer* main = gm->getMainPlayer();
            ax::Vec2 start = main->getPosition();
            EXPECT_FALSE(inGround(start))
                << "he stands inside the ground at " << start.x << ", " << start.y;
            ax::Vec2 end = holdMoveButton(tag, 3);
            EXPECT_GE(end.distance(start), 100)
                << "from " << start.x << ", " << start.y << " to " << end.x << ", " << end.y;
            EXPECT_EQ(end.x < start.x, tag == 1);
            restartRun();
        }
    }
}

}  // namespace
