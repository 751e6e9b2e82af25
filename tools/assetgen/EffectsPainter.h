#pragma once

#include "SkeletonFile.h"

namespace assetgen {

class ResourceWriter;
class SheetPacker;

// Skill and battle effects (victory, defeat, death puff, teleport, heal, shield, hints, rage,
// bamboo-copter), the big-move banner, its lightning and the turn marker.
class EffectsPainter {
public:
    explicit EffectsPainter(ResourceWriter& out) : out_(out) {}
    void writeAll();

private:
    void skillEffects();
    void banner();
    void lightning();
    void turnMarker();
    ResourceWriter& out_;
};

}  // namespace assetgen
