/*
 * Runs the host program once for each named screen and checks its exit code and the screenshot it
 * leaves. Each run gets its own data directory, so no screen sees state stored by another. The
 * picture is reduced to a coarse string and compared with that of the previous screen in the list.
 * The test exists only in builds that define ARCSHOT_HOST_EXE.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "renderer/Image.h"

#ifdef ARCSHOT_HOST_EXE
namespace {

int runHost(const std::string& flags) {
    std::string cmd = std::string("env -u ARCSHOT_HEADLESS \"") + ARCSHOT_HOST_EXE +
                      "\" --offscreen --mute --frames 20 --dt 0.02 " + flags + " > /dev/null 2>&1";
    int status = std::system(cmd.c_str());
    // A host killed by a signal gives -1, which matches neither 0 nor 2.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// --screen opens one screen of the game on the stored state; every one of them draws a picture
// of its own, and an unknown name stops the host before the first frame.
TEST(HostScreens, EachScreenOpensOnAFreshStore) {
    // The process id keeps test programs running at the same time out of each other's files.
    auto dir = std::filesystem::temp_directory_path() /
               ("arcshot-host-screens-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string previous;
    for (const char* screen :
         {"start", "menuloading", "hub", "levels", "roles", "weapons", "leaderboard"}) {
        SCOPED_TRACE(screen);
        std::string shot = (dir / (std::string(screen) + ".png")).string();
        ASSERT_EQ(runHost(std::string("--screen ") + screen + " --data-dir " +
                          (dir / screen).string() + " --screenshot " + shot),
                  0);
        ax::Image image;
        ASSERT_TRUE(image.initWithImageFile(shot));
        std::string pixels;
        // Samples every 16th pixel in both directions; the division by 32 below drops small colour
        // differences.
        for (int y = 0; y < image.getHeight(); y += 16) {
            for (int x = 0; x < image.getWidth(); x += 16) {
                ax::Color4B p = image.getPixel(x, y);
                pixels += static_cast<char>(p.r / 32 * 64 + p.g / 32 * 8 + p.b / 32);
            }
        }
        EXPECT_NE(pixels, previous) << "the same picture as the screen before";
        previous = pixels;
    }
    EXPECT_EQ(runHost("--screen nowhere --data-dir " + (dir / "none").string()), 2);
    std::filesystem::remove_all(dir);
}
#endif
