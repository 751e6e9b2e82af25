#pragma once

#include <cstdio>
#include <mutex>
#include <string>

#include "scene/InputQueue.h"

namespace arcshot_host {

// Writes the touches and keys of a run as an input script (README.md, "Input scripts"), with the
// seed and frame time it ran at, so `--seed N --dt S --input FILE` plays the same run again.
// Each line is written as its input is queued, so a run that stops early keeps what it recorded.
class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Creates the file and writes the header; false with `error` when it cannot be written.
    bool open(const std::string& path, unsigned int seed, double dt, int level, std::string& error);
    // Records every input queued from now on.
    void attach(ax::InputQueue& queue);
    // Text typed into the focused text box, written as a quoted `text` line.
    void recordText(const std::string& utf8);
    // The time of the frame whose input is being queued (seconds since the first frame).
    void setTime(double seconds);
    // Ends the script at the frame of the last setTime (the run's last) and detaches.
    void finish();

private:
    void record(const ax::InputQueue::Item& item);
    void line(const char* format, ...);

    std::FILE* file_ = nullptr;
    ax::InputQueue* queue_ = nullptr;
    std::mutex mutex_;
    double now_ = 0;
};

}  // namespace arcshot_host
