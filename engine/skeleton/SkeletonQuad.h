#pragma once

#include "base/Color.h"
#include "base/Vec2.h"

namespace ax {

struct TextureAtlasData;

// One image of an armature ready to draw: corners (top-left, top-right, bottom-left,
// bottom-right of the image) in the target space, texture coordinates in the atlas image
// (0..1, v down; in pixels when the atlas file gives no size) and the tint.
struct SkeletonQuad {
    Vec2 position[4];
    Vec2 uv[4];
    Color4F color;
    const TextureAtlasData* atlas = nullptr;
    bool additive = false;  // the slot's blend mode is "add"
};

}  // namespace ax
