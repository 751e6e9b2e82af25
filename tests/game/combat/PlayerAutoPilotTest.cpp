/*
 * Runs the computer-controlled combatant's decisions: scripted steps, the turn's kind, the target,
 * the skills and the aim point. The choices are random, so a test seeds the shared generator first
 * and then either repeats a draw hundreds of times or goes through many seeds, checking limits
 * that hold whatever is drawn. A pilot object remembers its step queue, its one free flight and
 * its current target between calls, which is why some tests keep one pilot and others make a new
 * one for each seed. Skill choice and aiming are static and work from their arguments alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/Random.h"
#include "game/combat/PlayerAutoPilot.h"

namespace {

using Kind = PlayerAutoPilot::TurnKind;

// A neutral starting view. The field is 1920 wide, so its middle is 960 and x = 900 lies well away
// from both edges; a test then overrides just the values it is about.
PlayerAutoPilot::TurnView middleOfTheField() {
    PlayerAutoPilot::TurnView view;
    view.position = {900, 400};
    view.worldX = 900;
    view.visibleMaxX = 1920;
    return view;
}

TEST(PlayerAutoPilot, AScriptedStepIsTakenInItsOwnRoundAndAPassedOneBlocksTheQueue) {
    PlayerAutoPilot pilot;
    pilot.addScriptedStep({1, "move", 300, 0});
    pilot.addScriptedStep({3, "fly", 800, 600});
    // The round-1 step is still at the front here, so asking for round 2 yields nothing and must
    // not use the step up; the next line still gets it.
    EXPECT_FALSE(pilot.takeScriptedStep(2));
    ASSERT_TRUE(pilot.takeScriptedStep(1));
    EXPECT_FALSE(pilot.takeScriptedStep(2));
    std::optional<PlayerAction> fly = pilot.takeScriptedStep(3);
    ASSERT_TRUE(fly);
    EXPECT_EQ(fly->action, "fly");
    // Taking a step removes it, so asking twice in one round does not repeat the flight.
    EXPECT_FALSE(pilot.takeScriptedStep(3));

    PlayerAutoPilot late;
    late.addScriptedStep({2, "move", 0, 0});
    late.addScriptedStep({5, "fly", 0, 0});
    // Unlike the first pilot, this one was never asked in round 2. Nothing skips the missed step,
    // so the step of round 5 stays out of reach behind it.
    EXPECT_FALSE(late.takeScriptedStep(3));
    EXPECT_FALSE(late.takeScriptedStep(5)) << "the step of round 2 is still first in line";
}

TEST(PlayerAutoPilot, TurnChoicesOverManyDraws) {
    struct Row {
        const char* what;
        bool luanDou;
        int missedShots;
        bool mayWalk;
    };
    // More than 4 missed shots force a movement turn, so the row with 5 is forced and the row with
    // 3 is not. With walking forbidden and no forcing, attacking is the one choice left, in the
    // free-for-all too.
    for (Row r : {Row{"story", false, 0, true}, Row{"free-for-all", true, 0, true},
                  Row{"forced flights", true, 5, true}, Row{"no walking", false, 0, false},
                  Row{"no walking in free-for-all", true, 3, false}}) {
        SCOPED_TRACE(r.what);
        ax::Random::seed(11);
        // One pilot lives through all 400 turns of a row, because the flight limit is remembered
        // in the pilot; a new one each turn would get its flight back.
        PlayerAutoPilot pilot;
        PlayerAutoPilot::TurnView view = middleOfTheField();
        view.luanDou = r.luanDou;
        view.missedShots = r.missedShots;
        view.mayWalk = r.mayWalk;
        int flights = 0;
        for (int turn = 0; turn < 400; ++turn) {
            PlayerAutoPilot::TurnChoice choice = pilot.chooseTurn(view);
            if (!r.mayWalk && r.missedShots <= 4) {
                ASSERT_EQ(choice.kind, Kind::Attack) << "turn " << turn;
            }
            if (r.missedShots > 4) {
                // A forced turn never attacks: it flies once, then walks.
                ASSERT_NE(choice.kind, Kind::Attack) << "turn " << turn;
                // missedShots stays at 5 in the view, so every turn of this row is forced: turn 0
                // uses up the free flight and the other 399 have to be walks.
                ASSERT_EQ(choice.kind, turn == 0 ? Kind::Fly : Kind::Walk) << "turn " << turn;
            }
            flights += choice.kind == Kind::Fly ? 1 : 0;
        }
        EXPECT_LE(flights, 1) << "one free flight per combatant and battle";
        // The flag must agree with what was seen: set if a flight was drawn, still clear if none
        // was.
        EXPECT_EQ(pilot.getHasFlownAway(), flights == 1);
    }
}

TEST(PlayerAutoPilot, AForcedFlightGoes500PixelsUpAndAwayFromTheNearEdge) {
    struct Row {
        float x;
        float sign;
    };
    // worldX stays 900 in both rows, so the flight's direction follows position.x: from 100 it
    // goes right, from 1000, just past the middle at 960, it goes left. The sign column turns both
    // cases into the same greater-than-zero check.
    for (Row r : {Row{100, 1}, Row{1000, -1}}) {
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            ax::Random::seed(seed);
            PlayerAutoPilot pilot;
            PlayerAutoPilot::TurnView view = middleOfTheField();
            view.position = {r.x, 300};
            view.luanDou = true;
            view.missedShots = 5;
            PlayerAutoPilot::TurnChoice choice = pilot.chooseTurn(view);
            ASSERT_EQ(choice.kind, Kind::Fly);
            ax::Vec2 flight = choice.flyTarget - view.position;
            EXPECT_NEAR(flight.length(), 500, 1.5f) << "x " << r.x << " seed " << seed;
            EXPECT_GT(flight.x * r.sign, 0) << "x " << r.x << " seed " << seed;
            // Taking the absolute x folds leftward flights onto rightward ones, so one range
            // serves both: 60 to 75 degrees above the horizontal, with half a degree of slack at
            // each end.
            float degrees = std::atan2(flight.y, std::fabs(flight.x)) * 180 / 3.14159265f;
            EXPECT_GE(degrees, 59.5f);
            EXPECT_LE(degrees, 75.5f);
        }
    }
}

TEST(PlayerAutoPilot, AWalkNearAScreenEdgeHeadsBackIntoTheField) {
    for (float worldX : {50.0f, 1800.0f}) {
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            ax::Random::seed(seed);
            PlayerAutoPilot pilot;
            PlayerAutoPilot::TurnView view = middleOfTheField();
            // Here worldX decides, while position keeps its value of 900. 50 and 1800 lie near the
            // two edges of the 1920 wide view.
            view.worldX = worldX;
            PlayerAutoPilot::TurnChoice choice = pilot.chooseTurn(view);
            // A seed that draws an attack or a flight checks nothing, so many seeds are tried to
            // meet walks among them.
            if (choice.kind == Kind::Walk) {
                EXPECT_EQ(choice.walk, worldX < 960 ? GameDirection::Right : GameDirection::Left);
            }
        }
    }
}

TEST(PlayerAutoPilot, TheTargetIndexStaysWithinTheLiveTargets) {
    ax::Random::seed(3);
    PlayerAutoPilot pilot;
    // The shooter stands at 500, so four targets are 100 away and the last one is 1000 away.
    std::vector<PlayerAutoPilot::TargetView> five(5, {600, false, false});
    five[4].x = 1500;
    // Settle on the far one, then choose among fewer: a kept index past the end is not used.
    for (int turn = 0; turn < 50 && pilot.getTargetIndex() != 4; ++turn) {
        pilot.chooseTarget(five, 500, -1);
    }
    // The rest of the test depends on this index: 4 is valid among five targets but past the end
    // of the two that follow. If 50 turns never reached it, the test stops here.
    ASSERT_EQ(pilot.getTargetIndex(), 4);
    std::vector<PlayerAutoPilot::TargetView> two(2, {1500, false, false});
    for (int turn = 0; turn < 100; ++turn) {
        int index = pilot.chooseTarget(two, 500, -1);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 2);
    }
    // A single target leaves index 0 as the only valid answer, even though it is the human.
    EXPECT_EQ(pilot.chooseTarget({{100, false, true}}, 500, 0), 0);
}

TEST(PlayerAutoPilot, ThePlayersSideIsTakenAboutAThirdOfTheTimeAndNearTargetsAreAvoided) {
    ax::Random::seed(5);
    PlayerAutoPilot pilot;
    // The human stands right next to the shooter; the rival is far.
    std::vector<PlayerAutoPilot::TargetView> targets = {{1500, false, false}, {520, false, true}};
    int human = 0;
    const int turns = 2000;
    for (int turn = 0; turn < turns; ++turn) {
        // Index 1 is the human, only 20 away from the shooter at 500; index 0 is the rival, 1000
        // away.
        human += pilot.chooseTarget(targets, 500, -1) == 1 ? 1 : 0;
    }
    // r <= 35 of 0..100 takes the human; otherwise the near pick is drawn again.
    EXPECT_NEAR(static_cast<double>(human) / turns, 36.0 / 101, 0.05);
}

TEST(PlayerAutoPilot, SkillChoiceLeavesOutWhatCannotHelp) {
    // The second number is the price in body power: 70 for each of the first two skills and 30 for
    // the last.
    const std::vector<PlayerAutoPilot::SkillView> owned = {{HuiXue, 70}, {WuDi, 70}, {SanShe, 30}};
    struct Row {
        const char* what;
        PlayerAutoPilot::FighterView me;
        bool healAllowed, shieldAllowed, anyAllowed;
    };
    // The fighter's values are body power, blood, full blood, shield, rage and whether the big
    // move is armed. With 40 body power the skills costing 70 drop out, although blood at 10 of
    // 100 would call for healing. The last row has full rage, so a refused big move there comes
    // from the missing body power.
    for (Row r :
         {Row{"healthy and shielded", {100, 80, 100, 1, 0, false}, false, false, true},
          Row{"hurt, no shield", {100, 50, 100, 0, 0, false}, true, true, true},
          Row{"only the cheap one affordable", {40, 10, 100, 0, 0, false}, false, false, true},
          Row{"no body power", {0, 10, 100, 0, 100, false}, false, false, false}}) {
        SCOPED_TRACE(r.what);
        ax::Random::seed(9);
        // An allowed flag only permits a skill and does not demand that it is ever drawn; the
        // checks below catch forbidden choices.
        for (int draw = 0; draw < 300; ++draw) {
            PlayerAutoPilot::SkillChoice choice = PlayerAutoPilot::chooseSkills(owned, r.me);
            if (choice.skill == HuiXue) {
                ASSERT_TRUE(r.healAllowed);
            }
            if (choice.skill == WuDi) {
                ASSERT_TRUE(r.shieldAllowed);
            }
            if (!r.anyAllowed) {
                ASSERT_FALSE(choice.skill);
                ASSERT_FALSE(choice.armBigMove) << "the big move needs an affordable skill";
            }
        }
    }
}

TEST(PlayerAutoPilot, TheBigMoveIsArmedOnlyWithFullRageAndNotTwice) {
    const std::vector<PlayerAutoPilot::SkillView> owned = {{SanShe, 30}};
    // Each row changes one condition: full rage and not armed, one point short of full, and full
    // but already armed.
    for (auto [nuQi, armed, canArm] : {std::tuple{100, false, true}, std::tuple{99, false, false},
                                       std::tuple{100, true, false}}) {
        ax::Random::seed(2);
        bool everArmed = false;
        for (int draw = 0; draw < 200; ++draw) {
            // Arming is itself a matter of chance, so the draws are gathered: one hit in 200 is
            // enough for the first row, and a single hit fails the other two.
            everArmed |=
                PlayerAutoPilot::chooseSkills(owned, {100, 100, 100, 0, nuQi, armed}).armBigMove;
        }
        EXPECT_EQ(everArmed, canArm) << "rage " << nuQi << ", armed " << armed;
    }
}

TEST(PlayerAutoPilot, StoryShotsAimAtTheTargetItself) {
    ax::Random::seed(4);
    int beside = 0;
    for (int shot = 0; shot < 500; ++shot) {
        ASSERT_EQ(PlayerAutoPilot::aimPoint({700, 320}, false), ax::Vec2(700, 320));
        // In the free-for-all the aim may land 50 to either side at the same height; without it
        // the point is exact every time.
        ax::Vec2 free = PlayerAutoPilot::aimPoint({700, 320}, true);
        ASSERT_TRUE(free == ax::Vec2(700, 320) || free == ax::Vec2(650, 320) ||
                    free == ax::Vec2(750, 320));
        beside += free.x != 700 ? 1 : 0;
    }
    // Without this, a free-for-all aim that always hit the target would pass the loop as well.
    EXPECT_GT(beside, 0);
}

}  // namespace
