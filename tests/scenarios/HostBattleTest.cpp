#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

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

#endif
