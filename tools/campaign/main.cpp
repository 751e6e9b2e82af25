// arcshot-campaign: plays the story campaign headless, seed after seed, and writes per-level
// tables and plots of how a player of each shopping policy fares.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BattleWorker.h"
#include "CampaignOptions.h"
#include "CampaignReport.h"
#include "CampaignRunner.h"
#include "TerrainSheet.h"

namespace {

// Replaces whatever the file held. A file that cannot be opened leaves the stream failed, so the
// write does nothing and the answer is false.
bool writeText(const std::string& file, const std::string& text) {
    std::ofstream f(file, std::ios::trunc);
    f << text;
    return static_cast<bool>(f);
}

// The process of one battle or series: arguments as CampaignRunner::spawnWorker writes them.
int battleWorker(const std::vector<std::string>& a) {
    // Seven arguments, in order: mode, data directory, level, seed, policy name, role, weapon. Any
    // change here must be matched where the worker is spawned.
    if (a.size() != 7 || (a[0] != "story" && a[0] != "series")) {
        return 64;
    }
    BattleRequest r;
    r.series = a[0] == "series";
    r.dataDir = a[1];
    r.level = std::atoi(a[2].c_str());
    r.seed = static_cast<unsigned>(std::strtoul(a[3].c_str(), nullptr, 10));
    auto policy = ShopPolicy::parse(a[4]);
    // atoi gives 0 for text that is not a number, so a level of "x" is turned away here just as 0
    // or 21 is. Role and weapon get no such range check.
    if (!policy || r.level < 1 || r.level > 20) {
        return 64;
    }
    r.policy = *policy;
    r.role = std::atoi(a[5].c_str());
    r.weapon = std::atoi(a[6].c_str());
    std::string line =
        r.series ? BattleWorker::runSeries(r).toLine() : BattleWorker::run(r).toLine();
    std::printf("%s\n", line.c_str());
    // _Exit does not flush stdio buffers, so without this the result line could be lost when
    // stdout is a pipe.
    std::fflush(stdout);
    // The game's singletons live for the process; leaving here skips their teardown.
    std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Tested before the normal options are parsed. The flag itself is dropped, so battleWorker
    // finds the mode at index 0.
    if (!args.empty() && args[0] == "--battle-worker") {
        return battleWorker({args.begin() + 1, args.end()});
    }
    if (args.size() == 3 && args[0] == "--terrain-sheet") {
        return TerrainSheet::write(args[1], args[2]) ? 0 : 1;
    }
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(CampaignOptions::usage(), stdout);
        return 0;
    }
    CampaignOptions options;
    std::string error = options.parse(args);
    if (!error.empty()) {
        std::fprintf(stderr, "arcshot-campaign: %s\n%s", error.c_str(), CampaignOptions::usage());
        return 64;
    }
    std::error_code ec;
    std::filesystem::create_directories(options.out, ec);
    // On Linux this link names the running binary, so workers can be started from it whatever the
    // current directory or argv[0].
    std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec) {
        std::fprintf(stderr, "arcshot-campaign: cannot find its own executable\n");
        return 1;
    }
    int status = 0;
    for (ShopPolicy::Kind policy : options.policies) {
        CampaignRunner runner(options, policy, self);
        std::vector<SeedCampaign> campaigns = runner.run();
        // No campaigns ends the whole run: later policies are not played, while files already
        // written for earlier ones stay.
        if (campaigns.empty()) {
            return 1;
        }
        CampaignReport report(policy, campaigns, options.firstLevel, options.lastLevel);
        std::string base = options.out + "/" + ShopPolicy::name(policy);
        std::string md = report.markdown() + "\n" + report.goalsMarkdown();
        std::string series = report.seriesMarkdown();
        // The first failed write skips the remaining files of this policy. Its tables are still
        // printed and the next policy still runs, but the exit status stays 1.
        if (!writeText(base + ".md", md) || !writeText(base + "-series.md", series) ||
            !writeText(base + "-battles.csv", report.battlesCsv()) ||
            !writeText(base + "-series.csv", report.seriesCsv()) ||
            !report.writePlot(base + ".png")) {
            std::fprintf(stderr, "arcshot-campaign: cannot write %s.*\n", base.c_str());
            status = 1;
        }
        std::printf("## %s\n\n%s\n", ShopPolicy::name(policy), md.c_str());
        if (!series.empty()) {
            std::printf("Free-for-all series after story levels:\n\n%s\n", series.c_str());
        }
    }
    return status;
}
