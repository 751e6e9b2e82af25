// The desktop host in a real window: an X server of its own (Xvfb), the game started without
// --offscreen, and X input events (xdotool) instead of an input script. Offscreen runs never see
// the window path: SDL's events, the mouse as touch 0, the window's own framebuffer.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "../engine/platform/TempDir.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "renderer/Image.h"

namespace {

using namespace std::chrono_literals;

bool haveTool(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs `command` through the shell and answers its first output line.
std::string firstLine(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        if (std::fgets(buf, sizeof buf, p)) {
            out = buf;
        }
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) {
        out.pop_back();
    }
    return out;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool alive(pid_t pid) {
    return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0;
}

// Waits for a child started by this process; its exit status, or -1 when it had to be killed.
// A key of a store another process has open, or -1 while it is not there (or not readable yet).
int storedInt(const std::string& path, const char* key) {
    sqlite3* db = nullptr;
    int value = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 500);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &st, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW) {
                value = sqlite3_column_int(st, 0);
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

int reap(pid_t pid, std::chrono::seconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(100ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// Starts `args` (a shell word list) in the background with DISPLAY set; its pid.
pid_t spawn(const std::string& display, const std::string& args, const std::string& log) {
    pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        std::string cmd = "exec " + args + " >" + log + " 2>&1";
        execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

class WindowTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (game_ > 0 && alive(game_)) {
            reap(game_, 0s);
        }
        if (xserver_ > 0) {
            kill(xserver_, SIGTERM);
            reap(xserver_, 5s);
        }
    }

    // An X server on a display number it picks itself; false (with `why`) when none starts.
    bool startXServer(std::string& why) {
        if (!haveTool("Xvfb")) {
            why = "Xvfb is not installed (scripts/bootstrap installs it)";
            return false;
        }
        std::string displayFile = dir_.path() + "display";
        xserver_ = fork();
        if (xserver_ == 0) {
            std::string cmd = "exec Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>" +
                              displayFile + " >" + dir_.path() + "xvfb.log 2>&1";
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 100; ++i) {
            std::string n = readFile(displayFile);
            if (!n.empty() && n.back() == '\n') {
                display_ = ":" + n.substr(0, n.size() - 1);
                return true;
            }
            if (!alive(xserver_)) {
                break;
            }
            std::this_thread::sleep_for(100ms);
        }
        why = "Xvfb did not start: " + readFile(dir_.path() + "xvfb.log");
        return false;
    }

    std::string xdotool(const std::string& args) {
        return firstLine("DISPLAY=" + display_ + " timeout 30 xdotool " + args + " 2>/dev/null");
    }

    TempDir dir_;
    std::string display_;
    pid_t xserver_ = -1;
    pid_t game_ = -1;
};

// A click on the battle's music switch, sent as an X mouse event to the game's window, switches
// the music off (the game stores the choice), and the window's last frame is written as a picture.
TEST_F(WindowTest, AClickInTheWindowReachesTheGameAndItsFrameIsSaved) {
    std::string why;
    if (!startXServer(why)) {
        GTEST_SKIP() << "no X server could start: " << why;
    }
    ASSERT_TRUE(haveTool("xdotool")) << "xdotool is missing (scripts/bootstrap installs it)";

    std::string data = dir_.path() + "data/";
    std::string shot = dir_.path() + "window.png";
    std::string game = std::string(ARCSHOT_BINARY_DIR) + "/hosts/desktop/arcshot";
    game_ = spawn(
        display_,
        game + " --mute --level 1 --frames 100000 --data-dir " + data + " --screenshot " + shot,
        dir_.path() + "game.log");
    std::string window = xdotool("search --sync --onlyvisible --pid " + std::to_string(game_));
    ASSERT_FALSE(window.empty()) << "no game window appeared; "
                                 << readFile(dir_.path() + "game.log");

    // Where the design point (240, 1000) of the music switch lies in the letter-boxed window.
    std::string geometry = firstLine("DISPLAY=" + display_ + " xdotool getwindowgeometry --shell " +
                                     window + " 2>/dev/null | tr '\\n' ' '");
    int w = 0, h = 0;
    std::sscanf(geometry.substr(geometry.find("WIDTH=")).c_str(), "WIDTH=%d HEIGHT=%d", &w, &h);
    ASSERT_GT(w, 0) << geometry;
    ASSERT_GT(h, 0) << geometry;
    double scale = std::min(w / 1920.0, h / 1080.0);
    int x = static_cast<int>((w - 1920 * scale) / 2 + 240 * scale);
    int y = static_cast<int>((h - 1080 * scale) / 2 + (1080 - 1000) * scale);

    // The loading screen takes about five seconds, longer on a busy machine, and a click on it
    // does nothing. So click once a second until the running game's store (read beside it, which
    // its write-ahead log allows) says the music went off: one click too many would switch it
    // back on, so each click waits to be seen first.
    std::string store = data + "UserDefault.sqlite";
    std::this_thread::sleep_for(4s);
    bool switched = false;
    for (int tries = 0; tries < 60 && !switched && alive(game_); ++tries) {
        xdotool("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
                " click 1");
        for (int look = 0; look < 10 && !switched; ++look) {
            std::this_thread::sleep_for(150ms);
            switched = storedInt(store, "myMusic") == 0;
        }
    }
    ASSERT_TRUE(switched) << "the click never reached the music switch at (" << x << ", " << y
                          << "); " << readFile(dir_.path() + "game.log");
    // A window's frames may or may not be paced, so the run is not ended by a frame count: the
    // termination signal reaches the game as a quit event, and its last frame is saved on the way.
    kill(game_, SIGTERM);
    EXPECT_EQ(reap(game_, 60s), 0) << readFile(dir_.path() + "game.log");
    game_ = -1;

    ax::FileUtils::getInstance()->setWritablePath(data);
    ax::UserDefault::destroyInstance();
    EXPECT_FALSE(ax::UserDefault::getInstance()->getBoolForKey("myMusic", true))
        << "the click did not reach the music switch at (" << x << ", " << y << ") of a " << w
        << " x " << h << " window";
    ax::UserDefault::destroyInstance();

    ax::Image* frame = new ax::Image();
    ASSERT_TRUE(frame->initWithImageFile(shot)) << "no window screenshot";
    EXPECT_GT(frame->getWidth(), 0);
    std::set<uint32_t> colours;
    const uint8_t* px = frame->getData();
    for (size_t i = 0; i + 3 < frame->getDataLen() && colours.size() < 500; i += 4 * 97) {
        colours.insert(uint32_t(px[i]) << 16 | uint32_t(px[i + 1]) << 8 | px[i + 2]);
    }
    EXPECT_GE(colours.size(), 100u) << "the window's frame is nearly one colour";
    frame->release();
}

// Frames are held to 60 a second in a window, and a window that is unmapped draws none: a run of
// 240 frames (four seconds) whose window is hidden at once is still running long after, and ends
// with all its frames once the window is back.
TEST_F(WindowTest, AHiddenWindowDrawsNoFrameUntilItIsShownAgain) {
    std::string why;
    if (!startXServer(why)) {
        GTEST_SKIP() << "no X server could start: " << why;
    }
    ASSERT_TRUE(haveTool("xdotool")) << "xdotool is missing (scripts/bootstrap installs it)";

    std::string game = std::string(ARCSHOT_BINARY_DIR) + "/hosts/desktop/arcshot";
    std::string log = dir_.path() + "game.log";
    game_ = spawn(
        display_,
        game + " --mute --screen start --frames 240 --stats --data-dir " + dir_.path() + "data/",
        log);
    std::string window = xdotool("search --sync --onlyvisible --pid " + std::to_string(game_));
    ASSERT_FALSE(window.empty()) << "no game window appeared; " << readFile(log);
    xdotool("windowunmap --sync " + window);
    std::this_thread::sleep_for(6s);
    ASSERT_TRUE(alive(game_)) << "the hidden window went on drawing (or frames were not paced): "
                              << readFile(log);

    xdotool("windowmap --sync " + window);
    EXPECT_EQ(reap(game_, 60s), 0) << readFile(log);
    game_ = -1;
    EXPECT_NE(readFile(log).find("arcshot stats: 240 frames"), std::string::npos) << readFile(log);
}

}  // namespace
