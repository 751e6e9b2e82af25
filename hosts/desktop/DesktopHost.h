#pragma once

#include "HostOptions.h"

namespace arcshot_host {

// Plays the part of the phone's host activity on Linux: starts the application, feeds it frames,
// input and lifecycle, and ends when the game or the user says so.
class DesktopHost {
public:
    explicit DesktopHost(const HostOptions& options);
    int run();

private:
    bool startApplication();
    bool startDemo();
    void runFrames();

    HostOptions options_;
};

}  // namespace arcshot_host
