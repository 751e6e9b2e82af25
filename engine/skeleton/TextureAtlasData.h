#pragma once

#include <string>
#include <unordered_map>

#include "base/Rect.h"

namespace ax {

// One region of the atlas image. Rects here are in image pixels with y down.
struct SubTextureData {
    std::string name;
    Rect region;  // x, y, width, height as stored (width/height swapped when rotated)
    bool rotated = false;
    bool trimmed = false;
    Rect frame;  // frameX, frameY (<= 0), frameWidth, frameHeight; used when trimmed

    // The untrimmed size the image is laid out with.
    Size frameSize() const;
    // Size of the drawn pixels, unrotated.
    Size regionSize() const;
};

struct TextureAtlasData {
    std::string name;
    std::string imagePath;        // as written in the file (relative to it)
    std::string imageFullPath;    // resolved by the factory ("" when unknown)
    float width = 0, height = 0;  // 0: take the image's size
    float scale = 1;              // drawn size = pixel size / scale
    std::unordered_map<std::string, SubTextureData> textures;

    const SubTextureData* find(const std::string& name) const {
        auto it = textures.find(name);
        return it == textures.end() ? nullptr : &it->second;
    }
};

}  // namespace ax
