// Leaderboard and rank replies come from the network; the reader must never throw, crash or hand
// out rows whose positions do not follow the list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/LeaderboardParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ZhanDouLiPaiHangInfo> fight;
    if (LeaderboardParser::parseBoard(text, "fight", fight)) {
        for (size_t i = 0; i < fight.size(); ++i) {
            if (fight[i].paiMing != static_cast<int>(i)) {
                __builtin_trap();
            }
        }
    }
    std::vector<ZhanDouJiFenPaiHangInfo> points;
    LeaderboardParser::parseBoard(text, "jifen", points);
    int rank = -1;
    LeaderboardParser::parseRank(text, rank);
    return 0;
}
