// Camera pans over the battle leave the ground's physics alone: the battle world simulates in
// the map layer's space, so no tile is moved or reindexed, while combatants stay put.
#include "BattleFixture.h"
#include "physics/PhysicsBody.h"

using CameraPhysicsTest = BattleTest;

TEST_F(CameraPhysicsTest, PansPlaceNoGroundAndCombatantsStayOnIt) {
    startBattle(GameMode::guanKa, 1);
    manager->camera().setFollowing(false);
    manager->camera().setAutoZoom(false);
    world->setGravity(BattleWorld::standard().gravity);
    frames(120);  // everyone lands
    GamePlayer* main = manager->getMainPlayer();
    ASSERT_NE(main, nullptr);
    ax::Vec2 standing = main->getPosition();
    world->setProfiling(true);
    world->resetStepTimes();
    for (int i = 0; i < 20; ++i) {
        manager->moveMap({i % 2 ? 37.0f : -53.0f, i % 3 ? 11.0f : -7.0f});
        frames(1);
    }
    EXPECT_EQ(world->getStepTimes().placedStaticBodies, 0);
    EXPECT_NEAR(main->getPosition().x, standing.x, 0.5);
    EXPECT_NEAR(main->getPosition().y, standing.y, 0.5);
    // The world reports the combatant in map pixels, where the map layer draws him.
    ax::Vec2 drawn = main->getPosition();
    ax::Vec2 body = main->getPhysicsBody()->getPosition();
    EXPECT_LT(drawn.distance(body), main->getContentSize().width + 1);
}
