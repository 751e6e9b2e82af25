#pragma once

#include <vector>

namespace assetgen {

// Which pixels of a terrain picture are solid (alpha 255). Row 0 is the top of the picture; the
// level designer asks in map coordinates (y up from the bottom edge).
struct GroundMask {
    int width = 0, height = 0;
    std::vector<unsigned char> solid;

    bool at(int x, int yUp) const {
        int row = height - 1 - yUp;
        if (x < 0 || x >= width || row < 0 || row >= height) {
            return false;
        }
        return solid[static_cast<size_t>(row) * width + x] != 0;
    }
    // Height of the highest solid pixel of the column plus one, or -1 when the column is air.
    int surface(int x) const {
        for (int yUp = height - 1; yUp >= 0; --yUp) {
            if (at(x, yUp)) {
                return yUp + 1;
            }
        }
        return -1;
    }
};

}  // namespace assetgen
