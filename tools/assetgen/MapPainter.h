#pragma once

#include <string>
#include <vector>

#include "Canvas.h"
#include "GroundMask.h"
#include "game/data/MapTerrains.h"

namespace assetgen {

class ResourceWriter;

// The battlefield families: backdrop, destructible terrain and floating platform each.
class MapPainter {
public:
    static constexpr int kFamilies = static_cast<int>(kMapTerrainKeys.size());
    static const char* familyKey(int family);  // the key of map type family + 1

    explicit MapPainter(ResourceWriter& out) : out_(out) {}
    // Writes the three pictures of one family and returns the terrain's solid pixels.
    GroundMask paintFamily(int family);

private:
    struct Profile {
        std::vector<std::pair<double, double>> points;  // x, height above the bottom edge
        std::vector<std::pair<double, double>> chasms;  // x ranges with no ground at all
        struct Ledge {
            double x0, x1, top, thickness;
        };
        std::vector<Ledge> ledges;
    };
    static Profile profile(int family);
    static double heightAt(const Profile& p, double x);

    void backdrop(int family, Canvas& ground);
    static void groundSkirt(Canvas& c, int family, Canvas& ground);
    // Paints the terrain into `c` (kTerrainW x kTerrainH), writes it and answers its solid pixels.
    GroundMask terrain(int family, Canvas& c);
    void platform(int family);

    ResourceWriter& out_;
};

}  // namespace assetgen
