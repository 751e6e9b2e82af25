/*
 * Turns the solid pixels of one tile into chains of outline points. `findChains` samples the tile
 * on a coarse grid, and where solid ground begins or ends along a row it starts a walk that steps
 * from one solid point to the next. Walks share the visited marks, which stop a later walk from
 * going over points an earlier one took. `checkRemoveNearPoints` uses none of this state and thins
 * finished chains in a separate pass.
 */
#include "game/terrain/GroundTracer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

bool nearAny(const ax::Vec2& p, const GroundTracer::Chain& chain, float distance) {
    // Squared distances avoid a root per point. The limit is inclusive: with a distance of 2, a
    // point exactly 2 pixels away is near.
    float limit = distance * distance;
    for (const ax::Vec2& q : chain) {
        if (p.distanceSquared(q) <= limit) {
            return true;
        }
    }
    return false;
}

}  // namespace

GroundTracer::GroundTracer(const TerrainPixels& pixels, const ax::Vec2& origin,
                           const ax::Size& size)
    : pixels_(pixels),
      origin_(origin),
      width_(size.width),
      height_(size.height),
      roundedWidth_(static_cast<int>(std::lround(size.width))) {
    // Each side is clamped on its own, so a negative size gives an empty table instead of a huge
    // allocation.
    long cells = std::max(0L, std::lround(size.width)) * std::max(0L, std::lround(size.height));
    visited_.assign(static_cast<size_t>(cells), 0);
}

bool GroundTracer::isPixelClear(const ax::Vec2& p) const {
    float x = p.x + origin_.x;
    // Flips y into picture rows: in a picture 100 high, height 0 of a tile at origin 0 reads row
    // 99.
    float y = static_cast<float>(pixels_.height - 1) - (p.y + origin_.y);
    return pixels_.isClear(x, y);
}

int GroundTracer::getIndexForPointInGround(const ax::Vec2& p) const {
    return static_cast<int>(std::lround(p.y)) * roundedWidth_ + static_cast<int>(std::lround(p.x));
}

bool GroundTracer::isVisited(int index) const {
    if (index >= 0 && static_cast<size_t>(index) < visited_.size()) {
        return visited_[static_cast<size_t>(index)] != 0;
    }
    return visitedOutside_.count(index) != 0;
}

void GroundTracer::markVisited(int index) {
    if (index >= 0 && static_cast<size_t>(index) < visited_.size()) {
        visited_[static_cast<size_t>(index)] = 1;
    } else {
        visitedOutside_.insert(index);
    }
}

bool GroundTracer::isInsideTile(const ax::Vec2& p) const {
    return p.x >= 0 && p.y >= 0 && p.x < width_ && p.y < height_;
}

std::vector<GroundTracer::Chain> GroundTracer::findChains() {
    std::fill(visited_.begin(), visited_.end(), 0);
    visitedOutside_.clear();
    std::vector<Chain> chains;
    int w = roundedWidth_;
    int h = static_cast<int>(std::lround(height_));
    // Counters are one above the sampled coordinate and are clamped to the last one: a height of
    // 30 samples rows 0, 12, 24 and 29. The break below ends the loop, as the clamped counter
    // would stay at `h` forever.
    for (int a = 1;; a = std::min(a + kSampleStep, h)) {
        bool previousClear = false;
        for (int c = 1;; c = std::min(c + kSampleStep, w)) {
            ax::Vec2 sample(static_cast<float>(c - 1), static_cast<float>(a - 1));
            bool clear = isPixelClear(sample);
            // The first column has no sample to its left, so solid ground there starts a trace by
            // itself.
            if (c == 1) {
                if (!clear) {
                    GamePoint start;
                    start.init(sample, GamePhysicsDirection::West);
                    traceFrom(start, chains);
                }
            } else if (clear != previousClear) {
                GamePoint start;
                // Goes back a full step even after a clamped one: at width 30 the last search runs
                // from 17 to 29, although the previous sample was 24.
                ax::Vec2 from(sample.x - kSampleStep, sample.y);
                if (solidPointBetweenPixelPoints(from, sample, start)) {
                    traceFrom(start, chains);
                }
            }
            previousClear = clear;
            if (c >= w) {
                break;
            }
        }
        if (a >= h) {
            break;
        }
    }
    return chains;
}

void GroundTracer::traceFrom(const GamePoint& start, std::vector<Chain>& chains) {
    // Walks mark only the points they land on, so one outline can still be traced twice from a
    // start between those points.
    if (isVisited(getIndexForPointInGround(start.getPoint()))) {
        return;
    }
    Chain chain = createSurfaceForEdgePoint(start);
    if (chain.size() >= kMinChainPoints) {
        chains.push_back(std::move(chain));
    }
}

bool GroundTracer::solidPointBetweenPixelPoints(const ax::Vec2& from, const ax::Vec2& to,
                                                GamePoint& result) const {
    bool targetClear = isPixelClear(to);
    for (ax::Vec2 current = from; current.x < to.x; current.x += 1) {
        ax::Vec2 next(current.x + 1, current.y);
        if (isPixelClear(next) != targetClear) {
            continue;
        }
        // Either way the start direction faces the clear side. With solid ground up to x 15 and
        // clear from 16, the result is 15 facing east.
        if (targetClear) {
            result.init(current, GamePhysicsDirection::East);
        } else {
            result.init(next, GamePhysicsDirection::West);
        }
        return true;
    }
    return false;
}

GroundTracer::Chain GroundTracer::createSurfaceForEdgePoint(const GamePoint& start) {
    Chain chain{start.getPoint()};
    GamePoint current;
    current.init(start.getPoint(), start.getDirection());
    long startX = std::lround(start.getPoint().x);
    long startY = std::lround(start.getPoint().y);
    // The walk must end, because each accepted step marks a new index and the tile has a limited
    // number of them.
    for (;;) {
        bool accepted = false;
        for (int attempt = 0; attempt < kMaxNeighborAttempts && !accepted; ++attempt) {
            ax::Vec2 candidate = current.nextNeighbor();
            // The tile's border counts as clear, so the outline of ground that runs past it
            // follows the border.
            if (!isInsideTile(candidate) || isPixelClear(candidate)) {
                continue;
            }
            int index = getIndexForPointInGround(candidate);
            if (isVisited(index)) {
                return chain;
            }
            markVisited(index);
            chain.push_back(candidate);
            // The next search starts just past the direction the walk came from.
            current.init(candidate, current.getrelativeDirection());
            accepted = true;
        }
        if (!accepted) {
            return chain;
        }
        // A first step moves 4 pixels along at least one axis, beyond the closing distance of 3,
        // so a chain cannot close at once.
        const ax::Vec2& last = chain.back();
        if (std::labs(std::lround(last.x) - startX) <= kClosingDistance &&
            std::labs(std::lround(last.y) - startY) <= kClosingDistance) {
            return chain;
        }
    }
}

std::vector<GroundTracer::Chain> GroundTracer::checkRemoveNearPoints(
    const std::vector<Chain>& chains) {
    std::vector<Chain> cleaned;
    for (const Chain& chain : chains) {
        if (chain.empty()) {
            continue;
        }
        // The first point is kept without comparing it with earlier chains.
        Chain copy{chain.front()};
        for (size_t i = 1; i < chain.size(); ++i) {
            const ax::Vec2& p = chain[i];
            bool meetsEarlier = std::any_of(cleaned.begin(), cleaned.end(), [&](const Chain& c) {
                return nearAny(p, c, kNearPointDistance);
            });
            // Input order matters: the earlier chain stays whole and this one loses the rest of
            // its points, even those farther away.
            if (meetsEarlier) {
                break;
            }
            // After (10, 10) is kept, (12, 10) is dropped and (14, 10) stays.
            if (!nearAny(p, copy, kNearPointDistance)) {
                copy.push_back(p);
            }
        }
        if (copy.size() >= 2) {
            cleaned.push_back(std::move(copy));
        }
    }
    return cleaned;
}
