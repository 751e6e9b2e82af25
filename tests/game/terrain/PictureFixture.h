/*
 * Gives the terrain tests pixels in memory. The shape methods go through paintIf, which asks a
 * predicate about each pixel and leaves the writing to paint. view() passes a pointer into rgba,
 * so the fixture should outlive its use.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/terrain/TerrainPixels.h"

// A small RGBA picture drawn by a test: clear everywhere until shapes are painted in. Coordinates
// are picture pixels (x right, y down).
struct PictureFixture {
    int width;
    int height;
    std::vector<uint8_t> rgba;

    PictureFixture(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w * h * 4), 0) {}

    // Pixels outside the picture are skipped, so shapes may hang over the edge. Repainting
    // replaces the old alpha without blending.
    void paint(int x, int y, uint8_t alpha = 255) {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return;
        }
        uint8_t* p = &rgba[static_cast<size_t>((y * width + x) * 4)];
        p[0] = 90;
        p[1] = 60;
        p[2] = 30;
        p[3] = alpha;
    }
    void paintIf(const std::function<bool(int, int)>& inside, uint8_t alpha = 255) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (inside(x, y)) {
                    paint(x, y, alpha);
                }
            }
        }
    }
    void disc(float cx, float cy, float r, uint8_t alpha = 255) {
        paintIf([&](int x, int y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r; },
                alpha);
    }
    // The upper bounds are exclusive: box(20, 20, 60, 60) fills columns and rows 20 to 59.
    void box(int x0, int y0, int x1, int y1, uint8_t alpha = 255) {
        paintIf([&](int x, int y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, alpha);
    }
    // Does no clipping, unlike paint, so x and y must lie inside the picture.
    uint8_t alphaAt(int x, int y) const {
        return rgba[static_cast<size_t>((y * width + x) * 4 + 3)];
    }
    int opaqueCount() const {
        int n = 0;
        for (size_t i = 3; i < rgba.size(); i += 4) {
            n += rgba[i] == 255 ? 1 : 0;
        }
        return n;
    }
    TerrainPixels view() { return TerrainPixels{rgba.data(), width, height}; }
};
