#pragma once

#include <chrono>

namespace arcshot_host {

// Holds a window's frames to the animation interval whether or not the buffer swap waits for the
// display (many X servers and drivers never do): each frame is due one interval after the one
// before, and the host sleeps until then. A frame that ends a little late is made up by a shorter
// next one, so the average rate is the interval's; after a stall of more than one interval the
// schedule starts again from now instead of rushing through the frames it missed.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // `interval` in seconds; 0 or less paces nothing.
    explicit FramePacer(double interval);

    // When the next frame should start, for a frame that ended at `now` (`now` itself when it is
    // late: no sleep).
    Clock::time_point next(Clock::time_point now);
    // Forgets the schedule (the window was hidden): the next frame starts when it ends.
    void restart() { started_ = false; }
    bool isPacing() const { return interval_ > Clock::duration::zero(); }

private:
    Clock::duration interval_;
    Clock::time_point due_;
    bool started_ = false;
};

}  // namespace arcshot_host
