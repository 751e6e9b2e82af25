#pragma once

namespace ax {

// A slot colour: each channel becomes c * multiplier + offset (multipliers 0..1 here, offsets in
// 0..255 units as the file writes them).
struct ColorTransform {
    float alphaMultiplier = 1, redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1;
    float alphaOffset = 0, redOffset = 0, greenOffset = 0, blueOffset = 0;

    static ColorTransform lerp(const ColorTransform& from, const ColorTransform& to, float t) {
        auto mix = [t](float a, float b) { return a + (b - a) * t; };
        return {mix(from.alphaMultiplier, to.alphaMultiplier),
                mix(from.redMultiplier, to.redMultiplier),
                mix(from.greenMultiplier, to.greenMultiplier),
                mix(from.blueMultiplier, to.blueMultiplier),
                mix(from.alphaOffset, to.alphaOffset),
                mix(from.redOffset, to.redOffset),
                mix(from.greenOffset, to.greenOffset),
                mix(from.blueOffset, to.blueOffset)};
    }
    bool operator==(const ColorTransform&) const = default;
};

}  // namespace ax
