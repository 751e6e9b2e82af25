#pragma once

#include <cstdint>

#include "base/Color.h"

namespace ax {

class Texture2D;

// One vertex as the batcher takes it: a world position in design points, a straight-alpha
// colour (the shader premultiplies it) and texture coordinates (v = 0 is the image's top row).
struct Vertex {
    float x = 0, y = 0;
    Color4B color;
    float u = 0, v = 0;
};

// Blend factors (GL enum values). Textures and vertex colours reach the blender premultiplied, so
// normal drawing is ONE, ONE_MINUS_SRC_ALPHA.
struct BlendFunc {
    unsigned int src = 1;       // GL_ONE
    unsigned int dst = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
    static const BlendFunc DISABLE;
};

inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{1, 0x0303};
inline constexpr BlendFunc BlendFunc::ADDITIVE{1, 1};
inline constexpr BlendFunc BlendFunc::DISABLE{1, 0};

enum class ShaderKind : uint8_t {
    // texture * premultiplied vertex colour
    TEXTURE_COLOR,
    // the same, discarding fragments whose alpha is not above the threshold (stencil shapes)
    ALPHA_TEST,
    // luminance of the texture, for disabled widgets
    GRAYSCALE,
};

// What a batch shares. Consecutive draws with equal states become one draw call.
struct DrawState {
    Texture2D* texture = nullptr;  // null draws with the white texture
    BlendFunc blend;
    ShaderKind shader = ShaderKind::TEXTURE_COLOR;
    float alphaThreshold = 0;

    bool operator==(const DrawState& o) const {
        return texture == o.texture && blend == o.blend && shader == o.shader &&
               (shader != ShaderKind::ALPHA_TEST || alphaThreshold == o.alphaThreshold);
    }
    bool operator!=(const DrawState& o) const { return !(*this == o); }
};

}  // namespace ax
