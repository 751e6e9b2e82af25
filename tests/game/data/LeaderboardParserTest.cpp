/*
 * Fixes how the account service's replies become leaderboard rows and an own rank, for
 * well-formed, odd and broken text alike. Two tables drive this: one goes through board(), which
 * turns a parse result into a single string, and the other calls parseRank directly. Values inside
 * an accepted reply are converted leniently, while text that breaks the accepted syntax refuses
 * the reply as a whole. The last test checks that very deep nesting is refused too.
 */
#include "game/data/LeaderboardParser.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// "?" marks a board the reply left as it was.
std::string board(const std::string& text) {
    // Starts with an old row, so an accepted reply must replace the list and not append to it: for
    // "[]" the result is an empty string, without the old row.
    std::vector<ZhanDouLiPaiHangInfo> rows{{"old", 9, 0, 9}};
    if (!LeaderboardParser::parseBoard(text, "fight", rows)) {
        return "?";
    }
    std::string out;
    for (const auto& r : rows) {
        // The third number is the row's position, counted from 0 in the order of the reply; it is
        // not read from the reply.
        out += "{" + r.nickName + "," + std::to_string(r.value) + "," + std::to_string(r.paiMing) +
               "," + std::to_string(r.userId) + "}";
    }
    return out;
}

// What the account service's boards may hold, and what the game makes of each.
TEST(LeaderboardParserTest, BoardReplies) {
    // The rules behind the expected rows: fractions are cut towards zero (5.9 gives 5, -5.9 gives
    // -5), numbers beyond int stop at its limits (1e20 gives 2147483647), and text counts by its
    // leading digits ("12abc" gives 12, "x7" gives 0). A missing or unsuitable member becomes 0 or
    // an empty name, and the row still takes its position.
    struct Case {
        const char* what;
        // These are std::string and not char pointers because one expected result contains a NUL
        // byte, at which a C string would end; its length, 11, is given by hand.
        std::string text;
        std::string rows;
    } cases[] = {
        {"a row", R"([{"nickname":"a","fight":5,"userid":3}])", "{a,5,0,3}"},
        {"no rows", "[]", ""},
        {"rows keep their order as positions",
         R"([{"nickname":"b","fight":9},{"nickname":"a","fight":1}])", "{b,9,0,0}{a,1,1,0}"},
        {"not a list", "{}", "?"},
        {"text", R"("x")", "?"},
        {"a number", "5", "?"},
        {"null", "null", "?"},
        {"nothing", "", "?"},
        {"blanks", "   ", "?"},
        {"members of other types", R"([{"nickname":7,"fight":"12abc","userid":"4"}])", "{,12,0,4}"},
        {"fractions truncate", R"([{"fight":5.9},{"fight":-5.9},{"fight":5.0}])",
         "{,5,0,0}{,-5,1,0}{,5,2,0}"},
        {"out of range saturates",
         R"([{"fight":1e20},{"fight":-1e20},{"fight":9999999999},{"fight":"99999999999"}])",
         "{,2147483647,0,0}{,-2147483648,1,0}{,2147483647,2,0}{,2147483647,3,0}"},
        {"int limits",
         R"([{"fight":-2147483648},{"fight":2147483647},{"fight":2147483648},{"fight":-3e9}])",
         "{,-2147483648,0,0}{,2147483647,1,0}{,2147483647,2,0}{,-2147483648,3,0}"},
        {"no number", R"([{"fight":true},{"fight":null},{"fight":[1]},{"fight":1e-5}])",
         "{,0,0,0}{,0,1,0}{,0,2,0}{,0,3,0}"},
        {"text by its leading digits", R"([{"fight":" 42"},{"fight":"-7x"},{"fight":"x7"}])",
         "{,42,0,0}{,-7,1,0}{,0,2,0}"},
        {"rows that are not objects", R"([1,"s",null,[],{}])",
         "{,0,0,0}{,0,1,0}{,0,2,0}{,0,3,0}{,0,4,0}"},
        {"text after the list", R"([{"fight":1}] trailing)", "{,1,0,0}"},
        {"a second list after it", R"([{"fight":1}] [2])", "{,1,0,0}"},
        {"comments", R"(/*c*/[{"fight":1}] // c)", "{,1,0,0}"},
        {"trailing commas", R"([{"fight":1,},])", "{,1,0,0}"},
        {"byte order mark", "\xEF\xBB\xBF[{\"fight\":1}]", "{,1,0,0}"},
        {"escapes", R"([{"nickname":"\u00e9\ud83d\ude00"}])", "{\xC3\xA9\xF0\x9F\x98\x80,0,0,0}"},
        {"bytes that are no UTF-8", "[{\"nickname\":\"\xff\xfe\"}]", "{\xff\xfe,0,0,0}"},
        {"an escaped NUL", R"([{"nickname":"a\u0000b","fight":2}])",
         std::string("{a\0b,2,0,0}", 11)},
        {"a lone surrogate", R"([{"nickname":"\ud800"}])", "?"},
        {"single quotes", "['a']", "?"},
        {"a missing comma", "[1 2]", "?"},
        {"bare keys", "[{fight:1}]", "?"},
        {"NaN", "[NaN]", "?"},
        {"Infinity", "[Infinity]", "?"},
        {"a number too large for a double", R"([{"fight":1e400}])", "?"},
        {"a fraction without its zero", "[.5]", "?"},
        {"hexadecimal", "[0x10]", "?"},
        {"a cut word", "[tru]", "?"},
        {"a list cut short", R"([{"fight":1})", "?"},
        // Not JSON, so refused.
        {"a leading zero", R"([{"fight":01}])", "?"},
        {"a point without digits", R"([{"fight":5.}])", "?"},
        {"a plus sign", R"([{"fight":+1}])", "?"},
        {"a raw control character in text", "[{\"nickname\":\"a\tb\"}]", "?"},
        // The first of a key written twice counts.
        {"a key twice", R"([{"fight":1,"fight":2}])", "{,1,0,0}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board(c.text), c.rows) << c.what;
    }
}

// The own-rank reply: {"code":1001,"msg":rank}; anything else keeps the rank.
TEST(LeaderboardParserTest, RankReplies) {
    // The code must be a number equal to 1001, so 1001.0 counts but the text "1001" and true do
    // not. Once it matches, msg is converted as board values are: "12" gives 12, 3.7 gives 3, 1e12
    // stops at INT_MAX and null gives 0. A missing msg is different and keeps the rank.
    struct Case {
        const char* text;
        int rank;  // -5: kept
    } cases[] = {
        {R"({"code":1001,"msg":7})", 7},
        {R"({"code":1001.0,"msg":7})", 7},
        {R"({"code":1001.5,"msg":7})", -5},
        {R"({"code":"1001","msg":7})", -5},
        {R"({"code":true,"msg":7})", -5},
        {R"({"code":1002,"msg":7})", -5},
        {R"({"code":1001})", -5},
        {R"({"code":1001,"msg":null})", 0},
        {R"({"code":1001,"msg":"12"})", 12},
        {R"({"code":1001,"msg":"x"})", 0},
        {R"({"code":1001,"msg":3.7})", 3},
        {R"({"code":1001,"msg":true})", 0},
        {R"({"code":1001,"msg":1e12})", INT_MAX},
        {R"([{"code":1001,"msg":7}])", -5},
        {R"({"code":1001,"msg":7} x)", 7},
        {R"(/*c*/{"code":1001,"msg":7,})", 7},
        {"", -5},
        {R"({"code":1001,"msg":7,"msg":8})", 7},
    };
    for (const Case& c : cases) {
        // Set again for every case, so a rank accepted earlier cannot pass for a kept one.
        int rank = -5;
        // The return value must agree with the effect: true exactly when a rank was taken from the
        // reply.
        EXPECT_EQ(LeaderboardParser::parseRank(c.text, rank), c.rank != -5) << c.text;
        EXPECT_EQ(rank, c.rank) << c.text;
    }
}

// Deeper nesting than any reply needs is refused without exhausting the stack.
TEST(LeaderboardParserTest, DeepNestingIsRefused) {
    std::string deep(100000, '[');
    std::vector<ZhanDouLiPaiHangInfo> rows{{"old", 9, 0, 9}};
    // Every bracket is closed, so the text is complete and the refusal is due to its depth alone.
    EXPECT_FALSE(LeaderboardParser::parseBoard(deep + std::string(100000, ']'), "fight", rows));
    // The refusal leaves the caller's list with the one row it had.
    EXPECT_EQ(rows.size(), 1u);
}

}  // namespace
