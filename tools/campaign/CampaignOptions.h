#pragma once

#include <string>
#include <vector>

#include "ShopPolicy.h"

struct CampaignOptions {
    std::vector<ShopPolicy::Kind> policies{ShopPolicy::Kind::Upgrader};
    // Campaign seeds firstSeed .. firstSeed + seeds - 1; a seed's battles are the same whatever
    // run it is part of, so runs on disjoint ranges are disjoint samples.
    int firstSeed = 1;
    int seeds = 20;
    int firstLevel = 1;
    int lastLevel = 20;
    // Tries per level, the first included; a level still lost after them is left behind.
    int attempts = 10;
    int jobs = 1;
    // Story levels after which the save plays a free-for-all series (on a copy of the save, so
    // the story goes on as if it had not); only those inside the levels played count.
    std::vector<int> seriesAfter{3, 10, 20};
    std::string out = "campaign-out";
    bool progress = true;

    // Empty when the arguments make a run; else what is wrong with them.
    std::string parse(const std::vector<std::string>& args);
    static const char* usage();
    int lastSeed() const { return firstSeed + seeds - 1; }
    bool playsSeriesAfter(int level) const;
};
