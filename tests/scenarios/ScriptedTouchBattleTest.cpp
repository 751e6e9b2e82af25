#include "ScriptedTouchBattle.h"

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
    EXPECT_TRUE(gm->getAimValid()) << "the drag did not aim before its end";
    input()->touchEnded(kFinger, up);
    pump(1);
    EXPECT_EQ(gm->getAttackTiems(), 1);
    EXPECT_EQ(gm->getBullets().size(), 1u) << "the release fired nothing";
}

TEST_F(ScriptedTouchBattle, StoryLevelOneIsWonByScriptedShotsAndItsStarsAreStored) {
    enterStoryLevel(1, 11);
    if (HasFatalFailure()) {
        return;
    }
    constexpr int kBudget = 60 * 60 * 5;
    int shots = 0;
    while (gm->getBattleResult() < 0 && frameCount < kBudget) {
        if (!waitForAim(kBudget - frameCount)) {
            break;
        }
        GamePlayer* enemy = firstLivingEnemy();
        ASSERT_NE(enemy, nullptr) << "the battle goes on with no enemy alive";
        shootAt(enemy);
        ++shots;
        ASSERT_FALSE(HasFatalFailure());
    }
    RecordProperty("shots", shots);
    RecordProperty("frames", frameCount);
    // The first battle is won by a newcomer: its enemy stands in the open within an easy lob.
    EXPECT_LE(shots, 8) << "level 1 took " << shots << " aimed shots";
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
    EXPECT_EQ(GlobalParameter::getInstance()->getLevelStar(1), stars);
    EXPECT_TRUE(GlobalParameter::getInstance()->getIsLevelUnlock(2));
}
