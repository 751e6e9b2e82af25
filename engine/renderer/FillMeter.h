#pragma once

#include <cstddef>
#include <cstdint>

#include "base/Rect.h"
#include "renderer/RenderTypes.h"

namespace ax {

// Counts the framebuffer pixels that triangles cover, clipped to the rectangle the rasteriser
// would keep (viewport and scissor), so a frame's fill cost can be read off without GPU counters.
// Overlapping triangles count once each: fill is what the GPU shades, not what ends on screen.
class FillMeter {
public:
    // Design points map to pixels as p * scale + offset.
    void setMapping(const Vec2& scale, const Vec2& offset);
    // The pixel rectangle fragments survive in.
    void setClip(const Rect& pixels) { clip_ = pixels; }
    void reset() { pixels_ = 0; }

    void addTriangles(const Vertex* vertices, const uint16_t* indices, size_t indexCount);
    void addRect(const Rect& pixels);
    double getPixels() const { return pixels_; }

    // Area of the triangle (in pixels) inside `clip`.
    static double clippedTriangleArea(const Vec2& a, const Vec2& b, const Vec2& c,
                                      const Rect& clip);

private:
    Vec2 scale_{1, 1};
    Vec2 offset_;
    Rect clip_;
    double pixels_ = 0;
};

}  // namespace ax
