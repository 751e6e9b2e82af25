/*
 * Reads a text script of timed actions and plays it into the game's input queue. Each line is
 * split into words and turned into events: a tap becomes a touch and a lift, a drag a whole series
 * of moves. Since a gesture may overlap the lines after it, the events are sorted by time once the
 * text is read. pump() then hands over those that are due and keeps its place in next_, so each
 * goes out once. One unreadable line fails the whole script and leaves no events.
 */
#include "InputScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "scene/InputQueue.h"

namespace arcshot_host {

namespace {

// A tap lifts its finger this long after touching down: on the next frame, as a hand would.
constexpr double TAP_HOLD = 0.001;
// The key code of the back key in keyboard events.
constexpr int KEY_BACK = 6;

// The whole word must be a finite number. strtod also reads "inf" and "nan", and a NaN time would
// compare false with everything, which breaks both the sort and the test in pump().
bool number(const std::string& word, double& out) {
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return !word.empty() && *end == 0 && std::isfinite(out);
}

// Demands exactly `count` words after the first `from`, so a missing or an extra argument is an
// error. For "at 1 tap 10 20", `from` is 3 and `count` is 2.
bool numbers(const std::vector<std::string>& words, size_t from, size_t count,
             std::vector<double>& out) {
    if (words.size() != from + count) {
        return false;
    }
    out.clear();
    for (size_t i = from; i < words.size(); ++i) {
        double v;
        if (!number(words[i], v)) {
            return false;
        }
        out.push_back(v);
    }
    return true;
}

// Gives -1 for anything but the two names and whole numbers from 0 to 99999, so callers test for 0
// or more.
int keyCodeFor(const std::string& name) {
    if (name == "back" || name == "escape") {
        return KEY_BACK;
    }
    double v;
    if (number(name, v) && v >= 0 && v == std::floor(v) && v < 100000) {
        return int(v);
    }
    return -1;
}

}  // namespace

void InputScript::add(double time, Event::Kind kind, int id, ax::Vec2 location) {
    Event e;
    e.time = time;
    e.kind = kind;
    e.id = id;
    e.location = location;
    events_.push_back(e);
}

// A bare word ends at a space, a '#' or an opening quote, so a"b" gives two words, a and b. Empty
// quotes still make a word; parseLine() decides whether it is allowed.
bool InputScript::splitLine(const std::string& line, std::vector<Word>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == '#') {
            break;  // a comment runs to the end of the line
        }
        // The cast keeps the bytes of UTF-8 text from reaching isspace as negative values, which
        // it does not accept.
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        Word word;
        if (c != '"') {
            for (; i < line.size() && line[i] != '#' && line[i] != '"' &&
                   !std::isspace(static_cast<unsigned char>(line[i]));
                 ++i) {
                word.text += line[i];
            }
            words.push_back(std::move(word));
            continue;
        }
        // A quoted string: \" is a quote, \\ a backslash, and nothing else may follow a backslash.
        word.quoted = true;
        bool closed = false;
        for (++i; i < line.size(); ++i) {
            if (line[i] == '"') {
                closed = true;
                ++i;
                break;
            }
            if (line[i] == '\\') {
                if (i + 1 >= line.size() || (line[i + 1] != '"' && line[i + 1] != '\\')) {
                    error = "a backslash in quotes must be followed by \" or \\";
                    return false;
                }
                // Stepping onto the escaped character adds it below without the closing test
                // above, so \" does not end the string.
                ++i;
            }
            word.text += line[i];
        }
        if (!closed) {
            error = "a quoted string is not closed";
            return false;
        }
        if (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) &&
            line[i] != '#') {
            error = "a closing quote must end its word";
            return false;
        }
        words.push_back(std::move(word));
    }
    return true;
}

bool InputScript::parseLine(const std::vector<Word>& quotedWords, double step, std::string& error) {
    std::vector<std::string> words;
    for (const Word& w : quotedWords) {
        words.push_back(w.text);
    }
    // Only typed text is quoted; anywhere else a quote is a mistake, not a word.
    bool typing = words.size() >= 3 && words[2] == "text";
    for (size_t i = 0; i < quotedWords.size(); ++i) {
        if (quotedWords[i].quoted && !(typing && i == 3)) {
            error = "quotes belong only around the text of a 'text' line";
            return false;
        }
    }
    double t;
    if (words.size() < 3 || words[0] != "at" || !number(words[1], t) || t < 0) {
        error = "expected 'at SECONDS ACTION ...'";
        return false;
    }
    const std::string& action = words[2];
    std::vector<double> n;
    auto point = [&](size_t i) { return ax::Vec2(float(n[i]), float(n[i + 1])); };
    if (action == "tap" && numbers(words, 3, 2, n)) {
        add(t, Event::Kind::DOWN, 0, point(0));
        add(t + TAP_HOLD, Event::Kind::UP, 0, point(0));
    } else if ((action == "down" || action == "move" || action == "up") &&
               numbers(words, 3, 3, n) && n[0] >= 0 && n[0] < 64 && n[0] == std::floor(n[0])) {
        Event::Kind kind = action == "down"   ? Event::Kind::DOWN
                           : action == "move" ? Event::Kind::MOVE
                                              : Event::Kind::UP;
        add(t, kind, int(n[0]), point(1));
    } else if ((action == "drag" || action == "pinch") && numbers(words, 3, 5, n) && n[4] >= 0 &&
               n[4] / step > double(kMaxEvents)) {
        // This branch stands before the gestures so that their step count is bounded before it is
        // cast to int and before any event is added; parse() counts events only after a whole
        // line.
        error = "a gesture of " + words[7] + " seconds is longer than a script may hold";
        return false;
    } else if (action == "drag" && numbers(words, 3, 5, n) && n[4] >= 0) {
        ax::Vec2 from = point(0), to = point(2);
        add(t, Event::Kind::DOWN, 0, from);
        // One move per step, rounded up and evenly spread: 0.05 s at a step of 0.02 makes 3 moves,
        // at 1/3, 2/3 and the full way. A duration of 0 still makes one, so the drag reaches its
        // end.
        int steps = std::max(1, int(std::ceil(n[4] / step)));
        for (int i = 1; i <= steps; ++i) {
            float f = float(i) / steps;
            add(t + n[4] * f, Event::Kind::MOVE, 0, from + (to - from) * f);
        }
        add(t + n[4] + TAP_HOLD, Event::Kind::UP, 0, to);
    } else if (action == "pinch" && numbers(words, 3, 5, n) && n[2] > 0 && n[3] > 0 && n[4] >= 0) {
        // Two fingers on a horizontal line through the centre, from one spread to another.
        ax::Vec2 c = point(0);
        auto at = [&](double spread, int id, double time, Event::Kind kind) {
            // The spread is the distance between the fingers, so each stands half of it from the
            // centre: 200 around x = 500 puts finger 0 at 600 and finger 1 at 400.
            float half = float(spread / 2) * (id == 0 ? 1.0f : -1.0f);
            add(time, kind, id, c + ax::Vec2(half, 0));
        };
        at(n[2], 0, t, Event::Kind::DOWN);
        at(n[2], 1, t, Event::Kind::DOWN);
        int steps = std::max(1, int(std::ceil(n[4] / step)));
        for (int i = 1; i <= steps; ++i) {
            double f = double(i) / steps;
            double spread = n[2] + (n[3] - n[2]) * f;
            at(spread, 0, t + n[4] * f, Event::Kind::MOVE);
            at(spread, 1, t + n[4] * f, Event::Kind::MOVE);
        }
        at(n[3], 0, t + n[4] + TAP_HOLD, Event::Kind::UP);
        at(n[3], 1, t + n[4] + TAP_HOLD, Event::Kind::UP);
    } else if (action == "key" && words.size() == 4 && keyCodeFor(words[3]) >= 0) {
        // One key line makes a press and a release; the same event is changed and pushed again, as
        // push_back stores a copy.
        Event e;
        e.time = t;
        e.kind = Event::Kind::KEY;
        e.keyCode = keyCodeFor(words[3]);
        e.pressed = true;
        events_.push_back(e);
        e.time = t + TAP_HOLD;
        e.pressed = false;
        events_.push_back(e);
    } else if (action == "text" && words.size() == 4 && quotedWords[3].quoted &&
               !words[3].empty()) {
        Event e;
        e.time = t;
        e.kind = Event::Kind::TEXT;
        e.text = words[3];
        events_.push_back(e);
    } else if (action == "quit" && words.size() == 3) {
        add(t, Event::Kind::QUIT, 0, ax::Vec2());
    } else {
        error = "cannot read '" + action + "' and its arguments";
        return false;
    }
    return true;
}

// `step` is the time between two moves of a gesture and must be above 0, because durations are
// divided by it.
bool InputScript::parse(const std::string& text, double step, std::string& error) {
    events_.clear();
    next_ = 0;
    std::istringstream in(text);
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        std::vector<Word> w;
        std::string why;
        bool split = splitLine(line, w, why);
        // Blank and comment lines give no words. They are skipped but still counted, so an error
        // names the right line.
        if (split && w.empty()) {
            continue;
        }
        bool read = split && parseLine(w, step, why);
        // Tested after each line, so an oversized script stops at the line that passed the limit.
        if (read && events_.size() > kMaxEvents) {
            read = false;
            why = "more than " + std::to_string(kMaxEvents) + " events in the script";
        }
        if (!read) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            events_.clear();
            return false;
        }
    }
    // Stable: events of one instant keep the order the script gave them.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return true;
}

bool InputScript::load(const std::string& path, double step, std::string& error) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    // The file was opened at its end, so this position is its size, known before any of it is read
    // into memory.
    long long size = static_cast<long long>(file.tellg());
    if (size > kMaxBytes) {
        error = path + " is " + std::to_string(size) + " bytes; an input script may hold at most " +
                std::to_string(kMaxBytes);
        return false;
    }
    // Back to the start, or there would be nothing left to read.
    file.seekg(0);
    std::stringstream text;
    text << file.rdbuf();
    return parse(text.str(), step, error);
}

bool InputScript::pump(double now, ax::InputQueue& queue) {
    // A small slack so that an event at 0.5 fires on the frame whose clock reads 0.49999.
    constexpr double SLACK = 1e-6;
    bool quit = false;
    // A late frame delivers everything that has come due, in order: at a clock of 1.0, events at
    // 0.5 and 0.98 both go out.
    for (; next_ < events_.size() && events_[next_].time <= now + SLACK; ++next_) {
        const Event& e = events_[next_];
        switch (e.kind) {
            case Event::Kind::DOWN:
                queue.touchBegan(e.id, e.location);
                break;
            case Event::Kind::MOVE:
                queue.touchMoved(e.id, e.location);
                break;
            case Event::Kind::UP:
                queue.touchEnded(e.id, e.location);
                break;
            case Event::Kind::KEY:
                queue.key(e.keyCode, e.pressed);
                break;
            case Event::Kind::TEXT:
                // Without a sink the text is dropped and the script goes on.
                if (textSink_) {
                    textSink_(e.text);
                }
                break;
            case Event::Kind::QUIT:
                // Only noted here: events behind it that are also due still go out before the
                // caller hears of the quit.
                quit = true;
                break;
        }
    }
    return quit;
}

}  // namespace arcshot_host
