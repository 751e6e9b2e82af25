#pragma once

#include <string>
#include <vector>

#include "ShopPolicy.h"

struct CampaignOptions {
    std::vector<ShopPolicy::Kind> policies{ShopPolicy::Kind::Upgrader};
    int seeds = 20;
    int firstLevel = 1;
    int lastLevel = 20;
    // Tries per level, the first included; a level still lost after them is left behind.
    int attempts = 10;
    int jobs = 1;
    std::string out = "campaign-out";
    bool progress = true;

    // Empty when the arguments make a run; else what is wrong with them.
    std::string parse(const std::vector<std::string>& args);
    static const char* usage();
};
