#pragma once

#include <array>
#include <string>
#include <vector>

#include "GroundMask.h"
#include "MapPainter.h"

namespace assetgen {

class ResourceWriter;

// The story campaign and the free-for-all maps. Positions are chosen as x spots and dropped onto
// the generated terrain, so every figure starts just above real ground whatever the hills look
// like.
class LevelDesigner {
public:
    LevelDesigner(ResourceWriter& out, std::array<GroundMask, MapPainter::kFamilies> masks)
        : out_(out), masks_(std::move(masks)) {}
    void writeAll();

    static constexpr int kStoryLevels = 20;
    static constexpr int kFreeMaps = 8;
    static constexpr int kFamilies = MapPainter::kFamilies;

private:
    struct Point {
        int x, y;
    };
    Point standAt(int family, int x) const;
    std::string storyLevel(int n) const;
    std::string freeMap(int n) const;

    ResourceWriter& out_;
    std::array<GroundMask, MapPainter::kFamilies> masks_;
};

}  // namespace assetgen
