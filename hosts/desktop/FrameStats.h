#pragma once

#include <chrono>

struct SDL_Window;

namespace arcshot_host {

// --stats: twice a second, frames per second, the host's work per frame (the frame without the
// pacing sleep), the CPU time the whole process spent per frame (every thread: the software GL
// driver's and the audio mixer's count too) with that as a share of one core, and the draw calls;
// in the window title, or on stderr when there is no window. A summary line at the end.
class FrameStats {
public:
    FrameStats(bool enabled, SDL_Window* window);
    void frameDone(double workSeconds, unsigned int drawCalls);
    void finish() const;

    // CPU time of this process so far, all threads, in seconds.
    static double processCpuSeconds();

private:
    using Clock = std::chrono::steady_clock;
    struct Span {
        Clock::time_point wall;
        double cpu = 0;
        long frames = 0;
        double work = 0;
    };
    void report();
    // One line about the frames between `from` and now.
    void describe(const Span& from, const Span& to, char* line, int size) const;
    Span now() const;

    bool enabled_;
    SDL_Window* window_;
    Span start_;
    Span lastReport_;
    long frames_ = 0;
    double work_ = 0;
    unsigned int drawCalls_ = 0;
};

}  // namespace arcshot_host
