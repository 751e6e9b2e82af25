#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Rect.h"
#include "renderer/RenderTypes.h"

namespace ax {

class Image;
class Scene;
class ShaderProgram;
class Texture2D;

// Draws frames with GLES 2 into the current GL context. Nodes hand it triangles in world
// coordinates (design points) during visit; consecutive triangles that share texture, blend mode
// and shader are merged into one draw call, so draw order is exactly visit order. The Director
// holds at most one; without one (headless logic tests) nothing is visited or drawn.
class Renderer {
public:
    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders and makes the buffers. Needs a current GL context.
    bool init(std::string& error);

    // One frame: clear, project the design area into Director::getViewport(), visit, flush.
    virtual void renderScene(Scene* scene);
    void beginFrame();
    void endFrame();

    // Vertices in world points; indices into `vertices`.
    void drawTriangles(const DrawState& state, const Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount);
    // A quad given as bottom-left, bottom-right, top-left, top-right.
    void drawQuad(const DrawState& state, const std::array<Vertex, 4>& quad);
    // Runs `command` at this point of the draw order (pending triangles are drawn first); for GL
    // state changes such as stencil setup. The batcher restores its own state afterwards.
    void addCustomCommand(const std::function<void()>& command);
    void flush();

    // Draw calls of the last finished frame, and so far in the current one.
    unsigned int getDrawCalls() const { return lastDrawCalls_; }
    unsigned int getCurrentDrawCalls() const { return drawCalls_; }
    size_t getDrawnVertices() const { return lastVertices_; }

    void setClearColor(const Color4F& color) { clearColor_ = color; }
    const Color4F& getClearColor() const { return clearColor_; }

    // The whole framebuffer as an opaque image, top row first. Autoreleased.
    Image* captureFramebuffer();
    bool saveFramebuffer(const std::string& path);

    // A 2x2 white texture: untextured shapes draw with it and so batch like sprites.
    Texture2D* getWhiteTexture() const { return white_; }

    // Nesting depth of stencil clips; each level owns one stencil bit.
    int getClipDepth() const { return clipDepth_; }
    void setClipDepth(int depth) { clipDepth_ = depth; }
    // While on, every draw discards fragments whose alpha is not above `threshold`: how a
    // clipping stencil drawn from ordinary nodes gets its shape from their pixels.
    void setAlphaTestOverride(bool on, float threshold = 0) {
        alphaTestOverride_ = on;
        alphaTestThreshold_ = threshold;
    }

private:
    void applyState(const DrawState& state);
    void bindBuffers();
    ShaderProgram* programFor(ShaderKind kind) const;

    std::unique_ptr<ShaderProgram> programs_[3];
    unsigned int vbo_ = 0, ibo_ = 0;
    Texture2D* white_ = nullptr;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    DrawState current_;
    bool hasPending_ = false;
    bool glStateDirty_ = true;
    float projection_[4] = {1, 1, 0, 0};
    unsigned int drawCalls_ = 0, lastDrawCalls_ = 0;
    size_t vertexCount_ = 0, lastVertices_ = 0;
    Color4F clearColor_ = Color4F::BLACK;
    int clipDepth_ = 0;
    bool alphaTestOverride_ = false;
    float alphaTestThreshold_ = 0;
};

}  // namespace ax
