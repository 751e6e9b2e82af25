/*
 * Shortens a list of rectangles by dropping the empty ones, then either collapsing the rest into
 * their bounds when there are too many or joining the cheapest pair again and again until every
 * possible join would add area.
 */
#include "renderer/ClipRegions.h"

#include <algorithm>
#include <limits>

namespace ax {

namespace {

double area(const Rect& r) {
    return double(r.size.width) * r.size.height;
}

}  // namespace

Rect ClipRegions::bounds(const std::vector<Rect>& rects) {
    if (rects.empty()) {
        return Rect::ZERO;
    }
    Rect all = rects.front();
    for (const Rect& r : rects) {
        all = all.unionWithRect(r);
    }
    return all;
}

std::vector<Rect> ClipRegions::merge(std::vector<Rect> rects, size_t maxRegions) {
    std::erase_if(rects, [](const Rect& r) { return !(r.size.width > 0 && r.size.height > 0); });
    if (rects.size() > maxRegions) {
        return {bounds(rects)};
    }
    // Greedy: join the pair whose common rectangle adds the fewest pixels, while that adds none.
    while (rects.size() > 1) {
        double best = std::numeric_limits<double>::infinity();
        size_t bi = 0, bj = 0;
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                // Two 10 x 10 squares with left edges 5 apart give 150 - 200 = -50 and are joined;
                // 20 apart they give 300 - 200 = 100 and stay separate.
                double extra =
                    area(rects[i].unionWithRect(rects[j])) - area(rects[i]) - area(rects[j]);
                if (extra < best) {
                    best = extra;
                    bi = i;
                    bj = j;
                }
            }
        }
        if (best > 0) {
            break;
        }
        rects[bi] = rects[bi].unionWithRect(rects[bj]);
        // bj is greater than bi, so this erase does not shift the joined rectangle.
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
    return rects;
}

}  // namespace ax
