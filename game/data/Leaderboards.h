#pragma once

#include <string>
#include <vector>

#include "game/data/LeaderboardEntry.h"

// The two leaderboards the account service sends (combat power and free-for-all points) and the
// player's own rank on each, filled from the service's replies.
class Leaderboards {
public:
    void parseZhanDouLiPaiMing(const std::string& text);
    void parseJiFenPaiMing(const std::string& text);
    void parseMyZhanDouPaiMing(const std::string& text);
    void parseMyJiFenPaiMing(const std::string& text);

    const std::vector<ZhanDouLiPaiHangInfo>& getZhanDouLiPaiMing() const {
        return zhanDouLiPaiMing_;
    }
    const std::vector<ZhanDouJiFenPaiHangInfo>& getJiFenPaiMing() const { return jiFenPaiMing_; }

    int getMyZhanDouLiPaiMing() const { return myZhanDouLiPaiMing_; }
    void setMyZhanDouLiPaiMing(int rank) { myZhanDouLiPaiMing_ = rank; }
    int getMyJiFenPaiMing() const { return myJiFenPaiMing_; }
    void setMyJiFenPaiMing(int rank) { myJiFenPaiMing_ = rank; }

private:
    std::vector<ZhanDouLiPaiHangInfo> zhanDouLiPaiMing_;
    std::vector<ZhanDouJiFenPaiHangInfo> jiFenPaiMing_;
    int myZhanDouLiPaiMing_ = 0;
    int myJiFenPaiMing_ = 0;
};
