/*
 * Checks what a finished battle pays and when it is stored. The first tests compare the reward
 * tables and the settlement with worked rows; the others play battles through the fixture, look at
 * the result screen, then restart the run to read what storage really kept. They hold the game to
 * one rule: a result is booked as a whole when the battle is decided, before the result screen
 * appears, or not at all. The last test kills a child process at one sync after another to prove
 * it.
 */
#include "../../engine/platform/KillAtSync.h"
#include "BattleSceneFixture.h"
#include "game/battle/BattleSettlement.h"
#include "game/data/SavedKeys.h"
#include "game/display/WarnningLayer.h"
#include "platform/StoreVfs.h"

class BattleResultTest : public BattleTest {
protected:
    // One shot past the level's three-star limit: two stars.
    static int twoStarShots(int level) {
        return LevelDatas::getInstance()->getLevelData(level).star1 + 1;
    }
};

TEST_F(BattleResultTest, GoldPointsAndStarTables) {
    struct Gold {
        int level, stars, gold;
    };
    // The rows lie on both sides of levels 10 and 20, where a change of formula would show. They
    // include star counts outside one to three: level 20 with no star pays 61, and level 1 with
    // five stars pays 10.
    for (const Gold& g :
         {Gold{7, 2, 35}, Gold{10, 3, 57}, Gold{10, 1, 37}, Gold{11, 3, 61}, Gold{20, 2, 79},
          Gold{20, 0, 61}, Gold{21, 3, 100}, Gold{21, 2, 83}, Gold{30, 1, 77}, Gold{1, 5, 10}}) {
        EXPECT_EQ(GameScene::getLevelGold(g.level, g.stars), g.gold)
            << "level " << g.level << ", " << g.stars << " stars";
    }
    struct Points {
        int n, single, sum;
    };
    // The single value belongs to the nth win and the sum to the whole series: three wins give 11
    // + 13 + 16 = 40, of which the third is 16. Zero and negative counts give 0.
    for (const Points& p : {Points{-2, 0, 0}, Points{0, 0, 0}, Points{1, 11, 11}, Points{3, 16, 40},
                            Points{5, 25, 85}, Points{7, 31, 147}}) {
        EXPECT_EQ(GameScene::getScoreByLianShengDian(p.n), p.single) << p.n;
        EXPECT_EQ(GameScene::getScoreByWinNum(p.n), p.sum) << p.n;
    }
    struct Stars {
        int shots, stars;
    };
    // Both limits are inclusive: with 5 and 8, the fifth shot still earns three stars and the
    // sixth two, the eighth still two and the ninth one.
    for (const Stars& s : {Stars{0, 3}, Stars{5, 3}, Stars{6, 2}, Stars{8, 2}, Stars{9, 1}}) {
        EXPECT_EQ(GameScene::getStarsForShots(s.shots, 5, 8), s.stars) << s.shots << " shots";
    }
}

// The settlement takes plain facts and returns plain rewards, so each rule is checked here with no
// scene and no store.
TEST(BattleSettlementTest, RewardsFollowFromTheBattlesFactsAlone) {
    // Story battles with star limits of 5 and 8 shots; the mode keeps its default.
    auto story = [](bool win, int level, int shots) {
        BattleFacts f;
        f.win = win;
        f.level = level;
        f.shots = shots;
        f.star1 = 5;
        f.star2 = 8;
        return f;
    };
    // Free-for-all battles; the streak counts the wins before this battle.
    auto series = [](bool win, int streak, int kills, int stored) {
        BattleFacts f;
        f.mode = luanDou;
        f.win = win;
        f.streak = streak;
        f.kills = kills;
        f.storedPoints = stored;
        return f;
    };
    // Two lost battles that differ only in whether free-for-all is already open, so that this flag
    // alone decides opensLuanDou.
    BattleFacts opened = story(false, 2, 0);
    opened.luanDouUnlocked = true;
    opened.level4Unlocked = true;
    BattleFacts level4Open = story(false, 2, 0);
    level4Open.level4Unlocked = true;
    struct Case {
        const char* what;
        BattleFacts facts;
        int stars, gold, unlock;
        bool opensLuanDou;
        int streak, points, storedPoints;
        bool seriesOver;
    };
    // Three wins and then a defeat add 40 points to the 10 stored, giving 50, and two kills pay
    // 100 gold. A defeat with no win before it costs 5, and 3 stored points stop at 0. The huge
    // kill count must stay at INT32_MAX instead of overflowing. A series win returns 0 stored
    // points although 10 were given, so that field is no running total while seriesOver is false.
    const Case cases[] = {
        {"level 7 in 6 shots", story(true, 7, 6), 2, 35, 8, false, 0, 0, 0, false},
        {"level 7 lost", story(false, 7, 3), 0, 0, 0, false, 0, 0, 0, false},
        {"level 3 won opens level 4", story(true, 3, 1), 3, 22, 4, true, 0, 0, 0, false},
        {"level 4 open, mode not yet", level4Open, 0, 0, 0, true, 0, 0, 0, false},
        {"mode already open", opened, 0, 0, 0, false, 0, 0, 0, false},
        {"level 20 in 9 shots", story(true, 20, 9), 1, 61, 21, false, 0, 0, 0, false},
        {"a series win pays nothing yet", series(true, 2, 4, 10), 0, 0, 0, false, 3, 0, 0, false},
        {"three wins then a defeat", series(false, 3, 2, 10), 0, 100, 0, false, 0, 40, 50, true},
        {"first battle lost", series(false, 0, 0, 3), 0, 0, 0, false, 0, -5, 0, true},
        {"kills beyond any gold", series(false, 1, INT32_MAX, 0), 0, INT32_MAX, 0, false, 0, 11, 11,
         true},
    };
    for (const Case& c : cases) {
        BattleRewards r = BattleSettlement::settle(c.facts);
        EXPECT_EQ(r.stars, c.stars) << c.what;
        EXPECT_EQ(r.gold, c.gold) << c.what;
        EXPECT_EQ(r.unlockLevel, c.unlock) << c.what;
        EXPECT_EQ(r.opensLuanDou, c.opensLuanDou) << c.what;
        EXPECT_EQ(r.streak, c.streak) << c.what;
        EXPECT_EQ(r.points, c.points) << c.what;
        EXPECT_EQ(r.storedPoints, c.storedPoints) << c.what;
        EXPECT_EQ(r.seriesOver, c.seriesOver) << c.what;
    }
}

// Calls gameOver directly and runs no frame before looking at the store, so anything found there
// was written by that call and not by the result screen.
TEST_F(BattleResultTest, AWinIsStoredTheMomentItIsDecidedBeforeTheAnimation) {
    GameScene* scene = enterBattle(guanKa, 7);
    ASSERT_NE(scene, nullptr);
    int gold = game()->getGoldNum();
    scene->getGameManager()->setAttackTiems(twoStarShots(7));
    scene->gameOver(true);
    ASSERT_EQ(scene->getResultLayer(), nullptr) << "the animation comes first";
    EXPECT_TRUE(scene->getRewardBooked());
    // What a process ended now would find at its next start.
    ax::UserDefault::destroyInstance();
    // The instance was just destroyed, so these values come from storage and not from memory.
    EXPECT_EQ(store()->getIntegerForKey(SavedKeys::levelUnlock(8)), 1);
    EXPECT_EQ(store()->getIntegerForKey(SavedKeys::levelStar(7)), 2);
    EXPECT_EQ(store()->getIntegerForKey(SavedKeys::goldNum), gold + 35);
    // The result screen shows what was booked, and books nothing more.
    ASSERT_TRUE(until([scene] { return scene->getResultLayer() != nullptr; }));
    EXPECT_EQ(scene->getResultGold(), 35);
    EXPECT_EQ(game()->getGoldNum(), gold + 35);
    EXPECT_EQ(findNamed(scene->getResultLayer(), "rewardNotStoredWarning"), nullptr);
}

// Makes each write fail while the result is booked. The screen must admit it and show no reward,
// and memory must go back to what the store holds.
TEST_F(BattleResultTest, ARefusedBookingWarnsAndStoresNothingOfTheResult) {
    struct Case {
        GameMode mode;
        bool win;
    };
    // One case for each kind of reward: winning level 3 would open level 4 and free-for-all, and
    // the lost series would pay points for two wins and gold for three kills.
    for (const Case& c : {Case{guanKa, true}, Case{luanDou, false}}) {
        restartRun();
        useFreshStore();
        game()->setLuanDouLianSheng(2);
        GameScene* scene = enterBattle(c.mode, 3);
        ASSERT_NE(scene, nullptr);
        // Set after the battle is entered, so that it stands as the kill count when gameOver
        // settles the series.
        game()->setKillNumLuanDou(3);
        int gold = game()->getGoldNum();
        int goldEvents = 0;
        ax::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "glodNumChanged", [&goldEvents](ax::EventCustom*) { ++goldEvents; });
        // The fault covers gameOver alone, so the result screen and the restart below work with a
        // store that can write again.
        ax::StoreVfs::setWriteFault([] { return true; });
        scene->gameOver(c.win);
        ax::StoreVfs::setWriteFault(nullptr);
        EXPECT_FALSE(scene->getRewardBooked()) << c.mode;
        ASSERT_TRUE(until([scene] { return scene->getResultLayer() != nullptr; })) << c.mode;
        EXPECT_NE(findNamed(scene->getResultLayer(), "rewardNotStoredWarning"), nullptr) << c.mode;
        EXPECT_NE(findNamed(scene->getResultLayer(), "rewardNotStored"), nullptr) << c.mode;
        EXPECT_EQ(findNamed(scene->getResultLayer(), "luanDouUnlockNotice"), nullptr) << c.mode;
        EXPECT_EQ(scene->getResultGold(), 0) << c.mode;
        EXPECT_EQ(scene->getResultPoints(), 0) << c.mode;
        // Gold in memory follows the store again, and the hub's label hears of it.
        EXPECT_EQ(game()->getGoldNum(), gold) << c.mode;
        EXPECT_GE(goldEvents, 1) << c.mode;

        // A new run reads the store afresh, so a part of the result that slipped through would
        // show here.
        restartRun();
        EXPECT_EQ(game()->getGoldNum(), gold) << c.mode;
        EXPECT_FALSE(game()->getIsLevelUnlock(4)) << c.mode;
        EXPECT_EQ(game()->getLevelStar(3), 0) << c.mode;
        EXPECT_FALSE(store()->getBoolForKey(SavedKeys::luanDouUnlock)) << c.mode;
        EXPECT_EQ(game()->getLuanDouJiFen(), 0) << c.mode;
    }
}

// Six or more shots past the limit are not needed: one shot too many gives two stars, which pay 35
// gold on level 7 and still open level 8.
TEST_F(BattleResultTest, StoryVictoryStoresStarsUnlockAndGoldAtOnce) {
    GameScene* scene = enterBattle(guanKa, 7);
    ASSERT_NE(scene, nullptr);
    int gold = game()->getGoldNum();
    scene->getGameManager()->setAttackTiems(twoStarShots(7));
    ASSERT_TRUE(endWith(scene, true));
    EXPECT_EQ(scene->getResultStars(), 2);
    EXPECT_EQ(scene->getResultGold(), 35);
    // The next level button, and no free-for-all notice before level 4 opens.
    ax::Layer* result = scene->getResultLayer();
    // Tag 3 is the button for the next level, and tag 4 the one for strengthening.
    EXPECT_NE(findTagged(result, 3), nullptr);
    EXPECT_EQ(findTagged(result, 4), nullptr);

    restartRun();
    EXPECT_EQ(game()->getLevelStar(7), 2);
    EXPECT_TRUE(game()->getIsLevelUnlock(8));
    EXPECT_EQ(game()->getGoldNum(), gold + 35);
}

// The buttons are the reverse of a victory's: strengthening is offered and the next level is not.
// The restart then shows that stars, unlock and gold are as before.
TEST_F(BattleResultTest, StoryDefeatRecordsNothingButOffersStrengthening) {
    GameScene* scene = enterBattle(guanKa, 7);
    ASSERT_NE(scene, nullptr);
    int gold = game()->getGoldNum();
    ASSERT_TRUE(endWith(scene, false));
    EXPECT_EQ(scene->getResultStars(), 0);
    EXPECT_EQ(scene->getResultGold(), 0);
    EXPECT_NE(findTagged(scene->getResultLayer(), 4), nullptr);
    EXPECT_EQ(findTagged(scene->getResultLayer(), 3), nullptr);
    EXPECT_NE(findNamed(scene->getResultLayer(), "pointingHand"), nullptr);
    // No star drawn.
    EXPECT_EQ(findNamed(scene->getResultLayer(), "star0"), nullptr);

    restartRun();
    EXPECT_EQ(game()->getLevelStar(7), 0);
    EXPECT_FALSE(game()->getIsLevelUnlock(8));
    EXPECT_EQ(game()->getGoldNum(), gold);
}

// The first victory on level 1 offers strengthening in place of the next level. The stored flag
// marks that as done, so a second victory shows the usual button.
TEST_F(BattleResultTest, FirstFinishOfLevelOneShowsStrengthenThenNextLevel) {
    GameScene* scene = enterBattle(guanKa, 1);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(endWith(scene, true));
    EXPECT_EQ(scene->getResultStars(), 3);
    EXPECT_NE(findTagged(scene->getResultLayer(), 4), nullptr);
    EXPECT_EQ(store()->getIntegerForKey(SavedKeys::firstFinishLevel1), 1);
    // Three stars appear one after the other.
    ax::Node* star2 = findNamed(scene->getResultLayer(), "star2");
    ASSERT_NE(star2, nullptr);
    // Star names count from 0, so star2 is the third and last to appear; by now it must be fully
    // opaque and at its final scale of 2.
    seconds(1.6f);
    EXPECT_EQ(star2->getOpacity(), 255);
    EXPECT_FLOAT_EQ(star2->getScaleX(), 2);

    // "Again": the same level once more, now with the next-level button.
    ax::Node* again = findTagged(scene->getResultLayer(), 2);
    ASSERT_NE(again, nullptr);
    // The handler is called with the button and the end of a touch, as a finished tap would do.
    scene->menuCallbackGameOverGuanKa(again, ax::ui::Widget::TouchEventType::ENDED);
    frames(1);
    EXPECT_TRUE(runningHasLoadingScreen());
    GameScene* second = enterBattle(guanKa, 1);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(endWith(second, true));
    EXPECT_NE(findTagged(second->getResultLayer(), 3), nullptr);
    EXPECT_EQ(findTagged(second->getResultLayer(), 4), nullptr);

    second->menuCallbackGameOverGuanKa(findTagged(second->getResultLayer(), 3),
                                       ax::ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(game()->getSelectedLevel(), 2);
}

// The notice depends on the stored unlock and not on memory, so winning the same level after a
// restart stays silent.
TEST_F(BattleResultTest, OpeningLevelFourAnnouncesFreeForAllOnce) {
    GameScene* scene = enterBattle(guanKa, 3);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(endWith(scene, true));
    ax::Node* notice = findNamed(scene->getResultLayer(), "luanDouUnlockNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(store()->getBoolForKey(SavedKeys::luanDouUnlock));

    restartRun();
    GameScene* again = enterBattle(guanKa, 3);
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(endWith(again, true));
    EXPECT_EQ(findNamed(again->getResultLayer(), "luanDouUnlockNotice"), nullptr);
}

TEST_F(BattleResultTest, FreeForAllWinsLeadOnAndTheFirstDefeatPaysTheSeries) {
    game()->setLuanDouLianSheng(0);
    GameScene* scene = enterBattle(luanDou);
    ASSERT_NE(scene, nullptr);
    // endWith is not used because a win in a series opens no result screen; it goes on to the next
    // battle.
    scene->gameOver(true);
    EXPECT_EQ(game()->getLuanDouLianSheng(), 1);
    EXPECT_EQ(scene->getResultLayer(), nullptr);
    // Brackets the delay before the next battle: no loading screen after 0.9 seconds, but one
    // after 1.1.
    seconds(0.9f);
    EXPECT_FALSE(runningHasLoadingScreen());
    seconds(0.2f);
    EXPECT_TRUE(runningHasLoadingScreen());

    // Two more wins, two kills over the series, then a defeat: 11 + 13 + 16 points, 100 gold.
    game()->setLuanDouLianSheng(3);
    GameScene* last = enterBattle(luanDou);
    ASSERT_NE(last, nullptr);
    game()->setKillNumLuanDou(2);
    int gold = game()->getGoldNum();
    ASSERT_TRUE(endWith(last, false));
    EXPECT_EQ(last->getResultPoints(), 40);
    EXPECT_EQ(last->getResultGold(), 100);

    // The series' points and gold must survive the restart, not only appear on the result screen.
    restartRun();
    EXPECT_EQ(game()->getLuanDouJiFen(), 40);
    EXPECT_EQ(game()->getGoldNum(), gold + 100);
}

TEST_F(BattleResultTest, LosingTheFirstFreeForAllBattleCostsFivePointsNeverBelowZero) {
    struct Case {
        int stored, expected;
    };
    // 3 - 5 would be below zero and is held at 0, while 12 - 5 leaves 7. The result screen shows
    // -5 in both cases, even when fewer points were there to lose.
    for (const Case& c : {Case{3, 0}, Case{12, 7}}) {
        game()->setLuanDouJiFen(c.stored);
        game()->setLuanDouLianSheng(0);
        GameScene* scene = enterBattle(luanDou);
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(endWith(scene, false));
        EXPECT_EQ(scene->getResultPoints(), -5);
        EXPECT_EQ(game()->getLuanDouJiFen(), c.expected);
        // "Again" starts a new series: the wins just paid are not paid twice.
        scene->menuCallbackGameOverLuanDou(findTagged(scene->getResultLayer(), 2),
                                           ax::ui::Widget::TouchEventType::ENDED);
        EXPECT_EQ(game()->getLuanDouLianSheng(), 0);
        frames(1);
        EXPECT_TRUE(runningHasLoadingScreen());
    }
}

// Each pass plays the same victory in a child that dies one sync later than in the pass before,
// until a child lives to the end. After each death the store must hold the whole reward or none of
// it.
TEST_F(BattleResultTest, StoryVictoryIsBookedWholeOrNotAtAllWhereverTheProcessDies) {
    // Only the forking thread lives on in the child. A shot solver's worker that held one of its
    // queue locks at the fork would leave the child's next frame waiting for ever, so the
    // computer's shots are solved on the main thread here.
    GameManager::setSolveOnCallingThread(true);
    // A destructor restores the setting because a failed ASSERT leaves the test early and would
    // otherwise pass it on to later tests.
    struct Restore {
        ~Restore() { GameManager::setSolveOnCallingThread(false); }
    } restore;
    int kills = 0;
    for (int sync = 1; sync < 50; ++sync) {
        restartRun();
        // An earlier pass may have booked its victory, so each one needs a store in which level 8
        // is still locked.
        useFreshStore();
        GameScene* scene = enterBattle(guanKa, 7);
        ASSERT_NE(scene, nullptr);
        int gold = game()->getGoldNum();
        scene->getGameManager()->setAttackTiems(twoStarShots(7));
        // The child ends the battle on its own connection to the store.
        ax::UserDefault::destroyInstance();
        SyncKill outcome = runKilledAtSync(sync, [scene] { endWith(scene, true); });
        ASSERT_NE(outcome, SyncKill::Failed) << "sync " << sync;
        // The parent never ended the battle itself, so what it reads now is what the child managed
        // to store.
        restartRun();
        // The unlock serves as the witness: if it is there, two stars and 35 gold must be there
        // too, and if not, neither may be.
        if (game()->getIsLevelUnlock(8)) {
            EXPECT_EQ(game()->getLevelStar(7), 2) << "sync " << sync;
            EXPECT_EQ(game()->getGoldNum(), gold + 35) << "sync " << sync;
        } else {
            EXPECT_EQ(game()->getLevelStar(7), 0) << "sync " << sync;
            EXPECT_EQ(game()->getGoldNum(), gold) << "sync " << sync;
            // A child that was not killed has no excuse for a missing reward.
            EXPECT_NE(outcome, SyncKill::Finished);
        }
        // The battle made fewer syncs than this pass asked for, so there are no later points left
        // to try.
        if (outcome == SyncKill::Finished) {
            break;
        }
        ++kills;
    }
    // Without a single kill the loop would have proved nothing about an interrupted booking.
    EXPECT_GE(kills, 1);
}
