#pragma once

#include <string>

#include "base/Rect.h"

namespace ax {

// The geometry strings of property-list sheets: "{x,y}", "{w,h}" and "{{x,y},{w,h}}". Parsing
// is strict: stray characters or missing numbers answer false.
class PlistGeometry {
public:
    static bool parsePoint(const std::string& text, Vec2& out);
    static bool parseSize(const std::string& text, Size& out);
    static bool parseRect(const std::string& text, Rect& out);
};

}  // namespace ax
