#include "../game/battle/BattleFixture.h"

namespace {

struct Outcome {
    int result = -1;
    int frames = 0;
    int rounds = 0;
    int shots = 0;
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
