/*
 * Turns queued input into script lines. Once the header is written, an observer on the input queue
 * passes each item to the recorder, which stamps it with the time of the last setTime(); typed
 * text comes in through its own method. A mutex guards the time and the lines stamped with it, so
 * input may be queued on another thread than the one that sets the time. finish() adds the line
 * that ends the replay.
 */
#include "InputRecorder.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>

namespace arcshot_host {

namespace {

// Enough digits for a double and a float to read back as exactly the same number, so that the
// replay queues each input in the very frame it was recorded in and at the very same point.
constexpr const char* kTime = "%.17g";
constexpr const char* kPoint = "%.9g %.9g";

}  // namespace

// The observer holds `this`, so it must be removed before the recorder goes. The queue must
// therefore outlive the recorder, unless finish() has already let go of it.
InputRecorder::~InputRecorder() {
    if (queue_) {
        queue_->setObserver(nullptr);
    }
    if (file_) {
        std::fclose(file_);
    }
}

bool InputRecorder::open(const std::string& path, unsigned int seed, double dt, int level,
                         std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = std::strerror(errno);
        return false;
    }
    line("# arcshot input recorded at seed %u, frame time %.17g s\n", seed, dt);
    line("# replay: arcshot --seed %u --dt %.17g%s%s --input %s\n", seed, dt,
         level > 0 ? " --level " : "", level > 0 ? std::to_string(level).c_str() : "",
         path.c_str());
    return true;
}

void InputRecorder::attach(ax::InputQueue& queue) {
    queue_ = &queue;
    queue.setObserver([this](const ax::InputQueue::Item& item) { record(item); });
}

void InputRecorder::setTime(double seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    now_ = seconds;
}

void InputRecorder::record(const ax::InputQueue::Item& item) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (item.isKey) {
        // A script's key line is a whole press; the game acts on the release.
        if (!item.pressed) {
            line("at %.17g key %d\n", now_, item.id);
        }
        return;
    }
    // Any code other than BEGAN and MOVED is written as a lift.
    const char* action = "up";
    switch (item.code) {
        case ax::EventTouch::EventCode::BEGAN:
            action = "down";
            break;
        case ax::EventTouch::EventCode::MOVED:
            action = "move";
            break;
        default:
            break;
    }
    char point[64];
    std::snprintf(point, sizeof point, kPoint, static_cast<double>(item.location.x),
                  static_cast<double>(item.location.y));
    char time[32];
    std::snprintf(time, sizeof time, kTime, now_);
    line("at %s %s %d %s\n", time, action, item.id, point);
}

void InputRecorder::recordText(const std::string& utf8) {
    std::string quoted;
    // Escapes what the script reader would take as syntax: a"b is written as a\"b, and splitLine()
    // turns it back.
    for (char c : utf8) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    char time[32];
    std::snprintf(time, sizeof time, kTime, now_);
    line("at %s text \"%s\"\n", time, quoted.c_str());
}

void InputRecorder::finish() {
    // Detaching first keeps later input from landing behind the quit line.
    if (queue_) {
        queue_->setObserver(nullptr);
        queue_ = nullptr;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    line("at %.17g quit\n", now_);
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

void InputRecorder::line(const char* format, ...) {
    if (!file_) {
        return;
    }
    va_list args;
    va_start(args, format);
    std::vfprintf(file_, format, args);
    va_end(args);
    // Hands the line to the system at once, so it outlives even a SIGKILL of the process.
    std::fflush(file_);
}

}  // namespace arcshot_host
