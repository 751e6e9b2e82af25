#pragma once

#include <string>

#include "base/Vec2.h"
#include "skeleton/SkeletonTransform.h"

namespace ax {

enum class DisplayType { Empty, Image, Armature, Mesh, BoundingBox, Path };

// One entry of a slot's display list in a skin.
struct DisplayData {
    DisplayType type = DisplayType::Empty;
    std::string name;
    // Images: the texture name in the atlas. Armature displays: the child armature's name.
    std::string path;
    SkeletonTransform transform;  // relative to the slot's bone
    Vec2 pivot{0.5f, 0.5f};       // fraction of the frame size, (0,0) top-left
    // Armature displays: the animation the child plays ("" = its default).
    std::string childAnimation;

    // Images, and meshes without weights (drawn as their texture's quad).
    bool drawsTexture() const { return type == DisplayType::Image || type == DisplayType::Mesh; }
};

}  // namespace ax
