#pragma once

#include <string>

// One row of a leaderboard downloaded from the account service. `value` is the combat power on
// one board and the free-for-all points on the other; `paiMing` is the 0-based position in the
// server's list.
struct ZhanDouLiPaiHangInfo {
    std::string nickName;
    int value = 0;
    int paiMing = 0;
    int userId = 0;
};

struct ZhanDouJiFenPaiHangInfo {
    std::string nickName;
    int value = 0;
    int paiMing = 0;
    int userId = 0;
};
