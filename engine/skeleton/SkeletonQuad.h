#pragma once

#include "base/Color.h"
#include "base/Vec2.h"

namespace ax {

struct TextureAtlasData;

// One image of an armature ready to draw: corners (top-left, top-right, bottom-left,
// bottom-right of the image) in the target space, texture coordinates in the atlas image
// (0..1, v down) and the tint.
struct SkeletonQuad {
    Vec2 position[4];
    Vec2 uv[4];
    Color4F color;
    const TextureAtlasData* atlas = nullptr;
};

}  // namespace ax
