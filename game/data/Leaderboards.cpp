#include "game/data/Leaderboards.h"

#include "game/data/LeaderboardParser.h"

void Leaderboards::parseZhanDouLiPaiMing(const std::string& text) {
    LeaderboardParser::parseBoard(text, "fight", zhanDouLiPaiMing_);
}

void Leaderboards::parseJiFenPaiMing(const std::string& text) {
    LeaderboardParser::parseBoard(text, "jifen", jiFenPaiMing_);
}

void Leaderboards::parseMyZhanDouPaiMing(const std::string& text) {
    LeaderboardParser::parseRank(text, myZhanDouLiPaiMing_);
}

void Leaderboards::parseMyJiFenPaiMing(const std::string& text) {
    LeaderboardParser::parseRank(text, myJiFenPaiMing_);
}
