/*
 * Adds up frames and their work, and turns the difference between two snapshots into a line of
 * figures. Once half a second has passed since the last snapshot, the next finished frame triggers
 * a report on the frames since then, and that moment becomes the new starting point. The closing
 * summary measures from the snapshot taken at construction, so it covers the whole run.
 */
#include "FrameStats.h"

#include <SDL.h>

#include <cstdio>
#include <ctime>

namespace arcshot_host {

namespace {

constexpr double REPORT_INTERVAL = 0.5;

}  // namespace

FrameStats::FrameStats(bool enabled, SDL_Window* window) : enabled_(enabled), window_(window) {
    if (enabled_) {
        start_ = lastReport_ = now();
    }
}

double FrameStats::processCpuSeconds() {
    timespec t{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) {
        return 0;
    }
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

FrameStats::Span FrameStats::now() const {
    return Span{Clock::now(), processCpuSeconds(), frames_, work_};
}

void FrameStats::frameDone(double workSeconds, unsigned int drawCalls) {
    if (!enabled_) {
        return;
    }
    ++frames_;
    work_ += workSeconds;
    // Kept, not summed: the figure shown is the latest frame's count.
    drawCalls_ = drawCalls;
    if (std::chrono::duration<double>(Clock::now() - lastReport_.wall).count() >= REPORT_INTERVAL) {
        report();
    }
}

void FrameStats::describe(const Span& from, const Span& to, char* line, int size) const {
    long frames = to.frames - from.frames;
    double wall = std::chrono::duration<double>(to.wall - from.wall).count();
    double cpu = to.cpu - from.cpu;
    // Turns total seconds into milliseconds per frame: 30 frames give 33.3, so 0.3 s of work reads
    // as 10 ms/frame.
    double perFrame = frames > 0 ? 1000.0 / double(frames) : 0;
    std::snprintf(line, size_t(size),
                  "%.1f frames/s, %.2f ms/frame, CPU %.2f ms/frame (%.1f %%), %u draw calls",
                  wall > 0 ? double(frames) / wall : 0, (to.work - from.work) * perFrame,
                  cpu * perFrame, wall > 0 ? 100 * cpu / wall : 0, drawCalls_);
}

void FrameStats::report() {
    Span at = now();
    char figures[160];
    describe(lastReport_, at, figures, sizeof figures);
    lastReport_ = at;
    // A hidden window shows no title, so its figures go to stderr.
    if (window_ && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN)) {
        char title[200];
        std::snprintf(title, sizeof title, "arcshot - %s", figures);
        SDL_SetWindowTitle(window_, title);
    } else {
        std::fprintf(stderr, "arcshot - %s\n", figures);
    }
}

void FrameStats::finish() const {
    if (!enabled_ || frames_ == 0) {
        return;
    }
    char figures[160];
    describe(start_, now(), figures, sizeof figures);
    std::fprintf(stderr, "arcshot stats: %ld frames, %s last frame\n", frames_, figures);
}

}  // namespace arcshot_host
