/*
 * Averages frame times over short windows and over the whole run: frameDone feeds both sums, and
 * report clears only the window's.
 */
#include "FrameStats.h"

#include <SDL.h>

#include <cstdio>

namespace arcshot_host {

namespace {

constexpr double REPORT_INTERVAL = 0.5;

}  // namespace

void FrameStats::frameDone(double seconds, unsigned int drawCalls) {
    if (!enabled_) {
        return;
    }
    ++frames_;
    total_ += seconds;
    ++windowFrames_;
    windowTime_ += seconds;
    drawCalls_ = drawCalls;
    if (windowTime_ >= REPORT_INTERVAL) {
        report();
    }
}

void FrameStats::report() {
    char line[128];
    // The window's mean in milliseconds: 30 frames totalling 0.5 s give 1000 * 0.5 / 30 = 16.67.
    // frameDone counts the frame first, so the divisor is at least 1.
    std::snprintf(line, sizeof line, "arcshot - %.2f ms/frame, %u draw calls",
                  1000 * windowTime_ / windowFrames_, drawCalls_);
    if (window_ && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN)) {
        SDL_SetWindowTitle(window_, line);
    } else {
        std::fprintf(stderr, "%s\n", line);
    }
    windowTime_ = 0;
    windowFrames_ = 0;
}

void FrameStats::finish() const {
    if (!enabled_ || frames_ == 0) {
        return;
    }
    std::fprintf(stderr, "arcshot stats: %ld frames, %.2f ms/frame, %u draw calls last frame\n",
                 frames_, 1000 * total_ / frames_, drawCalls_);
}

}  // namespace arcshot_host
