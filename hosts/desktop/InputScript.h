#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Vec2.h"

namespace ax {
class InputQueue;
}

namespace arcshot_host {

// A replayable list of timed touches and keys (format in README.md, "Input scripts"). Gestures
// with a duration are expanded into moves one step apart, so a replay at a fixed dt is exact.
class InputScript {
public:
    struct Event {
        enum class Kind { DOWN, MOVE, UP, KEY, TEXT, QUIT };
        double time = 0;
        Kind kind = Kind::DOWN;
        int id = 0;
        ax::Vec2 location;
        int keyCode = 0;
        bool pressed = false;
        std::string text;  // TEXT: UTF-8, quotes and backslashes unescaped
    };

    // A script larger than this is refused before it is read: a recorded hour of play is far
    // smaller, and reading any file whole would let a huge one take the machine's memory.
    static constexpr long long kMaxBytes = 8 << 20;
    // At most this many events in all, gestures expanded (a drag of an hour is 216,000).
    static constexpr size_t kMaxEvents = 1000000;

    // False with `error` ("line N: ...") on a malformed script.
    bool parse(const std::string& text, double step, std::string& error);
    bool load(const std::string& path, double step, std::string& error);

    // Where typed text goes when its time comes: the host hands it to the focused text field the
    // way it hands on the window's typed text. Without one, text lines are read and dropped.
    void setTextSink(std::function<void(const std::string&)> sink) { textSink_ = std::move(sink); }

    // Queues every event due at or before `now` (seconds since the first frame). Answers true
    // once a `quit` line is reached.
    bool pump(double now, ax::InputQueue& queue);
    bool isFinished() const { return next_ >= events_.size(); }
    // How many events have been queued so far.
    size_t getPumpedCount() const { return next_; }
    const std::vector<Event>& getEvents() const { return events_; }

private:
    struct Word {
        std::string text;
        bool quoted = false;
    };
    static bool splitLine(const std::string& line, std::vector<Word>& words, std::string& error);
    bool parseLine(const std::vector<Word>& words, double step, std::string& error);
    void add(double time, Event::Kind kind, int id, ax::Vec2 location);

    std::vector<Event> events_;
    size_t next_ = 0;
    std::function<void(const std::string&)> textSink_;
};

}  // namespace arcshot_host
