#include <cstdio>

#include "ScriptedTouchBattle.h"
#include "game/battle/GameCaculateNullScene.h"

namespace {

constexpr int kMostShotsForLevelOne = 6;

}  // namespace

class HandAimedLevelOne : public ScriptedTouchBattle {
protected:
    // Level 1 from its loading screen with `seed`, every human turn aimed from the dots alone,
    // up to the result; then the stars it earned are read back after a restart.
    void playLevelOneByHand(uint32_t seed) {
        enterStoryLevel(1, seed);
        if (HasFatalFailure()) {
            return;
        }
        constexpr int kBudget = 60 * 60 * 5;
        int shots = 0;
        int startFrame = frameCount;
        while (gm->getBattleResult() < 0 && frameCount - startFrame < kBudget) {
            if (!waitForAim(kBudget - (frameCount - startFrame))) {
                break;
            }
            GamePlayer* enemy = firstLivingEnemy();
            ASSERT_NE(enemy, nullptr) << "the battle goes on with no enemy alive";
            shootAt(enemy);
            ++shots;
            ASSERT_FALSE(HasFatalFailure());
        }
        RecordProperty("shots_seed_" + std::to_string(seed), shots);
        std::printf("level 1, seed %u: won %d after %d aimed shots\n", seed,
                    gm->getBattleResult() == 1, shots);
        EXPECT_LE(shots, kMostShotsForLevelOne) << "level 1 took " << shots << " aimed shots";
        ASSERT_EQ(gm->getBattleResult(), 1) << "after " << shots << " shots and " << frameCount
                                            << " frames, round " << gm->getHuiHeNum();
        EXPECT_TRUE(battleScene->getIsGameOver());
        EXPECT_TRUE(battleScene->getIsWin());
        EXPECT_EQ(gm->getAttackTiems(), shots);
        EXPECT_EQ(firstLivingEnemy(), nullptr);
        EXPECT_NE(gm->getMainPlayer()->getPlayerStatus(), PlayerStatus::Dead);

        // The victory animation plays, then the result with the stars the shots earned.
        for (int i = 0; i < 60 * 10 && !battleScene->getResultLayer(); ++i) {
            pump(1);
        }
        ASSERT_NE(battleScene->getResultLayer(), nullptr) << "no result screen after the victory";
        LevelData level = LevelDatas::getInstance()->getLevelData(1);
        int stars = GameScene::getStarsForShots(shots, level.star1, level.star2);
        EXPECT_GE(stars, 1);
        EXPECT_EQ(battleScene->getResultStars(), stars);

        restartRun();
        EXPECT_GE(game()->getLevelStar(1), stars);
        EXPECT_TRUE(game()->getIsLevelUnlock(2));
    }
};

TEST_F(ScriptedTouchBattle, ADraggedShotHitsTheEnemy) {
    enterStoryLevel(1, 11);
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(waitForAim(60 * 10)) << "the human's turn never came";
    GamePlayer* enemy = firstLivingEnemy();
    ASSERT_NE(enemy, nullptr);
    int before = enemy->getBloodNum();
    int overs = attackOvers;
    Drag d = shootAt(enemy);
    ASSERT_EQ(gm->getAttackTiems(), 1) << describe(d);
    ASSERT_EQ(gm->getBullets().size(), 1u) << "the release fired nothing; " << describe(d);
    EXPECT_FALSE(gm->getIsWaitTouchAttack());
    // Flight and blast: the projectile's end is announced and it leaves the battle.
    for (int i = 0; i < 60 * 10 && (attackOvers == overs || !gm->getBullets().empty()); ++i) {
        pump(1);
    }
    EXPECT_GT(attackOvers, overs) << "no \"playerAttackOver\"; " << describe(d);
    EXPECT_TRUE(gm->getBullets().empty());
    EXPECT_LT(enemy->getBloodNum(), before) << "the blast missed; " << describe(d);
}

// A flick: the finger goes down by the fighter and is pulled down and away for 0.4 s, one move
// per frame, then lifted. The weapon is raised within that time, so the drag aims and fires.
TEST_F(ScriptedTouchBattle, AQuickDragAimsAndFires) {
    enterStoryLevel(1, 11);
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(waitForAim(60 * 10)) << "the human's turn never came";
    GamePlayer* enemy = firstLivingEnemy();
    ASSERT_NE(enemy, nullptr);
    bool facingRight = worldOf(enemy).x > worldOf(gm->getMainPlayer()).x;
    ax::Vec2 down = anchorFor(facingRight);
    ax::Vec2 up = fingerFor(down, 45, 250, facingRight);
    input()->touchBegan(kFinger, down);
    pump(1);
    dragFingerTo(down, up, static_cast<int>(0.4f / kDt));
    EXPECT_TRUE(gm->aim().isValid()) << "the drag did not aim before its end";
    input()->touchEnded(kFinger, up);
    pump(1);
    EXPECT_EQ(gm->getAttackTiems(), 1);
    EXPECT_EQ(gm->getBullets().size(), 1u) << "the release fired nothing";
}

// Where the dots end is where the shot ends: a low pull into the hill before the enemy shows
// dots that stop at the hill's surface, and the shot released from it first touches the ground
// there.
TEST_F(ScriptedTouchBattle, ThePreviewEndsWhereTheShotFirstMeetsTheHill) {
    enterStoryLevel(1, 11);
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(waitForAim(60 * 10)) << "the human's turn never came";
    GamePlayer* main = gm->getMainPlayer();
    GamePlayer* enemy = firstLivingEnemy();
    ASSERT_NE(enemy, nullptr);
    bool facingRight = worldOf(enemy).x > worldOf(main).x;
    ax::Vec2 anchor = anchorFor(facingRight);
    input()->touchBegan(kFinger, anchor);
    pump(1);
    for (int i = 0; i < 120 && main->getPlayerStatus() != PlayerStatus::Aiming; ++i) {
        pump(1);
    }
    ax::Vec2 first = fingerFor(anchor, 45, 120, facingRight);
    dragFingerTo(anchor, first, 4);

    // The flattest pull whose dots end in the ground well short of the enemy.
    ax::Node* layer = gm->getMapLayer();
    ax::Vec2 target = layer->convertToNodeSpace(worldOf(enemy));
    int lo = static_cast<int>(std::ceil(main->getMinAttackRotation()));
    std::map<int, ax::Vec2> muzzles = main->getAutoFirePoints(lo, lo + 10);
    ax::Vec2 up;
    std::vector<ax::Vec2> dots;
    for (int e = lo; e <= lo + 10 && dots.empty(); ++e) {
        for (float drag = 150; drag <= SlingshotAim::kMaxPull; drag += 10) {
            ax::Vec2 finger = fingerFor(anchor, static_cast<float>(e), drag, facingRight);
            std::vector<ax::Vec2> p = preview(muzzles[e], velocityFor(anchor, finger));
            if (onScreen(finger) && p.size() > 3 && p.size() < 70 &&
                p.back().distance(target) > 3 * blastReach(enemy)) {
                up = finger;
                dots = p;
                break;
            }
        }
    }
    ASSERT_FALSE(dots.empty()) << "no pull ends in the hill";
    dragFingerTo(first, up, 10);
    ASSERT_TRUE(gm->aim().isValid());

    // The last dot touches the ground; the dot before it is clear of it and one dot's spacing
    // away at most.
    const ax::Vec2 end = dots.back();
    const ax::Vec2 before = dots[dots.size() - 2];
    const float spacing = before.distance(dots[dots.size() - 3]);
    auto groundWithin = [&](const ax::Vec2& centre, float radius) {
        for (int i = 0; i < 36; ++i) {
            float a = static_cast<float>(i) * 10 * ax::kDegToRad;
            if (inGround(centre + ax::Vec2(std::cos(a), std::sin(a)) * radius)) {
                return true;
            }
        }
        return inGround(centre);
    };
    // The body grows from the muzzle: the dots are 0.1 s apart from launch.
    auto radiusAt = [](size_t dot) {
        return GameCaculateNullScene::bodyRadiusAt(0.1f * static_cast<float>(dot + 1));
    };
    EXPECT_TRUE(groundWithin(end, radiusAt(dots.size() - 1) + 1));
    EXPECT_FALSE(groundWithin(before, radiusAt(dots.size() - 2) - 1));
    EXPECT_LE(end.distance(before), spacing + 1);

    input()->touchEnded(kFinger, up);
    pump(1);
    ASSERT_EQ(gm->getBullets().size(), 1u);
    GameBullet* shot = gm->getBullets().at(0);
    shot->retain();
    for (int i = 0; i < 60 * 5 && !shot->getCollided(); ++i) {
        pump(1);
    }
    ASSERT_TRUE(shot->getCollided()) << "the shot never touched anything";
    EXPECT_EQ(shot->getCollidedObjectType(), GameObjectType::Ground);
    ax::Vec2 contact = layer->convertToNodeSpace(worldOf(shot));
    shot->release();
    EXPECT_LT(contact.distance(end), spacing)
        << "dots end at (" << end.x << ", " << end.y << "), the shot met the ground at ("
        << contact.x << ", " << contact.y << ")";
}

// A newcomer reading the dots wins the first battle in a handful of shots, whatever the seed.
TEST_F(HandAimedLevelOne, IsWonWithinAFewShotsOnEverySeedAndItsStarsAreStored) {
    for (uint32_t seed : {11u, 23u, 37u, 41u, 59u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        playLevelOneByHand(seed);
        if (HasFatalFailure()) {
            return;
        }
    }
}
