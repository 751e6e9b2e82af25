/*
 * Reads the command line into the option fields and builds the help text. Arguments are handled
 * from left to right: a flag with a value moves the index past it, so the value is not read as a
 * flag in turn. The first bad argument ends the parse, and fields set before it stay set. Numbers
 * are checked for form and range here, while file names, addresses and screen or demo names are
 * taken as given.
 */
#include "HostOptions.h"

#include <cstdlib>
#include <cstring>

#include "DemoRegistry.h"
#include "ScreenTable.h"

namespace arcshot_host {

namespace {

// Accepts text only when strtol reads it to the end, so "12x" is refused and `out` keeps its
// value. Empty text needs its own test, because strtol then leaves `end` on the terminator, which
// looks like success.
bool parseLong(const char* text, long& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!text[0] || *end) {
        return false;
    }
    out = v;
    return true;
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a number. Both sides must lie in 16 to 8192, and w and h are written only when both pass.
bool parseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    long lw = 0, lh = 0;
    if (!parseLong(text.substr(0, x).c_str(), lw) || !parseLong(text.substr(x + 1).c_str(), lh) ||
        lw < 16 || lh < 16 || lw > 8192 || lh > 8192) {
        return false;
    }
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

}  // namespace

namespace {

// "a, b, c" wrapped onto lines that start under the flags' descriptions.
std::string listed(const std::vector<std::string>& names) {
    // The indent must match the spaces usage() puts before the first name, as only the lines after
    // a break are indented here.
    constexpr size_t kIndent = 23, kWidth = 96;
    std::string out, line;
    for (size_t i = 0; i < names.size(); ++i) {
        std::string word = names[i] + (i + 1 < names.size() ? "," : "");
        // With 60 characters on the line, a 12-character word just fits (23 + 60 + 1 + 12 = 96).
        // An empty line takes a word of any length, since words are not split.
        if (!line.empty() && kIndent + line.size() + 1 + word.size() > kWidth) {
            out += line + "\n" + std::string(kIndent, ' ');
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return out + line;
}

}  // namespace

std::string HostOptions::usage() {
    // The screen and demo names come from the tables that open them, so the list is complete.
    return "usage: arcshot [flags]\n"
           "  --offscreen          render without a window (SDL offscreen driver)\n"
           "  --seed N             seed the shared random engine (replayable battles)\n"
           "  --frames N           run N frames, then quit\n"
           "  --kill-at-frame N    end the process with SIGKILL before frame N (crash tests)\n"
           "  --dt S               fixed frame time in seconds (default: the real clock)\n"
           "  --fps N              frames per second (default 60; 0: as fast as it goes)\n"
           "  --screenshot FILE    write the last frame to FILE (PNG)\n"
           "  --size WxH           framebuffer or window size (default 1920x1080)\n"
           "  --input FILE         replay scripted touches, keys and typed text\n"
           "  --record FILE        write this run's touches and keys, with its seed, as a script\n"
           "  --server URL         account service base address\n"
           "  --ca FILE            trust this CA certificate for the account service\n"
           "  --data-dir DIR       where the store and settings live\n"
           "  --level N            jump straight into story level N\n"
           "  --screen NAME        open one screen with the stored state:\n"
           "                       " +
           listed(ScreenTable::names()) +
           "\n"
           "  --autoplay           the computer plays the human's turns\n"
           "  --stats              show frames/s, frame time, CPU per frame and draw calls\n"
           "  --mute               no audio device\n"
           "  --physics-debug      draw physics shapes\n"
           "  --demo NAME [ARGS]   show a demo:\n"
           "                       " +
           listed(DemoRegistry::names()) + "\n";
}

bool HostOptions::parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Steps `i` onto the argument it takes, so the loop goes on behind it. Whatever comes next
        // is taken, even another flag: `--input --mute` names a file "--mute".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        long n = 0;
        if (arg == "--offscreen") {
            offscreen = true;
        } else if (arg == "--autoplay") {
            autoplay = true;
        } else if (arg == "--stats") {
            stats = true;
        } else if (arg == "--mute") {
            mute = true;
        } else if (arg == "--physics-debug") {
            physicsDebug = true;
        } else if (arg == "--seed") {
            // This message replaces the one from value(), so a missing number and a bad one are
            // reported alike.
            if (!value(v) || !parseLong(v.c_str(), n) || n < 0) {
                error = "--seed needs a non-negative integer";
                return false;
            }
            seed = static_cast<unsigned int>(n);
        } else if (arg == "--frames") {
            if (!value(v) || !parseLong(v.c_str(), n) || n < 0) {
                error = "--frames needs a non-negative integer";
                return false;
            }
            frames = n;
        } else if (arg == "--fps") {
            // A negative rate is refused, so -1 in the field can only mean that the flag was not
            // given.
            if (!value(v) || !parseLong(v.c_str(), n) || n < 0 || n > 1000) {
                error = "--fps needs frames per second from 0 to 1000";
                return false;
            }
            fps = static_cast<int>(n);
        } else if (arg == "--kill-at-frame") {
            if (!value(v) || !parseLong(v.c_str(), n) || n < 0) {
                error = "--kill-at-frame needs a non-negative integer";
                return false;
            }
            killAtFrame = n;
        } else if (arg == "--level") {
            // Starting at 1 leaves the default 0 free to mean that no level was asked for.
            if (!value(v) || !parseLong(v.c_str(), n) || n < 1) {
                error = "--level needs a positive integer";
                return false;
            }
            level = static_cast<int>(n);
        } else if (arg == "--screen") {
            if (!value(screen)) {
                return false;
            }
        } else if (arg == "--dt") {
            if (!value(v)) {
                return false;
            }
            char* end = nullptr;
            dt = std::strtof(v.c_str(), &end);
            // The range test is negated so that NaN, which fails every comparison, is refused too.
            // An empty value reads as 0 and fails the same way.
            if (*end || !(dt > 0 && dt <= 1)) {
                error = "--dt needs seconds in (0, 1]";
                return false;
            }
            // Noted apart from the value, since a given 1/60 could not be told from the default.
            fixedDt = true;
        } else if (arg == "--size") {
            if (!value(v) || !parseSize(v, width, height)) {
                error = "--size needs WxH";
                return false;
            }
            sizeGiven = true;
        } else if (arg == "--screenshot") {
            if (!value(screenshot)) {
                return false;
            }
        } else if (arg == "--input") {
            if (!value(input)) {
                return false;
            }
        } else if (arg == "--record") {
            if (!value(record)) {
                return false;
            }
        } else if (arg == "--server") {
            if (!value(server)) {
                return false;
            }
        } else if (arg == "--ca") {
            if (!value(ca)) {
                return false;
            }
        } else if (arg == "--data-dir") {
            if (!value(dataDir)) {
                return false;
            }
        } else if (arg == "--demo") {
            if (!value(demo)) {
                return false;
            }
            // The demo's arguments run up to the next one that starts with "--": after the name,
            // `3 -1 --mute` passes on "3" and "-1" and leaves --mute to the loop.
            while (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) {
                demoArgs.emplace_back(argv[++i]);
            }
        } else if (arg == "--help" || arg == "-h") {
            // An empty error with a false result tells the caller that help was asked for, not
            // that a flag was wrong.
            error = "";
            return false;
        } else {
            error = "unknown flag " + arg;
            return false;
        }
    }
    return true;
}

}  // namespace arcshot_host
