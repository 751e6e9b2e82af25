#pragma once

struct SDL_Window;

namespace arcshot_host {

// --stats: frame time and draw calls, twice a second in the window title (or on stderr when
// there is no window), and a summary line at the end.
class FrameStats {
public:
    FrameStats(bool enabled, SDL_Window* window) : enabled_(enabled), window_(window) {}
    void frameDone(double seconds, unsigned int drawCalls);
    void finish() const;

private:
    void report();

    bool enabled_;
    SDL_Window* window_;
    long frames_ = 0;
    double total_ = 0;
    double windowTime_ = 0;
    long windowFrames_ = 0;
    unsigned int drawCalls_ = 0;
};

}  // namespace arcshot_host
