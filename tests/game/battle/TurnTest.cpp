#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "BattleFixture.h"
#include "events/EventListenerCustom.h"
#include "physics/PhysicsBody.h"
#include "scene/EventDispatcher.h"

namespace {

bool dead(GamePlayer* p) {
    return p->getPlayerStatus() == PlayerStatus::Dead;
}

}  // namespace

using TurnTest = BattleTest;

TEST_F(TurnTest, StoryLevelSetsUpSortedByAttackSpeedWithTiesInCreationOrder) {
    startBattle(GameMode::guanKa, 1);
    const auto& players = manager->getPlayers();
    ASSERT_GE(players.size(), 2u);
    ASSERT_NE(manager->getMainPlayer(), nullptr);
    for (size_t i = 1; i < players.size(); ++i) {
        int before = players.at(i - 1)->getTotalAttackSpeed();
        int after = players.at(i)->getTotalAttackSpeed();
        EXPECT_GE(before, after);
        if (before == after) {
            EXPECT_LT(manager->getAllPlayers().getIndex(players.at(i - 1)),
                      manager->getAllPlayers().getIndex(players.at(i)));
        }
    }
    EXPECT_EQ(manager->getCreateEnemyNums(), static_cast<int>(players.size()) - 1);
    EXPECT_EQ(manager->getSiDouHuiHe(), LevelDatas::getInstance()->getLevelData(1).siDouHuiHe);
}

TEST_F(TurnTest, SortKeepsTiesInPlace) {
    startBattle(GameMode::guanKa, 1);
    // Everyone equally fast: the order must not change, however often it is sorted.
    for (GamePlayer* p : manager->getPlayers()) {
        p->resetPlayerInitSpeed(5);
    }
    std::vector<GamePlayer*> before = manager->getPlayers().data();
    for (int i = 0; i < 3; ++i) {
        manager->sortAttackSequence();
    }
    EXPECT_EQ(manager->getPlayers().data(), before);
}

TEST_F(TurnTest, RoundsAndSuddenDeath) {
    startBattle(GameMode::guanKa, 1);
    manager->setSiDouHuiHe(3);
    manager->waitCreateEnemyDatas_.clear();
    manager->huiHeEnd();
    EXPECT_EQ(manager->getHuiHeNum(), 2);
    EXPECT_FALSE(manager->getEnableSiDouMode());
    manager->huiHeEnd();
    EXPECT_EQ(manager->getHuiHeNum(), 3);
    EXPECT_TRUE(manager->getEnableSiDouMode());
    manager->huiHeEnd();
    EXPECT_TRUE(manager->getEnableSiDouMode());
}

TEST_F(TurnTest, OnlyTheFirstWaveIsExaminedAndOnlyInItsRound) {
    startBattle(GameMode::guanKa, 1);
    EnemyData e;
    e.posX = 1500;
    e.posY = 600;
    WaitCreateEnemyData round3{3, {e, e}};
    WaitCreateEnemyData round2{2, {e}};
    manager->waitCreateEnemyDatas_ = {round3, round2};
    size_t count = manager->getPlayers().size();
    manager->huiHeEnd();  // round 2: the first wave is for round 3, the second never enters
    EXPECT_EQ(manager->getPlayers().size(), count);
    manager->huiHeEnd();  // round 3
    EXPECT_EQ(manager->getPlayers().size(), count + 2);
    EXPECT_EQ(manager->getCreateEnemyNums(), static_cast<int>(count + 2 - 1));
    manager->huiHeEnd();
    manager->huiHeEnd();
    EXPECT_EQ(manager->getPlayers().size(), count + 2);
}

TEST_F(TurnTest, HumanTurnStartsAfterTheStartDelayAndIsForfeitedAfterFifteenSeconds) {
    startBattle(GameMode::guanKa, 1);
    // Make the human act first.
    manager->getMainPlayer()->resetPlayerInitSpeed(1000);
    manager->sortAttackSequence();
    ASSERT_TRUE(runUntil([&] { return manager->getIsWaitTouchAttack(); }, 600));
    EXPECT_EQ(manager->getAttackMode(), AttackMode::TouchAttack);
    EXPECT_EQ(manager->getCurrentAttacker(), manager->getMainPlayer());
    frames(14 * 60);
    EXPECT_TRUE(manager->getIsWaitTouchAttack());
    ASSERT_TRUE(runUntil([&] { return !manager->getIsWaitTouchAttack(); }, 2 * 60));
    EXPECT_FALSE(manager->getIsAttacking());
    EXPECT_EQ(manager->getAttackTiems(), 0);
    // The next combatant takes over after the pause.
    ASSERT_TRUE(runUntil([&] { return manager->getCurrentAttacker() != manager->getMainPlayer(); },
                         5 * 60));
    EXPECT_EQ(manager->getAttackMode(), AttackMode::AutoAttack);
}

TEST_F(TurnTest, DeathDuringOwnTurnEndsIt) {
    startBattle(GameMode::guanKa, 1);
    ASSERT_TRUE(runUntil([&] { return manager->getCurrentAttacker() != nullptr; }, 600));
    GamePlayer* attacker = manager->getCurrentAttacker();
    manager->setIsAttacking(true);
    manager->playerDead(attacker);
    EXPECT_FALSE(manager->getIsAttacking());
    EXPECT_FALSE(manager->getIsShowingDaZhao());
}

TEST_F(TurnTest, AttackEndsOnlyWhenTheLastProjectileIsDone) {
    startBattle(GameMode::guanKa, 1);
    frames(10);
    manager->setIsAttacking(true);
    for (int i = 0; i < 3; ++i) {
        auto* b = manager->getMainPlayer()->getFireBullet(BulletType::TieLingDang);
        manager->fireBomb(b, ax::Vec2(-2000 - 100.0f * static_cast<float>(i), 3000),
                          ax::Vec2(0, -10));
    }
    ASSERT_EQ(manager->getBullets().size(), 3u);
    int overs = 0;
    auto* l =
        ax::EventListenerCustom::create("playerAttackOver", [&](ax::EventCustom*) { ++overs; });
    manager->getEventDispatcher()->addEventListenerWithFixedPriority(l, 1);
    ASSERT_TRUE(runUntil([&] { return manager->getBullets().empty(); }, 20 * 60));
    EXPECT_EQ(overs, 3);
    frames(1);
    EXPECT_FALSE(manager->getIsAttacking());
    manager->getEventDispatcher()->removeEventListener(l);
}

TEST_F(TurnTest, EndOfBattleInBothModes) {
    struct Case {
        GameMode mode;
        bool killMain, killEnemies;
        int result;
    };
    // Both sides wiped out in one blast ends the story battle as a defeat instead of hanging.
    std::vector<Case> cases = {{GameMode::guanKa, false, true, 1},
                               {GameMode::guanKa, true, false, 0},
                               {GameMode::guanKa, true, true, 0},
                               {GameMode::luanDou, false, true, 1},
                               {GameMode::luanDou, true, false, 0}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        startBattle(c.mode, 1);
        frames(2);
        game()->setKillNumLuanDou(0);
        int enemies = 0;
        for (GamePlayer* p : manager->getPlayers()) {
            bool isMain = p == manager->getMainPlayer();
            if ((isMain && c.killMain) || (!isMain && c.killEnemies)) {
                p->setBloodNum(0);
                enemies += isMain ? 0 : 1;
            }
        }
        EXPECT_EQ(manager->getBattleResult(), -1) << "decided at the next frame";
        frames(1);
        EXPECT_EQ(manager->getBattleResult(), c.result) << int(c.mode) << c.killMain;
        if (c.mode == GameMode::luanDou) {
            EXPECT_EQ(game()->getKillNumLuanDou(), enemies);
        }
        for (GamePlayer* p : manager->getPlayers()) {
            EXPECT_TRUE(!dead(p) || !manager->getEnabledGroundNodesArr().contains(p));
        }
    }
}

TEST_F(TurnTest, FreeForAllRivalsTargetEveryoneAndNeverShareBornPoints) {
    startBattle(GameMode::luanDou, 1);
    const auto& players = manager->getPlayers();
    ASSERT_EQ(players.size(), 5u);
    for (GamePlayer* p : players) {
        for (GamePlayer* q : players) {
            if (p != q) {
                EXPECT_GT(p->getPosition().distance(q->getPosition()), 1);
            }
        }
        if (p != manager->getMainPlayer()) {
            EXPECT_EQ(p->getAttackTargets().size(), 4u);
        }
    }
}

// The map's rival figures reach every rival of a battle on it, and only the rivals: at ten times
// what they are generated with, every rival's hit points and damage are multiples of ten and at
// least ten times the least a rival of role 0 can have.
TEST_F(TurnTest, FreeForAllRivalsTakeTheMapsFigures) {
    std::ifstream shipped(resDir() + "mapData/luanDou1.json");
    std::stringstream text;
    text << shipped.rdbuf();
    std::string map =
        std::regex_replace(text.str(), std::regex(R"("rivalBlood": \d+)"), R"("rivalBlood": 1000)");
    map = std::regex_replace(map, std::regex(R"("rivalAttack": \d+)"), R"("rivalAttack": 1000)");
    ASSERT_NE(map.find(R"("rivalAttack": 1000)"), std::string::npos);
    TempDir dir;
    std::filesystem::create_directories(dir.path() + "mapData");
    std::ofstream(dir.path() + "mapData/luanDou1.json") << map;
    ax::FileUtils::getInstance()->setSearchPaths({dir.path(), resDir()});
    game()->setSelectedPlayer(Role0);
    startBattle(GameMode::luanDou, 1);
    int rivals = 0;
    for (GamePlayer* p : manager->getPlayers()) {
        if (p == manager->getMainPlayer()) {
            // Role 0 with weapon 0, not strengthened.
            EXPECT_EQ(p->getTotalBloodNum(), 168 + 25);
            continue;
        }
        ++rivals;
        EXPECT_EQ(p->getTotalBloodNum() % 10, 0);
        EXPECT_GE(p->getTotalBloodNum(), 10 * (168 - 20));
        EXPECT_EQ(p->getTotalDamage() % 10, 0);
        EXPECT_GE(p->getTotalDamage(), 10 * 10);
    }
    EXPECT_EQ(rivals, 4);
}

// A computer fighter's timed walk picks up speed on smooth ground (about 530 units in its five
// seconds); set off towards a chasm, or at a run (as after a long way downhill) towards a step
// down shortly before the map's left edge, he must stop short of the brink and stay on the map,
// in a real battle with the shot solver on its worker thread. While he drops down the step the
// walk's clock stands still, but the brink must still be seen, and his run must not carry him
// over it once the walk has ended.
TEST_F(TurnTest, ComputerWalkStopsBeforeTheMapEdgeAndAChasm) {
    constexpr int kGround = 300;
    constexpr float kChasmLeft = 1300;
    constexpr float kChasmRight = 1450;
    constexpr int kStepX = 250;
    constexpr int kEdgeGround = kGround - 150;
    flatGroundHeight = kGround;
    carveGround = [&](PictureFixture& pic) {
        pic.box(static_cast<int>(kChasmLeft), 0, static_cast<int>(kChasmRight), pic.height, 0);
        pic.box(0, 0, kStepX, pic.height - kEdgeGround, 0);
    };
    GameManager::setSolveOnCallingThread(false);
    // Free-for-all: four computer rivals at once.
    startBattle(GameMode::luanDou, 1);
    GamePlayer* human = manager->getMainPlayer();
    human->resetPlayerInitSpeed(1000);
    manager->sortAttackSequence();
    ASSERT_TRUE(runUntil([&] { return manager->getIsWaitTouchAttack(); }, 600));
    std::vector<GamePlayer*> computers;
    for (GamePlayer* p : manager->getPlayers()) {
        if (p->getIsAutoAttack()) {
            computers.push_back(p);
        }
    }
    ASSERT_GE(computers.size(), 2u);
    const float standY = float(kGround) + GamePlayer::kBodyRadius + 2;
    // Everyone not under test waits at the far right, out of the walkers' way.
    human->setPosition(1900, standY);
    for (size_t i = 2; i < computers.size(); ++i) {
        computers[i]->setPosition(1860 - 30 * float(i), standY);
    }
    GamePlayer* toEdge = computers[0];
    GamePlayer* toChasm = computers[1];
    toEdge->setPosition(500, standY);
    toChasm->setPosition(1750, standY);
    frames(30);
    toEdge->autoMove(GameDirection::Left);
    toEdge->getPhysicsBody()->setVelocity(ax::Vec2(-500, 0));
    toChasm->autoMove(GameDirection::Left);
    frames(static_cast<int>((GamePlayer::kAutoMoveSeconds + 1) / kDt));
    struct Case {
        const char* name;
        GamePlayer* walker;
        float low;
        float high;
        float floor;  // the lowest ground on the way
    };
    for (const Case& c : {Case{"edge past a step", toEdge, 0, 500, float(kEdgeGround)},
                          Case{"chasm", toChasm, kChasmRight, 1750, float(kGround)}}) {
        SCOPED_TRACE(c.name);
        GamePlayer* p = c.walker;
        EXPECT_FALSE(dead(p));
        EXPECT_FALSE(p->getMotion().getAutoMoving());
        EXPECT_GT(p->getPositionX(), c.low);
        EXPECT_LT(p->getPositionX(), c.high - 100) << "the walk went somewhere";
        EXPECT_GT(p->getPositionY(), c.floor) << "still on the ground";
    }
}
