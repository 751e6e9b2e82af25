// The road a new player takes, played on the real host through its input queue at the screen
// points a player taps, not through the nodes: a tap that lands nowhere, a hint that swallows
// the button it points at, or a screen that does not come stops the road, and the store after
// the run tells how far it got. The second start goes on into a level 1 shot, which must not
// crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "game/data/SavedKeys.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

#ifdef ARCSHOT_HOST_EXE

namespace {

namespace fs = std::filesystem;

// Design points of the 1920 x 1080 area, seconds at 1/60 s frames.
constexpr const char* kFirstStart =
    "at 4.0 tap 960 104\n"  // past the advisory: start as a guest
    "at 5.0 tap 600 900\n"  // the welcome gift, opened
    "at 6.0 tap 600 900\n"  // and taken; the tutorial follows, and is left part way
    "at 10.0 quit\n";

// A returning player who played the tutorial through: no gift and no tutorial, through the menu
// loading to the hub.
constexpr const char* kSecondStart =
    "at 4.0 tap 960 104\n"
    "at 11.0 tap 1260 94\n"               // the hub's first hint points at the role page
    "at 12.5 tap 1160 390\n"              // strengthen attack, where the second hint points
    "at 14.0 tap 1750 134\n"              // the third hint: start a game
    "at 15.5 tap 274 654\n"               // level 1 on the level select
    "at 23.0 drag 730 560 480 410 0.5\n"  // aim back from the fighter and shoot
    "at 25.0 quit\n";

int runHost(const fs::path& data, const fs::path& script, const std::string& more = "") {
    std::string cmd = std::string("env -u ARCSHOT_HEADLESS \"") + ARCSHOT_HOST_EXE +
                      "\" --offscreen --mute --size 480x270 --dt 0.016666 --data-dir " +
                      data.string() + " --input " + script.string() + " " + more +
                      " > /dev/null 2>&1";
    return std::system(cmd.c_str());
}

// Reads keys of the store a host run left in `data`, then lets go of it.
class StoreOf {
public:
    explicit StoreOf(const fs::path& data)
        : previous_(ax::FileUtils::getInstance()->getWritablePath()) {
        ax::UserDefault::destroyInstance();
        ax::FileUtils::getInstance()->setWritablePath(data.string() + "/");
    }
    ~StoreOf() {
        ax::UserDefault::destroyInstance();
        ax::FileUtils::getInstance()->setWritablePath(previous_);
    }
    int operator[](const std::string& key) const {
        return ax::UserDefault::getInstance()->getIntegerForKey(key.c_str());
    }
    std::string text(const std::string& key) const {
        return ax::UserDefault::getInstance()->getStringForKey(key.c_str());
    }

private:
    std::string previous_;
};

}  // namespace

TEST(HostRoad, ANewPlayerTakesTheGiftThenComesBackWithoutOneThroughTheHubHintsAndAStrengthening) {
    fs::path dir =
        fs::temp_directory_path() / ("arcshot-host-road-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::path data = dir / "data";
    fs::create_directories(data);
    std::ofstream(dir / "first.txt") << kFirstStart;
    std::ofstream(dir / "second.txt") << kSecondStart;

    ASSERT_EQ(runHost(data, dir / "first.txt"), 0);
    {
        StoreOf store(data);
        EXPECT_EQ(store[SavedKeys::firstLoadGiftPlayer], 1) << "the guest start did not take";
        EXPECT_EQ(store[SavedKeys::leaderShow], 0) << "a tutorial left part way counts as played";
        EXPECT_EQ(store[SavedKeys::goldNum], 250) << "50 + the 200 gift";
        // The tutorial's end, as a player who played it through leaves the store.
        ax::UserDefault::getInstance()->setIntegerForKey(SavedKeys::leaderShow, 1);
    }

    ASSERT_EQ(runHost(data, dir / "second.txt"), 0);
    {
        StoreOf store(data);
        EXPECT_EQ(store[SavedKeys::gameStartTimes], 2);
        EXPECT_EQ(store[SavedKeys::firstMainScene], 1) << "the hub never came";
        for (int step = 1; step <= 3; ++step) {
            EXPECT_EQ(store[SavedKeys::leaderMainScene(step)], 1) << "hub hint " << step;
        }
        EXPECT_EQ(store["player_gongji_0"], 1) << "the strengthen tap did nothing";
        EXPECT_EQ(store[SavedKeys::goldNum], 200) << "one strengthening and no second gift";
    }
    if (!HasFailure()) {
        fs::remove_all(dir);
    }
}

// A script types into the guest panel's nickname box as a keyboard would: the tap gives the box
// the focus, the typed text lands after the offered name and the start keeps it.
TEST(HostRoad, TypedTextReachesTheNicknameBox) {
    fs::path dir = fs::temp_directory_path() / "arcshot-host-typing-test";
    fs::remove_all(dir);
    fs::path data = dir / "data";
    fs::create_directories(data);
    std::ofstream(dir / "typing.txt") << "at 4.0 tap 860 250\n"  // the nickname box
                                         "at 4.5 text \"队\\\"长\"\n"
                                         "at 5.0 tap 960 104\n"  // start as a guest
                                         "at 6.0 quit\n";
    ASSERT_EQ(runHost(data, dir / "typing.txt", "--seed 1 --record " + (dir / "rec.txt").string()),
              0);
    const std::string typed = "队\"长";
    {
        StoreOf store(data);
        std::string name = store.text(SavedKeys::playerName);
        EXPECT_GT(name.size(), typed.size()) << name;
        EXPECT_EQ(name.substr(name.size() - typed.size()), typed) << name;
    }
    // The recording types it again, escaped as the script had it.
    std::ifstream recorded(dir / "rec.txt");
    std::string all((std::istreambuf_iterator<char>(recorded)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("text \"队\\\"长\"\n"), std::string::npos) << all;
    if (!HasFailure()) {
        fs::remove_all(dir);
    }
}

#endif
