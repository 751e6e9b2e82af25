/*
 * Moves a due time on by one interval per frame and answers when the next may start.
 */
#include "FramePacer.h"

namespace arcshot_host {

FramePacer::FramePacer(double interval)
    : interval_(interval > 0 ? std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(interval))
                             : Clock::duration::zero()) {}

FramePacer::Clock::time_point FramePacer::next(Clock::time_point now) {
    if (!isPacing()) {
        return now;
    }
    due_ += interval_;
    // At a 10 ms interval, a due time 4 ms past is kept; one 12 ms past becomes now.
    if (!started_ || due_ < now - interval_) {
        due_ = now;
        started_ = true;
    }
    return due_ > now ? due_ : now;
}

}  // namespace arcshot_host
