/*
 * Turns the command line of the campaign runner into the fields of CampaignOptions. parse() walks
 * the arguments once, checks each value as it stores it and stops at the first problem, returning
 * a message to show; an empty string means success. Options not given keep the defaults from the
 * header.
 */
#include "CampaignOptions.h"

#include <charconv>

namespace {

// The whole text must be a number: "", " 5", "+5" and "12x" all fail. value can change even on
// failure, as "12x" stores 12 before the check of p.
bool toInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && p == end;
}

// Both limits are repeated as plain numbers in parse()'s messages, so change them together.
constexpr int kStoryLevels = 20;
constexpr int kMaxJobs = 64;

}  // namespace

const char* CampaignOptions::usage() {
    return "usage: arcshot-campaign [--policy saver|upgrader|both] [--seeds N] [--levels A-B]\n"
           "                        [--attempts K] [--jobs J] [--out DIR] [--quiet]\n"
           "       arcshot-campaign --terrain-sheet RES_DIR FILE.png\n";
}

// On an error, options read earlier have already been stored, so the object should not be used for
// a run. A repeated option overrides the earlier one.
std::string CampaignOptions::parse(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The only option without a value, so it must be handled before the check for one.
        if (arg == "--quiet") {
            progress = false;
            continue;
        }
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
        } else if (arg == "--seeds") {
            if (!toInt(value, seeds) || seeds < 1) {
                return "--seeds needs a positive number";
            }
        } else if (arg == "--levels") {
            // A single number means one level: "5" gives 5 to 5, and "3-7" splits at the first
            // dash. "-5" leaves an empty A and is refused.
            size_t dash = value.find('-');
            std::string a = value.substr(0, dash);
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
    return "";
}
