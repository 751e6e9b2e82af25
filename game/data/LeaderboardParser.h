#pragma once

#include <string>
#include <vector>

#include "game/data/LeaderboardEntry.h"

// Leaderboard and own-rank replies of the account service (JsonCpp). Nothing from the network is
// trusted to have the promised type: every member is type-tested before it is read, so the
// reader's converting accessors never throw.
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
