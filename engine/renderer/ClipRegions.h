#pragma once

#include <cstddef>
#include <vector>

#include "base/Rect.h"

namespace ax {

// The rectangles a clip prepares its stencil in: one per piece of content, with pieces merged
// where one rectangle around both costs no more pixels than the two (overlaps counting twice),
// and all of them merged into one when there are more than `maxRegions`. Every input rectangle
// stays covered by an output one; empty inputs are dropped.
class ClipRegions {
public:
    static std::vector<Rect> merge(std::vector<Rect> rects, size_t maxRegions);
    static Rect bounds(const std::vector<Rect>& rects);
};

}  // namespace ax
