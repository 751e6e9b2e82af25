#pragma once

#include <array>
#include <string>

// The battlefield picture families, by a level file's map type (1 first). Each family is three
// pictures: "ingame/map_<key>_d_001.jpg" (backdrop), "_u_001.png" (destructible ground) and
// "_t_001.png" (floating platform). The game reads them; the resource generator paints one set
// per key. One list, so the two cannot drift apart.
inline constexpr std::array<const char*, 6> kMapTerrainKeys = {"slc", "jyt", "hcc",
                                                               "hys", "lsd", "zjd"};

struct MapTerrains {
    static bool has(int mapType) {
        return mapType >= 1 && mapType <= static_cast<int>(kMapTerrainKeys.size());
    }
    // Empty for a map type without pictures of its own.
    static std::string picture(int mapType, const char* kind, const char* extension) {
        if (!has(mapType)) {
            return "";
        }
        return std::string("ingame/map_") + kMapTerrainKeys[static_cast<size_t>(mapType - 1)] +
               "_" + kind + "_001." + extension;
    }
    static std::string ground(int mapType) { return picture(mapType, "u", "png"); }
    static std::string platform(int mapType) { return picture(mapType, "t", "png"); }
    static std::string backdrop(int mapType) { return picture(mapType, "d", "jpg"); }
};
