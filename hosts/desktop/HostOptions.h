#pragma once

#include <optional>
#include <string>
#include <vector>

namespace arcshot_host {

// Command-line flags of the desktop host.
struct HostOptions {
    bool offscreen = false;
    std::optional<unsigned int> seed;
    long frames = -1;  // -1: until the game ends
    // The process kills itself (SIGKILL, no clean-up) before this frame runs, as a phone
    // ending an app would: crash tests sweep it over the frames of a battle. -1: never.
    long killAtFrame = -1;
    float dt = 1.0f / 60;
    // Frames per second a window (or an offscreen run on the real clock) is paced to; -1: the
    // game's animation interval, 0: not paced.
    int fps = -1;
    bool fixedDt = false;
    std::string screenshot;
    std::string input;
    std::string record;
    std::string server;
    std::string ca;
    std::string dataDir;
    int level = 0;
    std::string screen;
    bool autoplay = false;
    bool stats = false;
    bool mute = false;
    bool physicsDebug = false;
    int width = 1920;
    int height = 1080;
    bool sizeGiven = false;
    std::string demo;
    std::vector<std::string> demoArgs;

    // Answers false with `error` set on a bad command line.
    bool parse(int argc, char** argv, std::string& error);
    static std::string usage();
};

}  // namespace arcshot_host
