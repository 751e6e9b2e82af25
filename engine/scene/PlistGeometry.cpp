/*
 * Turns geometry strings into points, sizes and rects by moving one cursor left to right over the
 * text, with whitespace allowed between tokens. A size is read as a point, and a rect as two pairs
 * inside outer braces. The output is written only after the whole string has matched, so a failed
 * parse leaves the caller's value as it was.
 */
#include "scene/PlistGeometry.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace ax {

namespace {

struct Cursor {
    const char* p;

    void skipSpace() {
        // The cast matters: std::isspace is undefined for negative values, which a plain char can
        // hold for non-ASCII bytes.
        while (*p && std::isspace(static_cast<unsigned char>(*p))) {
            ++p;
        }
    }
    bool expect(char c) {
        skipSpace();
        if (*p != c) {
            return false;
        }
        ++p;
        return true;
    }
    bool number(float& out) {
        skipSpace();
        char* end = nullptr;
        out = std::strtof(p, &end);
        // strtof also accepts "inf" and "nan" and returns infinity on overflow; the finite check
        // turns those down.
        if (end == p || !std::isfinite(out)) {
            return false;
        }
        p = end;
        return true;
    }
    bool pair(float& a, float& b) {
        return expect('{') && number(a) && expect(',') && number(b) && expect('}');
    }
    bool atEnd() {
        skipSpace();
        return *p == 0;
    }
};

}  // namespace

bool PlistGeometry::parsePoint(const std::string& text, Vec2& out) {
    Cursor c{text.c_str()};
    float x, y;
    if (!c.pair(x, y) || !c.atEnd()) {
        return false;
    }
    out = Vec2(x, y);
    return true;
}

bool PlistGeometry::parseSize(const std::string& text, Size& out) {
    Vec2 v;
    if (!parsePoint(text, v)) {
        return false;
    }
    out = Size(v.x, v.y);
    return true;
}

bool PlistGeometry::parseRect(const std::string& text, Rect& out) {
    Cursor c{text.c_str()};
    float x, y, w, h;
    if (!c.expect('{') || !c.pair(x, y) || !c.expect(',') || !c.pair(w, h) || !c.expect('}') ||
        !c.atEnd()) {
        return false;
    }
    out = Rect(x, y, w, h);
    return true;
}

}  // namespace ax
