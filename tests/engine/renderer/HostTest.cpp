#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "InputScript.h"
#include "RenderFixture.h"
#include "scene/InputQueue.h"

using arcshot_host::InputScript;
using Kind = InputScript::Event::Kind;

TEST(InputScriptTest, GesturesExpandIntoTimedEvents) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        script.parse("# comment\n"
                     "at 0.5 tap 960 540\n"
                     "\n"
                     "at 1 drag 0 0 100 50 0.1   # two steps at 0.05\n"
                     "at 2 pinch 960 540 200 400 0.05\n"
                     "at 3 key back\n"
                     "at 0.2 down 3 10 20\n"
                     "at 4 quit\n",
                     0.05, error))
        << error;
    const auto& e = script.getEvents();
    ASSERT_EQ(e.size(), 1u + 2 + 4 + 6 + 2 + 1);
    EXPECT_EQ(e[0].kind, Kind::DOWN);  // sorted by time: the 0.2 touch comes first
    EXPECT_EQ(e[0].id, 3);
    EXPECT_EQ(e[1].time, 0.5);
    EXPECT_EQ(e[2].kind, Kind::UP);
    EXPECT_GT(e[2].time, 0.5) << "a tap lifts on a later frame";
    // drag: down, two moves, up at the end point
    EXPECT_EQ(e[4].location, ax::Vec2(50, 25));
    EXPECT_EQ(e[5].location, ax::Vec2(100, 50));
    EXPECT_EQ(e[6].kind, Kind::UP);
    // pinch: both fingers 200 apart, then 400 apart
    EXPECT_EQ(e[7].location, ax::Vec2(1060, 540));
    EXPECT_EQ(e[8].location, ax::Vec2(860, 540));
    EXPECT_EQ(e[9].location, ax::Vec2(1160, 540));
    EXPECT_EQ(e[12].kind, Kind::UP);
    EXPECT_EQ(e[13].kind, Kind::KEY);
    EXPECT_EQ(e[13].keyCode, 6);
    EXPECT_TRUE(e[13].pressed);
    EXPECT_FALSE(e[14].pressed);
    EXPECT_EQ(e[15].kind, Kind::QUIT);
}

TEST(InputScriptTest, PumpReleasesEventsFrameByFrame) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("at 0.5 tap 1 2\nat 1 quit\n", 1.0 / 60, error));
    ax::InputQueue queue;
    double t = 0;
    int frame = 0;
    for (; t < 0.5 - 1e-9; t = ++frame / 60.0) {
        EXPECT_FALSE(script.pump(t, queue));
    }
    EXPECT_EQ(script.getPumpedCount(), 0u);
    script.pump(t, queue);  // frame 30: t = 0.5, up to rounding
    EXPECT_EQ(script.getPumpedCount(), 1u) << "down on the frame of its time";
    EXPECT_FALSE(script.pump((frame + 1) / 60.0, queue));
    EXPECT_EQ(script.getPumpedCount(), 2u) << "up on the next frame";
    EXPECT_TRUE(script.pump(1.0, queue));
    EXPECT_TRUE(script.isFinished());
}

TEST(InputScriptTest, MalformedLinesNameTheirLine) {
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"tap 1 2", "line 1"},
        {"at x tap 1 2", "line 1"},
        {"at 1 tap 1", "line 1"},
        {"# ok\nat 1 tap 1 2 3", "line 2"},
        {"at 1 drag 0 0 1 1 -1", "line 1"},
        {"at 1 pinch 0 0 0 10 1", "line 1"},
        {"at 1 key nowhere", "line 1"},
        {"at 1 down 99 0 0", "line 1"},
        {"at -1 tap 0 0", "line 1"},
        {"at 1 wiggle", "line 1"},
        // Gestures too long to expand into events.
        {"at 1 drag 0 0 1 1 1e9", "line 1: a gesture of 1e9 seconds"},
        {"at 0 tap 1 1\nat 1 pinch 0 0 10 20 1e300", "line 2: a gesture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.parse(c.text, 1.0 / 60, error));
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << error;
        EXPECT_TRUE(script.getEvents().empty());
    }
}

TEST(InputScriptTest, AScriptOverTheSizeLimitIsRefusedBeforeItIsRead) {
    auto path = std::filesystem::temp_directory_path() /
                ("arcshot-big-script-" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream big(path);
        std::string line = "at 1 tap 100 100\n";
        for (long long written = 0; written <= InputScript::kMaxBytes;
             written += static_cast<long long>(line.size())) {
            big << line;
        }
    }
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.load(path.string(), 1.0 / 60, error));
    EXPECT_NE(error.find("may hold at most 8388608"), std::string::npos) << error;
    EXPECT_TRUE(script.getEvents().empty());
    // Just under the limit is read as usual.
    std::filesystem::resize_file(path, 17 * 1000);
    EXPECT_TRUE(script.load(path.string(), 1.0 / 60, error)) << error;
    EXPECT_EQ(script.getEvents().size(), 2000u);
    std::filesystem::remove(path);
}

#ifdef ARCSHOT_HOST_EXE
// The host itself, offscreen: the screenshot has the framebuffer's size and shows the scene.
TEST(HostOffscreen, ScreenshotOfTheLastFrame) {
    auto dir = std::filesystem::temp_directory_path() / "arcshot-host-test";
    std::filesystem::create_directories(dir);
    const struct {
        const char* size;
        int w, h;
    } cases[] = {{"", 1920, 1080}, {"--size 320x240", 320, 240}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        std::string shot = (dir / "shot.png").string();
        std::filesystem::remove(shot);
        std::string cmd = std::string("env -u ARCSHOT_HEADLESS \"") + ARCSHOT_HOST_EXE +
                          "\" --offscreen --demo render 200 --frames 3 --dt 0.02 " + c.size +
                          " --data-dir " + dir.string() + " --screenshot " + shot +
                          " > /dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        ax::Image image;
        ASSERT_TRUE(image.initWithImageFile(shot));
        EXPECT_EQ(image.getWidth(), c.w);
        EXPECT_EQ(image.getHeight(), c.h);
        int lit = 0;
        for (int y = 0; y < image.getHeight(); y += 8) {
            for (int x = 0; x < image.getWidth(); x += 8) {
                ax::Color4B p = image.getPixel(x, y);
                lit += (p.r + p.g + p.b) > 60;
            }
        }
        EXPECT_GT(lit, 100) << "the demo's sprites are in the picture";
    }
    std::filesystem::remove_all(dir);
}
#endif
