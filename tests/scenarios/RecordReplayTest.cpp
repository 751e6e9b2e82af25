#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#ifdef ARCSHOT_HOST_EXE

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The host offscreen on story level 1 with a fresh store; answers its exit status.
int runHost(const std::filesystem::path& dir, const std::string& name, const std::string& flags) {
    std::filesystem::path data = dir / ("data-" + name);
    std::filesystem::create_directories(data);
    std::string cmd = std::string("env -u ARCSHOT_HEADLESS \"") + ARCSHOT_HOST_EXE +
                      "\" --offscreen --mute --size 480x270 --level 1 --data-dir " + data.string() +
                      " --screenshot " + (dir / (name + ".png")).string() + " " + flags +
                      " > /dev/null 2>&1";
    return std::system(cmd.c_str());
}

}  // namespace

// A battle played with touches and recorded without a seed replays to the very same last frame
// from the recording and the seed it names.
TEST(RecordReplay, ARecordedBattleReplaysFromItsSeedAndTouches) {
    // A folder of this run's own: two checkouts' suites may run at once on one machine.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "arcshot-record-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    std::filesystem::path dir = pattern;
    std::filesystem::path play = dir / "play.txt";
    std::ofstream(play) << "at 2.5 drag 400 500 200 350 0.4\n"
                           "at 3.5 drag 600 600 300 450 0.5\n"
                           "at 5 tap 960 540\n"
                           "at 6 pinch 960 540 200 300 0.3\n";
    std::filesystem::path recording = dir / "recorded.txt";
    ASSERT_EQ(runHost(dir, "played",
                      "--frames 480 --input " + play.string() + " --record " + recording.string()),
              0);
    std::string script = readFile(recording);
    std::smatch seed;
    ASSERT_TRUE(std::regex_search(script, seed, std::regex("seed ([0-9]+)"))) << script;
    EXPECT_NE(script.find(" down 0 400 500\n"), std::string::npos) << script;
    EXPECT_NE(script.find(" move 1 "), std::string::npos) << "both pinch fingers are recorded";
    EXPECT_NE(script.find(" up 0 "), std::string::npos);
    EXPECT_NE(script.find(" quit\n"), std::string::npos) << "the replay stops where play did";

    ASSERT_EQ(
        runHost(dir, "replayed", "--seed " + seed[1].str() + " --input " + recording.string()), 0);
    std::string played = readFile(dir / "played.png");
    ASSERT_FALSE(played.empty());
    EXPECT_TRUE(played == readFile(dir / "replayed.png")) << "the replay ends on another frame";
    if (!HasFailure()) {
        std::filesystem::remove_all(dir);
    }
}

#endif
