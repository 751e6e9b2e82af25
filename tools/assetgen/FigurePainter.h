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
    // The figures are laid out in small design units and drawn this many times larger. A battle
    // shows a role at 0.2 under a zoomed map, where it should stand about as tall as the 96 px
    // emoticon shown above it (~100 map px); menus show it at 1.0 to 1.7, ~500 to 860 px, which
    // still fits a 1080-high screen. The weapon pictures follow, as they sit in the role's hand.
    static constexpr double kRoleArtScale = 3.0;
    // The wolf is shown at 0.6, three times a role's battle scale; this makes it about as tall
    // as a role beside it.
    static constexpr double kWolfArtScale = 1.3;

private:
    ArmatureDef role(int figure) const;
    ArmatureDef weaponArmature() const;
    ArmatureDef wolf() const;
    void roleParts(SheetPacker& sheet, int figure) const;
    void wolfParts(SheetPacker& sheet) const;

    ResourceWriter& out_;
};

}  // namespace assetgen
