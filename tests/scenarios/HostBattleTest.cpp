#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#ifdef ARCSHOT_HOST_EXE

namespace {

// Runs the host headless and answers everything it printed.
std::string runHost(const std::string& flags) {
    std::string cmd = std::string("ARCSHOT_HEADLESS=1 \"") + ARCSHOT_HOST_EXE +
                      "\" --offscreen --mute " + flags + " 2>&1";
    std::string out;
    if (FILE* pipe = popen(cmd.c_str(), "r")) {
        std::array<char, 512> buffer;
        while (fgets(buffer.data(), buffer.size(), pipe)) {
            out += buffer.data();
        }
        pclose(pipe);
    }
    return out;
}

}  // namespace

// The program as a new player starts it, with the computer on both sides: no seed, so the shot
// solver runs on its worker thread, and frames as fast as the machine goes, so every computer
// turn waits for the worker for some frames. Every battle ends with a result well within the
// 1,000 seconds of battle that 60,000 frames make.
TEST(HostBattle, UnseededAutoplayedBattlesEndWithAResult) {
    auto dir = std::filesystem::temp_directory_path() /
               ("arcshot-host-battle-test-" + std::to_string(::getpid()));
    for (int level : {1, 5, 5, 5, 10, 20}) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::string out =
            runHost("--level " + std::to_string(level) +
                    " --autoplay --dt 0.016666 --frames 60000 --data-dir " + dir.string());
        EXPECT_NE(out.find("arcshot: battle result: "), std::string::npos)
            << "level " << level << " ended without a result:\n"
            << out;
    }
    std::filesystem::remove_all(dir);
}

// A drag to a point absurdly far away, as a broken input device or a script might send: the
// shot is not fired (or flies clamped), and the game goes on; before, the launch speed overflowed
// to infinity and the physics stopped the process (exit 134).
TEST(HostBattle, ADragToAPointFarBeyondTheScreenNeverStopsTheGame) {
    auto dir = std::filesystem::temp_directory_path() /
               ("arcshot-host-far-drag-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "drags.txt") << "at 4.0 drag 660 560 1e30 1e30 0.5\n"
                                        "at 12.0 drag 660 560 -1e30 -1e30 0.5\n"
                                        "at 20.0 drag 660 560 -2e19 -2e19 0.5\n";
    std::string cmd = std::string("ARCSHOT_HEADLESS=1 \"") + ARCSHOT_HOST_EXE +
                      "\" --offscreen --mute --level 1 --seed 3 --frames 1800 --data-dir " +
                      (dir / "data").string() + " --input " + (dir / "drags.txt").string() +
                      " > /dev/null 2>&1";
    int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    std::filesystem::remove_all(dir);
}

#endif
