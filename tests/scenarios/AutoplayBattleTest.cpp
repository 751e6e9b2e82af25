#include "../game/battle/BattleFixture.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerCustom.h"

namespace {

struct Outcome {
    int result = -1;
    int frames = 0;
    int rounds = 0;
    int shots = 0;
    // "nextHuiHe" events, and the round in which the first one came.
    int roundEvents = 0;
    int firstEventRound = 0;
};

}  // namespace

// Whole battles with the computer behaviour playing the human's turns too, at a fixed frame
// time and seed: they must end with one side wiped out within a bounded number of frames.
class AutoplayBattle : public BattleTest {
protected:
    Outcome play(GameMode mode, int level, uint32_t seed, int budget) {
        ax::Random::seed(seed);
        GameManager::setAutoplayDefault(true);
        startBattle(mode, level);
        Outcome out;
        auto* rounds = ax::EventListenerCustom::create("nextHuiHe", [&](ax::EventCustom*) {
            if (++out.roundEvents == 1) {
                out.firstEventRound = manager->getHuiHeNum();
            }
        });
        manager->getEventDispatcher()->addEventListenerWithFixedPriority(rounds, 1);
        size_t lastBullets = 0;
        for (out.frames = 0; out.frames < budget; ++out.frames) {
            if (manager->getBattleResult() >= 0) {
                break;
            }
            frames(1);
            if (manager->getBullets().size() > lastBullets) {
                ++out.shots;
            }
            lastBullets = manager->getBullets().size();
        }
        out.result = manager->getBattleResult();
        out.rounds = manager->getHuiHeNum();
        manager->getEventDispatcher()->removeEventListener(rounds);
        return out;
    }
};

TEST_F(AutoplayBattle, StoryLevelOneEndsWithASideWipedOut) {
    Outcome out = play(GameMode::guanKa, 1, 1, 60 * 60 * 10);
    ASSERT_GE(out.result, 0) << "no result after " << out.frames << " frames, round " << out.rounds
                             << ", " << out.shots << " shots";
    bool playerAlive = false;
    bool enemyAlive = false;
    for (GamePlayer* p : manager->getPlayers()) {
        if (p->getPlayerStatus() != PlayerStatus::Dead) {
            (p->getGameObjType() == GameObjectType::PlayerSide ? playerAlive : enemyAlive) = true;
        }
    }
    EXPECT_NE(playerAlive, enemyAlive);
    EXPECT_EQ(out.result == 1, playerAlive);
    EXPECT_GT(out.shots, 0);
    // The computer's releases for the human are the player's shots, which the stars count:
    // at most one release per turn, and the player got a turn in every round.
    EXPECT_GT(manager->getAttackTiems(), 0);
    EXPECT_LE(manager->getAttackTiems(), out.rounds);
    // One round event per round from round 2 on; the last round's may not have come yet.
    if (out.roundEvents > 0) {
        EXPECT_EQ(out.firstEventRound, 2);
    }
    EXPECT_LE(out.roundEvents, out.rounds - 1);
    EXPECT_GE(out.roundEvents, out.rounds - 2);
}

TEST_F(AutoplayBattle, SameSeedReplaysTheSameBattle) {
    Outcome a = play(GameMode::guanKa, 1, 5, 60 * 60 * 10);
    TearDown();
    SetUp();
    Outcome b = play(GameMode::guanKa, 1, 5, 60 * 60 * 10);
    EXPECT_EQ(a.result, b.result);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.shots, b.shots);
}

TEST_F(AutoplayBattle, FreeForAllEndsWithAResult) {
    Outcome out = play(GameMode::luanDou, 1, 3, 60 * 60 * 15);
    EXPECT_GE(out.result, 0) << "no result after " << out.frames << " frames, round " << out.rounds
                             << ", " << out.shots << " shots";
}
