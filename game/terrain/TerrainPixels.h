#pragma once

#include <cstdint>

#include "base/Color.h"

// A non-owning view of an RGBA8 picture, row 0 at the top. The ground is its fully opaque pixels;
// everything outside the picture is clear. Points are picture coordinates (x right, y down) whose
// integer parts select the pixel.
struct TerrainPixels {
    uint8_t* data = nullptr;
    int width = 0;
    int height = 0;

    bool contains(float x, float y) const {
        return x >= 0 && y >= 0 && x < static_cast<float>(width) && y < static_cast<float>(height);
    }
    const uint8_t* pixelAt(float x, float y) const {
        return data + (static_cast<long>(static_cast<int>(y)) * width + static_cast<int>(x)) * 4;
    }
    // Only alpha 255 is ground: antialiased rims (alpha 254 and below) stay clear.
    bool isClear(float x, float y) const { return !contains(x, y) || pixelAt(x, y)[3] != 255; }
    ax::Color4B colorAt(float x, float y) const {
        if (!contains(x, y)) {
            return {0, 0, 0, 0};
        }
        const uint8_t* p = pixelAt(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    void setColor(const ax::Color4B& color, float x, float y) {
        if (!contains(x, y)) {
            return;
        }
        uint8_t* p = const_cast<uint8_t*>(pixelAt(x, y));
        p[0] = color.r;
        p[1] = color.g;
        p[2] = color.b;
        p[3] = color.a;
    }
};
