#pragma once

#include <memory>
#include <string>

#include "SkeletonFile.h"

namespace assetgen {

class ResourceWriter;
class SheetPacker;
class Canvas;

// The figures' skeletons: the six roles and the weapon armature in "juese", the wolf in "enemy1".
class FigurePainter {
public:
    explicit FigurePainter(ResourceWriter& out) : out_(out) {}
    void writeAll();

    static constexpr int kFrameRate = 24;
    // Length of the aim animation: one second, so posing it by progress or by time agrees.
    static constexpr int kAimFrames = kFrameRate;

private:
    ArmatureSpec role(int figure) const;
    ArmatureSpec weaponArmature() const;
    ArmatureSpec wolf() const;
    void roleParts(SheetPacker& sheet, int figure) const;
    void wolfParts(SheetPacker& sheet) const;

    ResourceWriter& out_;
};

}  // namespace assetgen
