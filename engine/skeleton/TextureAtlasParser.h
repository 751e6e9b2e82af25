#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "skeleton/TextureAtlasData.h"

namespace ax {

// Reads a *_tex.json atlas. Null and a one-line reason when the text is not an atlas.
class TextureAtlasParser {
public:
    static std::shared_ptr<TextureAtlasData> parse(const char* data, size_t size,
                                                   std::string* error);
};

}  // namespace ax
