/*
 * Exercises the campaign program's command line parsing and the one-line text form of a battle's
 * outcome. Parsing reports through a string that is empty on success, so the tests compare against
 * "" instead of a flag.
 */
#include <gtest/gtest.h>

#include "BattleWorker.h"
#include "CampaignOptions.h"

TEST(CampaignOptions, ReadsEveryOption) {
    CampaignOptions o;
    EXPECT_EQ(o.parse({"--policy", "both", "--seeds", "3", "--levels", "2-5", "--attempts", "4",
                       "--jobs", "2", "--out", "x", "--quiet"}),
              "");
    EXPECT_EQ(o.policies.size(), 2u);
    EXPECT_EQ(o.seeds, 3);
    EXPECT_EQ(o.firstLevel, 2);
    EXPECT_EQ(o.lastLevel, 5);
    EXPECT_EQ(o.attempts, 4);
    EXPECT_EQ(o.jobs, 2);
    EXPECT_EQ(o.out, "x");
    EXPECT_FALSE(o.progress);
    // A single number stands for a range of one level, so both ends become 7.
    CampaignOptions single;
    EXPECT_EQ(single.parse({"--levels", "7"}), "");
    EXPECT_EQ(single.firstLevel, 7);
    EXPECT_EQ(single.lastLevel, 7);
}

TEST(CampaignOptions, RefusesWhatCannotRun) {
    const std::vector<std::vector<std::string>> bad = {
        {"--policy", "spender"}, {"--seeds", "0"},    {"--seeds", "2x"},   {"--levels", "0-3"},
        {"--levels", "5-21"},    {"--levels", "9-4"}, {"--levels", "a-b"}, {"--attempts", "-1"},
        {"--jobs", "0"},         {"--jobs", "65"},    {"--out", ""},       {"--seeds"},
        {"--frobnicate", "1"},
    };
    for (const auto& args : bad) {
        // Fresh options for each case, so nothing set by an earlier parse can influence the next
        // refusal.
        CampaignOptions o;
        EXPECT_NE(o.parse(args), "") << args[0] << (args.size() > 1 ? " " + args[1] : "");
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
    // Comparing the rewritten text covers whatever fields the line carries.
    EXPECT_EQ(back.toLine(), o.toLine());
    std::string line = o.toLine();
    // Covers a cut-off line, one with too few fields, an empty one, one with a foreign prefix, and
    // one with letters for numbers.
    for (const std::string& broken :
         {line.substr(0, line.size() - 4), std::string("outcome 1 2 3"), std::string(""),
          "[main] " + line, std::string("outcome a b c d e f g h i j k end")}) {
        EXPECT_FALSE(BattleOutcome::fromLine(broken, back)) << broken;
    }
}
