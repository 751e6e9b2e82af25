#pragma once

#include <string>

// One picture of every story level and free-for-all map as the battle lays it out: the ground
// picture, its platforms, the player's born point (green), the enemies (red: at the start,
// orange: later waves) and the free-for-all born points (blue), each tile labelled.
class TerrainSheet {
public:
    // `resDir` holds the generated resources; false when a picture cannot be read or written.
    static bool write(const std::string& resDir, const std::string& file);
};
