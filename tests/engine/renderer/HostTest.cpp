/*
 * Tests the timed input script and, when the build names a host executable, that program itself.
 * Script text is parsed into one list of events ordered by time, and each pump hands over the
 * events that have come due, touches and keys to an InputQueue and typed text to a sink. Bad input
 * is checked for its message and for leaving no events behind. The host tests run the executable
 * through the shell and read back its help text or its screenshot.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "InputScript.h"
#include "RenderFixture.h"
#include "scene/InputQueue.h"

using arcshot_host::InputScript;
using Kind = InputScript::Event::Kind;

TEST(InputScriptTest, GesturesExpandIntoTimedEvents) {
    InputScript script;
    std::string error;
    // The lines are out of time order on purpose: the touch at 0.2 is written after the key at 3
    // but must come out first. The step of 0.05 sets how many moves a gesture gets, so the drag of
    // 0.1 seconds gets two and the pinch of 0.05 gets one.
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
    // In time order: the lone down, then two events for the tap, four for the drag, six for the
    // pinch (two downs, two moves, two ups), press and release of the key, and the quit. That
    // makes 16, and the indexes below rely on it.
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
    // Pumps frames 0 to 29, all before the tap is due. Time is computed from the frame number
    // rather than summed, so rounding errors don't pile up, and the small slack keeps frame 30 out
    // of the loop.
    for (; t < 0.5 - 1e-9; t = ++frame / 60.0) {
        EXPECT_FALSE(script.pump(t, queue));
    }
    EXPECT_EQ(script.getPumpedCount(), 0u);
    script.pump(t, queue);  // frame 30: t = 0.5, up to rounding
    EXPECT_EQ(script.getPumpedCount(), 1u) << "down on the frame of its time";
    EXPECT_FALSE(script.pump((frame + 1) / 60.0, queue));
    EXPECT_EQ(script.getPumpedCount(), 2u) << "up on the next frame";
    // Pump answers true once the quit event is reached; the calls before it answered false
    // although events were released.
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
    // Finding the expected text at position 0 means the message must start with the line number.
    // The last case has a valid tap on its first line, so the empty event list also shows that one
    // bad line discards the good ones before it.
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
        // The stream lives in its own block so that it is flushed and closed before load opens the
        // file. The loop stops only after the byte count has passed the limit, which puts the file
        // over it by at most one line.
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

// Typed text is one quoted word: a quote or a backslash inside it is escaped with a backslash,
// and a '#' inside it is text, not a comment.
TEST(InputScriptTest, TextLinesCarryTheirQuotedTextToTheSink) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        script.parse("at 1 text \"Ann\"\n"
                     "at 2 text \"say \\\"hi\\\" \\\\ #1\"   # a comment\n"
                     "at 3 text \"云朵小龙\"\n",
                     1.0 / 60, error))
        << error;
    const auto& e = script.getEvents();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].kind, Kind::TEXT);
    EXPECT_EQ(e[0].text, "Ann");
    EXPECT_EQ(e[1].text, "say \"hi\" \\ #1");
    EXPECT_EQ(e[2].text, "云朵小龙");

    std::vector<std::string> typed;
    script.setTextSink([&](const std::string& text) { typed.push_back(text); });
    ax::InputQueue queue;
    // Only the text at 1 is due at 1.5. The later pump at 3 skips over a whole stretch of time and
    // must deliver both the text at 2 and the one at exactly 3.
    script.pump(1.5, queue);
    EXPECT_EQ(typed, std::vector<std::string>{"Ann"}) << "text is typed when its time comes";
    script.pump(3, queue);
    EXPECT_EQ(typed.size(), 3u);
}

TEST(InputScriptTest, MalformedTextLinesNameTheirLine) {
    const char* cases[] = {
        "at 1 text Ann",          // not quoted
        "at 1 text \"Ann",        // not closed
        "at 1 text \"\"",         // nothing to type
        "at 1 text \"a\" \"b\"",  // two strings
        "at 1 text \"a\"b",       // the quote does not end the word
        "at 1 text \"a\\nb\"",    // an unknown escape
        "at 1 text \"a\\\"",      // the closing quote escaped away
        "at 1 tap \"1\" 2",       // quotes elsewhere
        "at 1 text",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.parse(std::string("# typed\n") + text, 1.0 / 60, error));
        EXPECT_EQ(error.rfind("line 2", 0), 0u) << error;
        EXPECT_TRUE(script.getEvents().empty());
    }
}

#ifdef ARCSHOT_HOST_EXE
#ifdef ARCSHOT_README
namespace {

// A file that can't be opened gives an empty string instead of an error, so callers must check
// that they found what they were looking for.
std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The backquoted words after the colon of the README's `--screen NAME` row.
std::set<std::string> readmeScreens() {
    std::string readme = readAll(ARCSHOT_README);
    size_t row = readme.find("| `--screen NAME` |");
    std::set<std::string> names;
    if (row == std::string::npos) {
        return names;
    }
    std::string line = readme.substr(row, readme.find('\n', row) - row);
    // Starting at the colon skips the backquotes around the option's own name in the first column.
    // A row ending in ": `a`, `b`" gives the set {a, b}; a row without a colon gives an empty set.
    for (size_t at = line.find(':'); (at = line.find('`', at)) != std::string::npos;) {
        size_t end = line.find('`', at + 1);
        names.insert(line.substr(at + 1, end - at - 1));
        at = end + 1;
    }
    return names;
}

}  // namespace

// A newcomer finds the screens in --help that the README promises, and no other.
TEST(HostOffscreen, HelpListsTheScreensTheReadmeLists) {
    auto out = std::filesystem::temp_directory_path() / "arcshot-help.txt";
    std::string cmd = std::string("\"") + ARCSHOT_HOST_EXE + "\" --help > " + out.string();
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::string help = readAll(out.string());
    size_t from = help.find("--screen NAME");
    ASSERT_NE(from, std::string::npos) << help;
    // The section runs up to the next line that starts with an indented option. If the option is
    // the last one, find answers npos and substr takes the rest of the text.
    size_t to = help.find("\n  --", from);
    std::string section = help.substr(from, to - from);
    std::set<std::string> listed;
    std::string word;
    std::istringstream words(section.substr(section.find(':') + 1));
    while (words >> word) {
        // Cuts the word at its comma, so "a," is stored as "a"; the last name has no comma and is
        // kept whole.
        listed.insert(word.substr(0, word.find(',')));
    }
    std::set<std::string> readme = readmeScreens();
    // Two empty sets would compare equal, so a README row that was renamed or not found has to
    // fail here.
    EXPECT_FALSE(readme.empty());
    EXPECT_EQ(listed, readme) << section;
}
#endif

// The host itself, offscreen: the screenshot has the framebuffer's size and shows the scene.
TEST(HostOffscreen, ScreenshotOfTheLastFrame) {
    // One folder per process: two checkouts may run the suite at once.
    auto dir = std::filesystem::temp_directory_path() /
               ("arcshot-host-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const struct {
        const char* size;
        int w, h;
    } cases[] = {{"", 1920, 1080}, {"--size 320x240", 320, 240}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        std::string shot = (dir / "shot.png").string();
        // Removes the picture of the previous case, so a run that writes no screenshot can't pass
        // on the old one.
        std::filesystem::remove(shot);
        // The variable is taken out of the child's environment so that a setting in the shell
        // running the tests doesn't reach the host. With an empty size the host must fall back to
        // 1920 x 1080.
        std::string cmd = std::string("env -u ARCSHOT_HEADLESS \"") + ARCSHOT_HOST_EXE +
                          "\" --offscreen --demo render 200 --frames 3 --dt 0.02 " + c.size +
                          " --data-dir " + dir.string() + " --screenshot " + shot +
                          " > /dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        ax::Image image;
        ASSERT_TRUE(image.initWithImageFile(shot));
        EXPECT_EQ(image.getWidth(), c.w);
        EXPECT_EQ(image.getHeight(), c.h);
        // Looks at every eighth pixel in both directions: 32400 samples at 1920 x 1080 and 1200 at
        // 320 x 240. A sample counts as lit when its channels add up to more than 60, so
        // near-black pixels don't count.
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
