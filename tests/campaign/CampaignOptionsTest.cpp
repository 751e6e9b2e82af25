/*
 * Checks how campaign options are parsed and how battle and series outcomes travel as single lines
 * of text. parse takes the arguments and returns an empty string on success, so the refusal cases
 * merely ask for a non-empty one. The outcome tests write a filled record with toLine, read it
 * back with fromLine and compare the two lines.
 */
#include <gtest/gtest.h>

#include "BattleWorker.h"
#include "CampaignOptions.h"

TEST(CampaignOptions, ReadsEveryOption) {
    CampaignOptions o;
    EXPECT_EQ(o.parse({"--policy", "both", "--first-seed", "1001", "--seeds", "3", "--levels",
                       "2-5", "--attempts", "4", "--series-after", "3,20", "--jobs", "2", "--out",
                       "x", "--quiet"}),
              "");
    EXPECT_EQ(o.policies.size(), 2u);
    EXPECT_EQ(o.firstSeed, 1001);
    EXPECT_EQ(o.seeds, 3);
    // The last seed is inclusive: 1001 with 3 seeds covers 1001, 1002 and 1003.
    EXPECT_EQ(o.lastSeed(), 1003);
    EXPECT_EQ(o.seriesAfter, (std::vector<int>{3, 20}));
    EXPECT_TRUE(o.playsSeriesAfter(20));
    EXPECT_FALSE(o.playsSeriesAfter(10));
    EXPECT_EQ(o.firstLevel, 2);
    EXPECT_EQ(o.lastLevel, 5);
    EXPECT_EQ(o.attempts, 4);
    EXPECT_EQ(o.jobs, 2);
    EXPECT_EQ(o.out, "x");
    EXPECT_FALSE(o.progress);
    // A fresh object, so the values not named on its command line are defaults and not leftovers
    // of the first parse.
    CampaignOptions single;
    EXPECT_EQ(single.parse({"--levels", "7"}), "");
    EXPECT_EQ(single.firstLevel, 7);
    EXPECT_EQ(single.lastLevel, 7);
    // Seeds from 1 and series after the unlock, level 10 and the last level unless told.
    EXPECT_EQ(single.firstSeed, 1);
    EXPECT_EQ(single.seriesAfter, (std::vector<int>{3, 10, 20}));
    CampaignOptions none;
    EXPECT_EQ(none.parse({"--series-after", "none"}), "");
    EXPECT_TRUE(none.seriesAfter.empty());
}

TEST(CampaignOptions, RefusesWhatCannotRun) {
    // The edges are level 20, 64 jobs and positive seeds. The last entry fails on the sum:
    // 2147483647 + 2 - 1 does not fit a 32-bit int.
    const std::vector<std::vector<std::string>> bad = {
        {"--policy", "spender"},
        {"--seeds", "0"},
        {"--seeds", "2x"},
        {"--levels", "0-3"},
        {"--levels", "5-21"},
        {"--levels", "9-4"},
        {"--levels", "a-b"},
        {"--attempts", "-1"},
        {"--jobs", "0"},
        {"--jobs", "65"},
        {"--out", ""},
        {"--seeds"},
        {"--frobnicate", "1"},
        {"--first-seed", "0"},
        {"--first-seed", "-3"},
        {"--series-after", "0"},
        {"--series-after", "3,21"},
        {"--series-after", "3,"},
        {"--series-after", ""},
        {"--series-after", "x"},
        {"--first-seed", "2147483647", "--seeds", "2"},
    };
    for (const auto& args : bad) {
        CampaignOptions o;
        std::string shown;
        for (const std::string& a : args) {
            shown += a + " ";
        }
        EXPECT_NE(o.parse(args), "") << shown;
    }
}

TEST(BattleOutcome, LineRoundTripsAndRejectsTruncatedOrForeignLines) {
    BattleOutcome o;
    o.result = 1;
    o.rounds = 7;
    o.shots = 6;
    o.stars = 2;
    o.goldIn = 50;
    o.powerIn = 248;
    o.goldOut = 12;
    o.powerOut = 253;
    o.purchases = 1;
    o.role = 1;
    o.weapon = 3;
    BattleOutcome back;
    ASSERT_TRUE(BattleOutcome::fromLine(o.toLine(), back));
    EXPECT_EQ(back.toLine(), o.toLine());
    std::string line = o.toLine();
    // In order: a line cut short, too few fields, nothing at all, a log prefix before a whole
    // line, and letters where the eleven numbers belong.
    for (const std::string& broken :
         {line.substr(0, line.size() - 4), std::string("outcome 1 2 3"), std::string(""),
          "[main] " + line, std::string("outcome a b c d e f g h i j k end")}) {
        EXPECT_FALSE(BattleOutcome::fromLine(broken, back)) << broken;
    }
}

TEST(SeriesOutcome, LineRoundTripsAndIsNotTakenForABattleLine) {
    SeriesOutcome o;
    o.result = 1;
    o.wins = 3;
    o.kills = 9;
    o.points = 40;
    o.goldIn = 12;
    o.goldOut = 462;
    o.powerIn = 301;
    SeriesOutcome back;
    ASSERT_TRUE(SeriesOutcome::fromLine(o.toLine(), back));
    EXPECT_EQ(back.toLine(), o.toLine());
    BattleOutcome battle;
    // The two kinds must refuse each other's lines, or a reader could take a series for a battle.
    EXPECT_FALSE(BattleOutcome::fromLine(o.toLine(), battle));
    EXPECT_FALSE(SeriesOutcome::fromLine(battle.toLine(), back));
    std::string line = o.toLine();
    EXPECT_FALSE(SeriesOutcome::fromLine(line.substr(0, line.size() - 4), back));
}
