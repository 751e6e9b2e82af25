#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../game/battle/BattleFixture.h"
#include "BattleDigest.h"
#include "events/EventListenerCustom.h"
#include "scene/EventDispatcher.h"

namespace {

struct Outcome {
    int result = -1;
    int frames = 0;
    int rounds = 0;
    int shots = 0;
    // "nextHuiHe" events, and the round in which the first one came.
    int roundEvents = 0;
    int firstEventRound = 0;
    // The battle's digest at the start of every turn.
    std::vector<uint64_t> turnDigests;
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
        // A turn starts exactly when the turn order moves on (its index or the round).
        auto turnKey = [&] { return manager->getHuiHeNum() * 1000 + manager->getAttackIndex(); };
        int lastTurn = turnKey();
        for (out.frames = 0; out.frames < budget; ++out.frames) {
            if (manager->getBattleResult() >= 0) {
                break;
            }
            frames(1);
            if (manager->getBullets().size() > lastBullets) {
                ++out.shots;
            }
            lastBullets = manager->getBullets().size();
            if (turnKey() != lastTurn) {
                lastTurn = turnKey();
                out.turnDigests.push_back(BattleDigest::of(*manager));
            }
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

TEST_F(AutoplayBattle, SameSeedReplaysTheSameBattleTurnByTurn) {
    Outcome a = play(GameMode::guanKa, 1, 5, 60 * 60 * 10);
    TearDown();
    SetUp();
    Outcome b = play(GameMode::guanKa, 1, 5, 60 * 60 * 10);
    TearDown();
    SetUp();
    // One bit of the seed changed.
    Outcome c = play(GameMode::guanKa, 1, 5 ^ 1, 60 * 60 * 10);
    ASSERT_GE(a.result, 0);
    ASSERT_GT(a.turnDigests.size(), 2u);
    EXPECT_EQ(a.turnDigests, b.turnDigests);
    EXPECT_EQ(a.result, b.result);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.shots, b.shots);
    EXPECT_NE(a.turnDigests, c.turnDigests);
}

TEST_F(AutoplayBattle, FreeForAllEndsWithAResult) {
    Outcome out = play(GameMode::luanDou, 1, 3, 60 * 60 * 15);
    EXPECT_GE(out.result, 0) << "no result after " << out.frames << " frames, round " << out.rounds
                             << ", " << out.shots << " shots";
}

namespace {

// One seeded battle, written out turn by turn: the digest at the start of every turn, then how
// it ended. Diffing two of these shows the first turn where two builds part ways.
std::string transcript(const Outcome& out) {
    std::ostringstream text;
    for (size_t i = 0; i < out.turnDigests.size(); ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "turn %zu %016llx\n", i + 1,
                      static_cast<unsigned long long>(out.turnDigests[i]));
        text << line;
    }
    text << "result " << out.result << " frames " << out.frames << " rounds " << out.rounds
         << " shots " << out.shots << "\n";
    return text.str();
}

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

#ifdef ARCSHOT_DIGEST_DIR

// Seeded battles replay to the transcripts kept beside this file, so a change meant to keep
// behaviour proves it turn by turn. A change meant to alter battles rewrites them with
// ARCSHOT_WRITE_DIGESTS=1 and names the battles whose transcripts moved in its commit message.
TEST_F(AutoplayBattle, SeededBattlesReplayTheirRecordedTranscripts) {
    struct Battle {
        const char* name;
        GameMode mode;
        int level;
        uint32_t seed;
        int budget;
    };
    const Battle battles[] = {
        {"story-01-seed5", GameMode::guanKa, 1, 5, 60 * 60 * 10},
        {"story-07-seed2", GameMode::guanKa, 7, 2, 60 * 60 * 15},
        {"story-20-seed4", GameMode::guanKa, 20, 4, 60 * 60 * 15},
        {"luandou-1-seed3", GameMode::luanDou, 1, 3, 60 * 60 * 15},
    };
    bool write = std::getenv("ARCSHOT_WRITE_DIGESTS") != nullptr;
    for (size_t i = 0; i < std::size(battles); ++i) {
        const Battle& b = battles[i];
        if (i > 0) {
            TearDown();
            SetUp();
        }
        std::string got = transcript(play(b.mode, b.level, b.seed, b.budget));
        std::string path = std::string(ARCSHOT_DIGEST_DIR) + "/" + b.name + ".txt";
        if (write) {
            std::ofstream(path) << got;
            continue;
        }
        std::string want = readText(path);
        ASSERT_FALSE(want.empty()) << path << " is missing: ARCSHOT_WRITE_DIGESTS=1 writes it";
        EXPECT_EQ(got, want) << b.name << " no longer replays as recorded in " << path;
    }
}

#endif
