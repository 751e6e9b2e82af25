#pragma once

#include <string>
#include <vector>

#include "game/data/LeaderboardEntry.h"

// Leaderboard and own-rank replies of the account service. Nothing from the network is trusted to
// have the promised type: every member is read by the lenient reader's rules.
class LeaderboardParser {
public:
    // An array replaces the board (positions 0, 1, ...); anything else leaves it as it was.
    static bool parseBoard(const std::string& text, const char* valueKey,
                           std::vector<ZhanDouLiPaiHangInfo>& board);
    static bool parseBoard(const std::string& text, const char* valueKey,
                           std::vector<ZhanDouJiFenPaiHangInfo>& board);
    // {"code":1001,"msg":rank} sets rank; anything else leaves it.
    static bool parseRank(const std::string& text, int& rank);
};
