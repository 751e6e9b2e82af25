#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Rect.h"
#include "renderer/FillMeter.h"
#include "renderer/RenderTypes.h"

namespace ax {

class Image;
class ShaderProgram;
class Texture2D;

// Where one frame goes: the framebuffer in pixels, the letter-boxed viewport inside it (pixels,
// origin bottom-left) and the design area that is projected into that viewport.
struct FrameViewport {
    Size frame{1920, 1080};
    Rect viewport{0, 0, 1920, 1080};
    Size design{1920, 1080};
};

// Draws frames with GLES 2 into the current GL context. Nodes hand it triangles in world
// coordinates (design points) during visit; consecutive triangles that share texture, blend mode
// and shader are merged into one draw call, so draw order is exactly visit order. The Director
// holds at most one and hands it the viewport of every frame; without one (headless logic tests)
// nothing is visited or drawn.
class Renderer {
public:
    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders and makes the buffers. Needs a current GL context.
    bool init(std::string& error);

    // A frame: beginFrame clears and projects the design area into the viewport; the scene is
    // visited in between; endFrame flushes.
    void beginFrame(const FrameViewport& viewport);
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

    // Fill of the last finished frame: framebuffer pixels covered by its triangles (each
    // overlap counted), and that over the pixels of the design area. Counted only while metering
    // is on, as it costs CPU time per triangle.
    void setFillMetering(bool on) { fillMetering_ = on; }
    bool isFillMetering() const { return fillMetering_; }
    double getFilledPixels() const { return lastFilled_; }
    double getFillScreens() const;
    // Stencil pixels cleared by clips in the last finished frame (metered like fill).
    double getStencilClearedPixels() const { return lastStencilCleared_; }

    // Draws into `target` instead of the screen, between frames: world points are the texture's
    // pixels, placed as a sprite showing the whole texture at scale 1 from the origin shows them
    // (x right, y up, the image's top row at the top), and only `region` (world points) changes.
    // The texture's alpha is kept as it was, so what is drawn tints its pixels without making
    // any more or less opaque. What is drawn is also kept in the texture's own copy of its
    // pixels. False, with nothing drawn, when the GL cannot draw into such a texture.
    bool drawIntoTexture(Texture2D* target, const Rect& region, const std::function<void()>& draw);

    // Scissor rectangles in world points; each push narrows the current one and drawing outside
    // it is dropped, clears included. Pending triangles are drawn first under the old one.
    void pushScissor(const Rect& worldRect);
    void popScissor();
    bool isScissored() const { return !scissors_.empty(); }

    // Runs `draw` without drawing anything and answers the world-point bounds of what it would
    // have drawn (a zero rect when nothing). GL commands and clips inside are skipped too.
    Rect measureBounds(const std::function<void()>& draw);
    bool isMeasuring() const { return measuring_ > 0; }

    // Nesting depth of stencil clips; each level owns one stencil bit.
    int getClipDepth() const { return clipDepth_; }
    void setClipDepth(int depth) { clipDepth_ = depth; }
    // A clip at the current depth: clearClipStencil resets its bit inside the scissor (it may be
    // called for several scissors); beginClipStencil makes the draws that follow write the bit,
    // without touching colour, only where the enclosing clips pass; beginClipContent makes the
    // draws that follow show only where this and the enclosing clips pass (inverted: where this
    // one's stencil was not drawn) and enters the next depth; endClip leaves it again.
    void clearClipStencil(bool inverted);
    void beginClipStencil(bool inverted);
    void beginClipContent();
    void endClip();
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
    Rect toPixels(const Rect& worldRect) const;
    void applyScissor();
    const Rect& currentClipPixels() const {
        return scissors_.empty() ? viewportPixels_ : scissors_.back();
    }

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
    std::vector<Rect> scissors_;  // framebuffer pixels, each inside the one before
    Rect viewportPixels_;
    FrameViewport frame_;
    // While drawing into a texture: its height (world y is flipped into its rows), else 0.
    float flipHeight_ = 0;
    bool writeAlpha_ = true;
    unsigned int targetFbo_ = 0, targetStencil_ = 0;
    int targetStencilW_ = 0, targetStencilH_ = 0;
    int measuring_ = 0;
    bool measured_ = false;
    Vec2 measureMin_, measureMax_;
    bool fillMetering_ = false;
    FillMeter fill_;
    double lastFilled_ = 0;
    double stencilCleared_ = 0, lastStencilCleared_ = 0;
    bool alphaTestOverride_ = false;
    float alphaTestThreshold_ = 0;
};

}  // namespace ax
