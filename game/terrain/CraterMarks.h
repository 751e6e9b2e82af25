#pragma once

#include "base/Vec2.h"
#include "base/Vector.h"

class GameMap;

// The marks explosions leave on the ground, drawn into the maps' own textures when the crater is
// cut: however many there are, the battle draws its maps and nothing more. A mark tints only
// ground (pixels whose alpha is above kGroundAlpha, as a stencil of the maps would pass) and
// only while that ground stands: a later crater clears the pixels it erases, marks and all
// (GameMap::attacked). Without a renderer (headless runs) marks are counted, not drawn.
class CraterMarks {
public:
    static constexpr float kGroundAlpha = 0.8f;
    // The mark's picture, scaled so that its width less kMarkMargin spans the crater.
    static constexpr const char* kMarkFrame = "map_slc_t_001.png";
    static constexpr float kMarkMargin = 40;

    // A mark of a crater of `radius` whose centre is `layerPoint` in the space of the layer that
    // holds `maps`; drawn into every one of them it touches.
    void add(const ax::Vector<GameMap*>& maps, const ax::Vec2& layerPoint, float radius);
    int getCount() const { return count_; }

private:
    // False when the mark could not be drawn into this map.
    static bool drawInto(GameMap* map, const ax::Vec2& layerPoint, float scale);

    int count_ = 0;
};
