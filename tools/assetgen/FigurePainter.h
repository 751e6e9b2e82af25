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
    // Length of the weapon raise, about 0.2 s: a quick slingshot flick must aim and fire.
    static constexpr int kRaiseFrames = 5;
    // The figures are laid out in small design units and drawn this many times larger. One
    // armature serves every screen: 0.2 under a zoomed battle map (~75 map px, ~110 px on screen
    // at the usual zoom), 1.0 on the loading screens, where five of them and their names share
    // one screen (~370 px), and 1.4 on the result, hub and role pages (~520 px beside a panel).
    // The weapon pictures follow, as they sit in the role's hand.
    static constexpr double kRoleArtScale = 2.2;
    // The wolf is shown at 0.6, three times a role's battle scale; this makes it about as tall
    // as a role beside it.
    static constexpr double kWolfArtScale = 0.95;

private:
    ArmatureDef role(int figure) const;
    ArmatureDef weaponArmature() const;
    ArmatureDef wolf() const;
    void roleParts(SheetPacker& sheet, int figure) const;
    void wolfParts(SheetPacker& sheet) const;

    ResourceWriter& out_;
};

}  // namespace assetgen
