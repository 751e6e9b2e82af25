/*
 * Compiles and links GLSL ES programs and holds the sources the renderer uses. All fragment
 * sources pair with the one vertex source, which projects positions and premultiplies the vertex
 * colour, so they work on premultiplied values throughout. build must succeed before use, and it
 * looks up the uniform locations once for the caller to set after use.
 */
#include "renderer/ShaderProgram.h"

#include <GLES2/gl2.h>

#include <vector>

namespace ax {

// A colour of (1, 0.5, 0) with alpha 0.5 leaves here as (0.5, 0.25, 0, 0.5).
const char* const ShaderProgram::VERTEX_SOURCE = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform vec4 u_projection;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    v_texCoord = a_texCoord;
}
)";

const char* const ShaderProgram::TEXTURE_COLOR_SOURCE = R"(
precision mediump float;
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// A discarded fragment writes no stencil either, which is what shapes a clip even while colour
// writes are off. With threshold 0 only fully transparent fragments go.
const char* const ShaderProgram::ALPHA_TEST_SOURCE = R"(
precision mediump float;
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord) * v_color;
    if (c.a <= u_alphaThreshold) {
        discard;
    }
    gl_FragColor = c;
}
)";

// The weights add up to 1, so white stays white and the grey never exceeds alpha, keeping the
// output validly premultiplied.
const char* const ShaderProgram::GRAYSCALE_SOURCE = R"(
precision mediump float;
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord) * v_color;
    float l = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(l, l, l, c.a);
}
)";

namespace {

// Answers 0 on failure, with the compiler's log in error. The extra zeroed byte keeps the text
// terminated even when the log is empty.
GLuint compile(GLenum type, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len) + 1);
        glGetShaderInfoLog(shader, len, nullptr, log.data());
        error = std::string("shader compile: ") + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) {
        glDeleteProgram(program_);
    }
}

bool ShaderProgram::build(const char* vertexSource, const char* fragmentSource,
                          std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
    if (!fs) {
        if (vs) {
            glDeleteShader(vs);
        }
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Attribute locations take effect at link time, so they are bound before it. Fixed locations
    // let the renderer set up its attributes without asking each program.
    glBindAttribLocation(program_, POSITION, "a_position");
    glBindAttribLocation(program_, COLOR, "a_color");
    glBindAttribLocation(program_, TEXCOORD, "a_texCoord");
    glLinkProgram(program_);
    // Only marks them for deletion while attached; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "shader link failed";
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    // glUniform1i writes to the program in use. Sampler unit 0 matches the unit Texture2D::bind
    // activates.
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
    projection_ = glGetUniformLocation(program_, "u_projection");
    // Stays -1 for sources without this uniform.
    alphaThreshold_ = glGetUniformLocation(program_, "u_alphaThreshold");
    return true;
}

void ShaderProgram::use() const {
    glUseProgram(program_);
}

}  // namespace ax
