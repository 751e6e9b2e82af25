/*
 * Turns the campaign's command line into checked settings. parse walks the arguments once, stores
 * each value in its member and stops at the first problem, returning a message for the user;
 * members set before that point keep their new values. Numbers pass through toInt and the series
 * list through parseSeriesLevels, and playsSeriesAfter later answers from the stored list.
 */
#include "CampaignOptions.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <sstream>

namespace {

// Accepts only text that is a number from end to end: from_chars skips no blanks and takes no plus
// sign, and a value too large for int is an error. For 12x it stops at the x, so the result is
// false although value already holds 12. A minus sign passes, so callers check the lower bound.
bool toInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && p == end;
}

// The limits 20 and 64 are repeated as plain text in the messages of parse and must be changed
// there as well.
constexpr int kStoryLevels = 20;
constexpr int kMaxJobs = 64;

bool parseSeriesLevels(const std::string& text, std::vector<int>& levels) {
    // Collected apart so that levels stays untouched when an item is rejected.
    std::vector<int> parsed;
    if (text != "none") {
        std::istringstream items(text);
        for (std::string item; std::getline(items, item, ',');) {
            int level = 0;
            if (!toInt(item, level) || level < 1 || level > kStoryLevels) {
                return false;
            }
            parsed.push_back(level);
        }
        // getline gives no empty item after a final comma, so "3," has to be caught here, while
        // "3,,10" already fails in toInt. Testing for an empty list first keeps back() from being
        // called on empty text.
        if (parsed.empty() || text.back() == ',') {
            return false;
        }
    }
    levels = parsed;
    return true;
}

}  // namespace

const char* CampaignOptions::usage() {
    return "usage: arcshot-campaign [--policy saver|upgrader|both] [--first-seed S] [--seeds N]\n"
           "                        [--levels A-B] [--attempts K] [--series-after L,M,..|none]\n"
           "                        [--jobs J] [--out DIR] [--quiet]\n"
           "       arcshot-campaign --terrain-sheet RES_DIR FILE.png\n"
           "Plays seeds S .. S+N-1 (default 1 and 20) through the story levels A-B; after the\n"
           "levels of --series-after (default 3,10,20) each save also plays a free-for-all "
           "series.\n";
}

std::string CampaignOptions::parse(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--quiet") {
            progress = false;
            continue;
        }
        // This comes before the name is looked up, so an unknown option in last place is also told
        // that it needs a value. Whatever follows an option is taken as its value, even if it
        // starts with dashes.
        if (i + 1 >= args.size()) {
            return arg + " needs a value";
        }
        const std::string& value = args[++i];
        if (arg == "--policy") {
            if (value == "both") {
                policies = {ShopPolicy::Kind::Saver, ShopPolicy::Kind::Upgrader};
            } else if (auto kind = ShopPolicy::parse(value)) {
                policies = {*kind};
            } else {
                return "unknown policy '" + value + "'";
            }
        } else if (arg == "--first-seed") {
            if (!toInt(value, firstSeed) || firstSeed < 1) {
                return "--first-seed needs a positive number";
            }
        } else if (arg == "--series-after") {
            if (!parseSeriesLevels(value, seriesAfter)) {
                return "--series-after needs story levels from 1 to 20, comma-separated, or none";
            }
        } else if (arg == "--seeds") {
            if (!toInt(value, seeds) || seeds < 1) {
                return "--seeds needs a positive number";
            }
        } else if (arg == "--levels") {
            size_t dash = value.find('-');
            std::string a = value.substr(0, dash);
            // Without a dash, one level stands for both ends: 5 means 5-5.
            std::string b = dash == std::string::npos ? a : value.substr(dash + 1);
            if (!toInt(a, firstLevel) || !toInt(b, lastLevel) || firstLevel < 1 ||
                lastLevel > kStoryLevels || firstLevel > lastLevel) {
                return "--levels needs A-B with 1 <= A <= B <= 20";
            }
        } else if (arg == "--attempts") {
            if (!toInt(value, attempts) || attempts < 1) {
                return "--attempts needs a positive number";
            }
        } else if (arg == "--jobs") {
            if (!toInt(value, jobs) || jobs < 1 || jobs > kMaxJobs) {
                return "--jobs needs a number from 1 to 64";
            }
        } else if (arg == "--out") {
            if (value.empty()) {
                return "--out needs a directory";
            }
            out = value;
        } else {
            return "unknown option '" + arg + "'";
        }
    }
    // Checked after the loop because the two options may come in either order. Subtracting avoids
    // the overflow that adding them could cause. With 20 seeds and a 32-bit int, the largest first
    // seed accepted is 2147483627.
    if (firstSeed > INT_MAX - seeds) {
        return "--first-seed and --seeds reach past the largest seed";
    }
    return "";
}

bool CampaignOptions::playsSeriesAfter(int level) const {
    return std::find(seriesAfter.begin(), seriesAfter.end(), level) != seriesAfter.end();
}
