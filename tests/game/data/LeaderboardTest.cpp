/*
 * Feeds reply texts to the ranking parsers and checks the two boards, fight and score, and the
 * player's own ranks. An array replaces its whole board, while other text leaves the board as it
 * was. An own rank is taken over only with the numeric code 1001.
 */
#include <gtest/gtest.h>

#include "GameDataFixture.h"

namespace {

using LeaderboardTest = GameDataTest;

TEST_F(LeaderboardTest, ArrayReplacesTheBoardWithPositionsInOrder) {
    GlobalParameter* gp = game();
    gp->parseZhanDouLiPaiMingString(R"([{"nickname":"A","fight":900,"userid":4},
        {"nickname":"B","fight":800,"userid":9},{"nickname":"C","fight":700,"userid":2}])");
    const auto& board = gp->getZhanDouLiPaiMing();
    ASSERT_EQ(board.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Positions count from 0 in the order of the reply.
        EXPECT_EQ(board[i].paiMing, i);
    }
    EXPECT_EQ(board[1].nickName, "B");
    EXPECT_EQ(board[1].value, 800);
    EXPECT_EQ(board[1].userId, 9);

    gp->parseJiFenPaiMingString(R"([{"nickname":"Q","jifen":55,"userid":1}])");
    ASSERT_EQ(gp->getJiFenPaiMing().size(), 1u);
    EXPECT_EQ(gp->getJiFenPaiMing()[0].value, 55);
    // Parsing the score board must not touch the fight board.
    EXPECT_EQ(gp->getZhanDouLiPaiMing().size(), 3u);
}

TEST_F(LeaderboardTest, MalformedRepliesKeepThePreviousBoard) {
    GlobalParameter* gp = game();
    gp->parseJiFenPaiMingString(R"([{"nickname":"Q","jifen":55,"userid":1}])");
    for (const char* reply : {R"({"nickname":"X"})", "error", "", "[{", "7"}) {
        gp->parseJiFenPaiMingString(reply);
        ASSERT_EQ(gp->getJiFenPaiMing().size(), 1u) << reply;
        EXPECT_EQ(gp->getJiFenPaiMing()[0].nickName, "Q");
    }
    // An empty array is a valid reply and clears the board, unlike the broken texts above.
    gp->parseJiFenPaiMingString("[]");
    EXPECT_TRUE(gp->getJiFenPaiMing().empty());
}

TEST_F(LeaderboardTest, MembersOfOtherTypesDoNotThrow) {
    GlobalParameter* gp = game();
    gp->parseZhanDouLiPaiMingString(
        R"([{"nickname":5,"fight":"812","userid":1e30}, 3, null, {"fight":{"a":1}},
            {"nickname":"big","fight":99999999999}])");
    const auto& board = gp->getZhanDouLiPaiMing();
    // The elements 3 and null still take a place, so later positions do not shift. The text "812"
    // is read as a number, and values too large for an int stop at INT32_MAX.
    ASSERT_EQ(board.size(), 5u);
    EXPECT_EQ(board[0].nickName, "");
    EXPECT_EQ(board[0].value, 812);
    EXPECT_EQ(board[0].userId, INT32_MAX);
    EXPECT_EQ(board[1].value, 0);
    EXPECT_EQ(board[3].value, 0);
    EXPECT_EQ(board[4].paiMing, 4);
    EXPECT_EQ(board[4].value, INT32_MAX);
}

TEST_F(LeaderboardTest, OwnRankOnlyFromCode1001) {
    GlobalParameter* gp = game();
    gp->parseMyZhanDouPaiMing(R"({"code":1001,"msg":12})");
    EXPECT_EQ(gp->getMyZhanDouLiPaiMing(), 12);
    // An error or incomplete reply keeps the last known rank, even if it carries a msg of 3.
    for (const char* reply : {R"({"code":1002,"msg":3})", R"({"msg":3})", R"([1001,3])",
                              R"({"code":"1001","msg":3})", "garbage", R"({"code":1001})"}) {
        gp->parseMyZhanDouPaiMing(reply);
        EXPECT_EQ(gp->getMyZhanDouLiPaiMing(), 12) << reply;
    }
    gp->parseMyJiFenPaiMing(R"({"code":1001,"msg":4})");
    EXPECT_EQ(gp->getMyJiFenPaiMing(), 4);
    EXPECT_EQ(gp->getMyZhanDouLiPaiMing(), 12);
}

}  // namespace
