// What a shot does is decided in map pixels: the camera's zoom and pan, before or during a
// flight, change neither where a shot lands nor what the computer's solver answers.
#include <cmath>

#include "BattleFixture.h"
#include "game/combat/BombForceToPosition.h"
#include "game/combat/GameBullet.h"

namespace {

// How the camera shows the battle while a shot flies.
struct View {
    const char* name;
    float zoom;
    ax::Vec2 pan;
    // The camera follows the shot and eases its zoom as in a battle, rather than holding still.
    bool follows = false;
};

const View kViews[] = {
    {"zoom 1.1", 1.1f, {}},
    {"zoom 1.5", 1.5f, {}},
    {"zoom 2.3", 2.3f, {}},
    {"zoom 1.5 panned", 1.5f, {-420, 95}},
    {"zoom 2.3 panned", 2.3f, {-900, -140}},
    {"zoom 1.1, then the camera follows", 1.1f, {-200, 0}, true},
};

class WorldSpaceTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        flatGroundHeight = 300;
        startBattle(GameMode::guanKa, 1);
        // Everyone out of the way, at the far left, and settled.
        for (GamePlayer* p : manager->getPlayers()) {
            p->setPosition(60, 340);
        }
        manager->setIsAttacking(true);
        manager->camera().setFollowing(false);
        manager->camera().setAutoZoom(false);
        world->setGravity(BattleWorld::standard().gravity);
        frames(120);
    }

    void show(const View& v) {
        manager->camera().setAutoZoom(false);
        manager->camera().setFollowing(false);
        manager->getMapLayer()->setScale(v.zoom);
        manager->getMapLayer()->setPosition(v.pan);
    }

    // Fires one plain shot from `from` (map layer) at `velocity` under the view; answers where
    // it met the ground, in the map layer.
    ax::Vec2 landingOf(const ax::Vec2& from, const ax::Vec2& velocity, const View& v) {
        show(v);
        GameBullet* shot = manager->getMainPlayer()->getFireBullet(BulletType::TieLingDang);
        manager->fireBomb(shot, from, velocity);
        if (!v.follows) {
            show(v);
        }
        shot->retain();
        bool ended = runUntil([&] { return shot->getCollided() || shot->getWasted(); }, 60 * 10);
        ax::Vec2 at = shot->getPosition();
        bool hitGround = shot->getCollided();
        shot->release();
        EXPECT_TRUE(ended && hitGround)
            << v.name << " at " << at.x << "," << at.y << " from " << from.x;
        frames(30);  // the blast and the crater
        return at;
    }
};

TEST_F(WorldSpaceTest, AShotLandsOnTheSameMapPixelWhateverTheCameraDoes) {
    const ax::Vec2 velocity(260, 320);
    ax::Vec2 reference;
    for (size_t i = 0; i < std::size(kViews); ++i) {
        // Each shot leaves 220 px further right, over flat ground its predecessors left alone.
        ax::Vec2 from(250 + 220 * static_cast<float>(i), 600);
        ax::Vec2 landed = landingOf(from, velocity, kViews[i]) - from;
        if (i == 0) {
            reference = landed;
            EXPECT_GT(landed.x, 100) << "the shot flew";
            continue;
        }
        EXPECT_NEAR(landed.x, reference.x, 1e-3) << kViews[i].name;
        EXPECT_NEAR(landed.y, reference.y, 1e-3) << kViews[i].name;
    }
}

TEST_F(WorldSpaceTest, TheSolversAnswerDoesNotDependOnTheCamera) {
    GamePlayer* shooter = manager->getMainPlayer();
    const ax::Vec2 from = shooter->getPosition() + ax::Vec2(0, 40);
    const ax::Vec2 target = from + ax::Vec2(900, -20);
    std::vector<ax::Vec2> first;
    for (const View& v : kViews) {
        show(v);
        ax::Vector<GameBullet*> bullets;
        bullets.pushBack(shooter->getFireBullet(BulletType::TieLingDang));
        ASSERT_TRUE(manager->pushWaitCaculateBomb(
            std::make_unique<BombForceToPosition>(bullets, from, std::vector<ax::Vec2>{target},
                                                  10.0f, 85.0f, std::map<int, ax::Vec2>{}, false)));
        manager->startCaculateBombForce();  // solved on this thread
        ASSERT_EQ(manager->shotSolver().resultCount(), 1u) << v.name;
        std::unique_ptr<BombForceToPosition> solved = manager->shotSolver().takeResult();
        ASSERT_FALSE(solved->forces.empty()) << "a target 900 px away is in reach; " << v.name;
        if (first.empty()) {
            first = solved->forces;
            continue;
        }
        ASSERT_EQ(solved->forces.size(), first.size()) << v.name;
        EXPECT_EQ(solved->forces.front(), first.front()) << v.name;
    }
}

}  // namespace
