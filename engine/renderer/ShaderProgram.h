#pragma once

#include <string>

namespace ax {

// A linked GLES 2 program with the attribute layout the batcher feeds: a_position (vec2),
// a_color (normalised bytes), a_texCoord (vec2); uniforms u_projection (scale.xy, offset.zw),
// u_texture and, when the source declares it, u_alphaThreshold.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void use() const;
    int projectionLocation() const { return projection_; }
    int alphaThresholdLocation() const { return alphaThreshold_; }

    static constexpr unsigned int POSITION = 0, COLOR = 1, TEXCOORD = 2;

    static const char* const VERTEX_SOURCE;
    static const char* const TEXTURE_COLOR_SOURCE;
    static const char* const ALPHA_TEST_SOURCE;
    static const char* const GRAYSCALE_SOURCE;

private:
    unsigned int program_ = 0;
    int projection_ = -1;
    int alphaThreshold_ = -1;
};

}  // namespace ax
