#include <random>
#include <string>
#include <vector>

#include "../game/battle/BattleFixture.h"

// Whole battles as a player gets them: the shot solver on its worker thread and no seed, with
// the computer playing the human's turns too. Every one must end with a result: a computer turn
// whose shot gets lost on the way between the threads would leave its battle running forever.
class WorkerBattle : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        GameManager::setSolveOnCallingThread(false);
        GameManager::setAutoplayDefault(true);
    }

    struct Battle {
        GameMode mode;
        int level;
    };

    // Plays each battle with a fresh seed; every one must end with a result.
    void playAll(const std::vector<Battle>& battles) {
        std::random_device entropy;
        for (size_t i = 0; i < battles.size(); ++i) {
            if (i > 0) {
                TearDown();
                SetUp();
            }
            const Battle& b = battles[i];
            // No fixed seed: fresh entropy, printed so that a failure can be replayed.
            uint32_t seed = entropy();
            int frames = play(b.mode, b.level, seed, 60 * 60 * 40);
            std::string what =
                std::string(b.mode == GameMode::luanDou ? "free-for-all " : "level ") +
                std::to_string(b.level) + ", seed " + std::to_string(seed);
            EXPECT_GE(frames, 0) << what << ": no result in 40 minutes of battle, round "
                                 << manager->getHuiHeNum() << ", attacking "
                                 << manager->getIsAttacking() << ", solving "
                                 << manager->getIsCaculating();
        }
    }

    // Frames until the battle has a result; -1 when the budget runs out first.
    int play(GameMode mode, int level, uint32_t seed, int budget) {
        ax::Random::seed(seed);
        startBattle(mode, level);
        for (int frame = 0; frame < budget; ++frame) {
            if (manager->getBattleResult() >= 0) {
                return frame;
            }
            step();
        }
        return manager->getBattleResult() >= 0 ? budget : -1;
    }
};

TEST_F(WorkerBattle, UnseededStoryBattlesAllEnd) {
    playAll({{GameMode::guanKa, 1},
             {GameMode::guanKa, 3},
             {GameMode::guanKa, 5},
             {GameMode::guanKa, 5},
             {GameMode::guanKa, 5},
             {GameMode::guanKa, 8},
             {GameMode::guanKa, 10},
             {GameMode::guanKa, 14},
             {GameMode::guanKa, 20}});
}

TEST_F(WorkerBattle, UnseededFreeForAllBattlesAllEnd) {
    playAll({{GameMode::luanDou, 1}, {GameMode::luanDou, 4}, {GameMode::luanDou, 7}});
}
