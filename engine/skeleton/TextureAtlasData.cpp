/*
 * Works out upright sizes: a rotated 20x50 region measures 50x20, unless a trimmed frame overrides
 * it.
 */
#include "skeleton/TextureAtlasData.h"

namespace ax {

Size SubTextureData::regionSize() const {
    return rotated ? Size(region.size.height, region.size.width) : region.size;
}

Size SubTextureData::frameSize() const {
    return trimmed ? frame.size : regionSize();
}

}  // namespace ax
