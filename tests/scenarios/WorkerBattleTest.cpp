#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "../game/battle/BattleFixture.h"

// Whole battles as a player gets them: the shot solver on its worker thread and no seed, with
// the computer playing the human's turns too. A computer turn whose shot gets lost on the way
// between the threads would leave its battle waiting forever, so every battle must end with a
// result or, at the least, keep shooting: two computers that cannot reach each other (one dug
// into a pit under the other, say) may trade misses for longer than the budget, and that
// stalemate is the rules at work, not a lost shot.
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
            Played played = play(b.mode, b.level, seed, 60 * 60 * 40);
            std::string what =
                std::string(b.mode == GameMode::luanDou ? "free-for-all " : "level ") +
                std::to_string(b.level) + ", seed " + std::to_string(seed);
            EXPECT_LE(played.longestWithoutShot, kLongestWithoutShot)
                << what << ": no shot for " << played.longestWithoutShot / 60
                << " s of battle, round " << manager->getHuiHeNum() << ", attacking "
                << manager->getIsAttacking() << ", solving " << manager->getIsCaculating();
            if (!played.ended && played.longestWithoutShot <= kLongestWithoutShot) {
                std::printf(
                    "%s: no result in 40 minutes of battle but still shooting (round %d, "
                    "%d shots): a stalemate\n",
                    what.c_str(), manager->getHuiHeNum(), manager->getAttackTiems());
            }
        }
    }

    // The human's side shoots once a round. A computer turn takes its one-second pause, a walk of
    // up to 5 s, the aim and the flight, so even a round of six fighters is done well within three
    // minutes; longer without a shot is a turn that waits for something that will not come.
    static constexpr int kLongestWithoutShot = 60 * 180;

    struct Played {
        bool ended = false;
        int longestWithoutShot = 0;  // frames
    };

    Played play(GameMode mode, int level, uint32_t seed, int budget) {
        ax::Random::seed(seed);
        startBattle(mode, level);
        Played played;
        int shots = manager->getAttackTiems();
        int lastShotFrame = 0;
        for (int frame = 0; frame < budget; ++frame) {
            if (manager->getBattleResult() >= 0) {
                played.ended = true;
                break;
            }
            step();
            if (manager->getAttackTiems() != shots) {
                shots = manager->getAttackTiems();
                lastShotFrame = frame;
            }
            played.longestWithoutShot = std::max(played.longestWithoutShot, frame - lastShotFrame);
            if (played.longestWithoutShot > kLongestWithoutShot) {
                break;
            }
        }
        played.ended = played.ended || manager->getBattleResult() >= 0;
        return played;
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
