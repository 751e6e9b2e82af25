#pragma once

#include <memory>
#include <string>

#include "Canvas.h"

namespace assetgen {

// The ten weapons as held pictures (pointing along +x, grip near the left edge) and their
// projectiles (arrows and bolts along +x, bells and boxes round).
class WeaponArt {
public:
    static constexpr int kWeapons = 10;
    static constexpr int kHeldW = 100, kHeldH = 64, kGripX = 18;
    static const char* key(int weapon);  // "tielingdang" ...
    // scale > 1 draws the same picture larger: kHeldW * scale by kHeldH * scale pixels.
    static std::unique_ptr<Canvas> held(int weapon, double scale = 1.0);
    static std::unique_ptr<Canvas> ammo(int weapon);  // 0..8, and 10 for the wolf's projectile
    static Rgb tint(int weapon);
    static void bell(Canvas& c, double cx, double cy, double s, Rgb col);
    static void arrow(Canvas& c, double x0, double x1, double cy, double thick, Rgb shaft, Rgb head,
                      Rgb fletch, int headStyle);
};

}  // namespace assetgen
