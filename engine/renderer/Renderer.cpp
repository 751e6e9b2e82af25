/*
 * Collects triangles into CPU-side vertex and index arrays and sends them to GL in one call when
 * the state changes, the batch is full or something needs the pixels drawn. Scissor, stencil clip,
 * custom command and texture target calls therefore flush before they touch GL, since waiting
 * triangles belong to the state they were submitted under. The pending batch, the scissor stack,
 * the clip depth and the viewport mapping are shared by nearly all methods. Run init once before
 * the first frame, then submit draws between beginFrame and endFrame. While a measure is running,
 * draws only widen a bounding box and clip calls return early.
 */
#include "renderer/Renderer.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstddef>
#include <cstring>

#include "renderer/Image.h"
#include "renderer/ShaderProgram.h"
#include "renderer/Texture2D.h"

namespace ax {

namespace {

// 16-bit indices: a batch holds at most this many vertices before it is drawn.
constexpr size_t MAX_BATCH_VERTICES = 65536;

}  // namespace

// Room for 2048 quads up front: 2048 * 4 vertices and 2048 * 6 indices. Clearing the vectors after
// a flush keeps their capacity, so ordinary batches do not allocate.
Renderer::Renderer() {
    vertices_.reserve(8192);
    indices_.reserve(12288);
}

// The GL context that made these objects has to be current here. Names are generated in pairs, so
// testing the first of each pair covers both, and an init that failed early leaves them at zero.
Renderer::~Renderer() {
    if (targetFbo_) {
        glDeleteFramebuffers(1, &targetFbo_);
        glDeleteRenderbuffers(1, &targetStencil_);
    }
    if (vbo_) {
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
    }
    if (white_) {
        white_->release();
    }
}

bool Renderer::init(std::string& error) {
    // The order has to match ShaderKind, because programFor uses the enum value as the index into
    // programs_.
    const char* fragments[] = {ShaderProgram::TEXTURE_COLOR_SOURCE,
                               ShaderProgram::ALPHA_TEST_SOURCE, ShaderProgram::GRAYSCALE_SOURCE};
    for (size_t i = 0; i < 3; ++i) {
        programs_[i] = std::make_unique<ShaderProgram>();
        if (!programs_[i]->build(ShaderProgram::VERTEX_SOURCE, fragments[i], error)) {
            return false;
        }
    }
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    const uint8_t whitePixels[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                     255, 255, 255, 255, 255, 255, 255, 255};
    white_ = new Texture2D();
    white_->initWithData(whitePixels, 2, 2, true);
    white_->setFilter(Texture2D::Filter::NEAREST);
    return true;
}

ShaderProgram* Renderer::programFor(ShaderKind kind) const {
    return programs_[static_cast<size_t>(kind)].get();
}

// Starts from known GL state whatever the previous frame left behind, and drops scissors and clip
// levels that were not closed.
void Renderer::beginFrame(const FrameViewport& viewport) {
    frame_ = viewport;
    Size frame = viewport.frame;
    Rect vp = viewport.viewport;
    Size design = viewport.design;
    drawCalls_ = 0;
    vertexCount_ = 0;
    clipDepth_ = 0;
    scissors_.clear();
    viewportPixels_ = vp;
    // Gives the fill meter the same mapping from design points to pixels as the projection: a 1920
    // wide design in a 960 wide viewport scales x by 0.5, then the viewport's origin is added.
    fill_.setMapping(Vec2(vp.size.width / design.width, vp.size.height / design.height), vp.origin);
    fill_.setClip(vp);
    fill_.reset();
    stencilCleared_ = 0;

    glViewport(0, 0, GLsizei(frame.width), GLsizei(frame.height));
    // glClear obeys the scissor and the write masks, so all of them are opened first. A clip
    // leaves the stencil mask at 0, and with that the stencil would not be cleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glStencilMask(0xff);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glViewport(GLint(vp.origin.x), GLint(vp.origin.y), GLsizei(vp.size.width),
               GLsizei(vp.size.height));
    if (!(clearColor_ == Color4F::BLACK)) {
        // Only the design area takes the scene's clear colour; the letterbox bars stay black.
        glEnable(GL_SCISSOR_TEST);
        glScissor(GLint(vp.origin.x), GLint(vp.origin.y), GLsizei(vp.size.width),
                  GLsizei(vp.size.height));
        glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    // Scale and offset that take design points to clip space: with a 1920 wide design, x = 0 gives
    // -1, 960 gives 0 and 1920 gives 1.
    projection_[0] = 2.0f / design.width;
    projection_[1] = 2.0f / design.height;
    projection_[2] = -1;
    projection_[3] = -1;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glStateDirty_ = true;
}

// The last batch is flushed before the counters are copied, so it is counted. The copies are what
// the getters report while the next frame counts from zero.
void Renderer::endFrame() {
    flush();
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    scissors_.clear();
    lastDrawCalls_ = drawCalls_;
    lastVertices_ = vertexCount_;
    lastFilled_ = fill_.getPixels();
    lastStencilCleared_ = stencilCleared_;
}

// A viewport of 960 x 540 has 518400 pixels, so 1036800 filled pixels answer 2. Before a viewport
// is known the area is zero and the answer is 0.
double Renderer::getFillScreens() const {
    double screen = double(viewportPixels_.size.width) * viewportPixels_.size.height;
    return screen > 0 ? lastFilled_ / screen : 0;
}

// Appends to the pending batch, flushing first if the new triangles cannot join it. The vertices
// are copied, but the texture is kept as a bare pointer that flush uses, so it has to stay alive
// until then. Empty input, or more vertices than 16-bit indices can address, is dropped.
void Renderer::drawTriangles(const DrawState& state, const Vertex* vertices, size_t vertexCount,
                             const uint16_t* indices, size_t indexCount) {
    if (vertexCount == 0 || indexCount == 0 || vertexCount > MAX_BATCH_VERTICES) {
        return;
    }
    // Measuring takes in all the vertices passed, whether an index uses them or not, and the first
    // one seen starts the box.
    if (measuring_) {
        for (size_t i = 0; i < vertexCount; ++i) {
            Vec2 p(vertices[i].x, vertices[i].y);
            measureMin_ =
                measured_ ? Vec2(std::min(measureMin_.x, p.x), std::min(measureMin_.y, p.y)) : p;
            measureMax_ =
                measured_ ? Vec2(std::max(measureMax_.x, p.x), std::max(measureMax_.y, p.y)) : p;
            measured_ = true;
        }
        return;
    }
    if (fillMetering_) {
        fill_.addTriangles(vertices, indices, indexCount);
    }
    // The state is settled before it is compared, so a null texture and the white texture land in
    // the same batch, as do draws that differ only in what the override replaces.
    DrawState s = state;
    if (!s.texture) {
        s.texture = white_;
    }
    if (alphaTestOverride_) {
        s.shader = ShaderKind::ALPHA_TEST;
        s.alphaThreshold = alphaTestThreshold_;
    }
    if (s.shader == ShaderKind::ALPHA_TEST && s.alphaThreshold >= 1) {
        s.shader = ShaderKind::TEXTURE_COLOR;  // a threshold of 1 keeps every covered pixel
    }
    if (hasPending_ && (s != current_ || vertices_.size() + vertexCount > MAX_BATCH_VERTICES)) {
        flush();
    }
    current_ = s;
    hasPending_ = true;
    // The check above leaves room for at least one more vertex, so the base is at most 65535 and
    // fits. Indices are shifted by it: with 4 vertices waiting, a quad's 0, 1, 2, 2, 1, 3 become
    // 4, 5, 6, 6, 5, 7.
    auto base = static_cast<uint16_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    for (size_t i = 0; i < indexCount; ++i) {
        indices_.push_back(static_cast<uint16_t>(base + indices[i]));
    }
}

void Renderer::drawQuad(const DrawState& state, const std::array<Vertex, 4>& quad) {
    // Two triangles sharing the edge between bottom-right (1) and top-left (2).
    static const uint16_t QUAD_INDICES[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(state, quad.data(), 4, QUAD_INDICES, 6);
}

// The command runs at once and is not stored, so it may refer to the caller's locals.
void Renderer::addCustomCommand(const std::function<void()>& command) {
    if (measuring_) {
        return;
    }
    flush();
    command();
    glStateDirty_ = true;
}

// Repeated for each flush because a custom command may have bound other buffers. The vertex buffer
// is bound first, since glVertexAttribPointer records whichever one is bound at that moment.
void Renderer::bindBuffers() {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(ShaderProgram::POSITION);
    glEnableVertexAttribArray(ShaderProgram::COLOR);
    glEnableVertexAttribArray(ShaderProgram::TEXCOORD);
    glVertexAttribPointer(ShaderProgram::POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    // Colour bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(ShaderProgram::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(ShaderProgram::TEXCOORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
}

// Uniforms go to the program in use, so use() comes first. A negative location means the program
// has no threshold uniform.
void Renderer::applyState(const DrawState& state) {
    ShaderProgram* program = programFor(state.shader);
    program->use();
    glUniform4fv(program->projectionLocation(), 1, projection_);
    if (program->alphaThresholdLocation() >= 0) {
        glUniform1f(program->alphaThresholdLocation(), state.alphaThreshold);
    }
    glBlendFunc(state.blend.src, state.blend.dst);
    state.texture->bind();
}

// Does nothing without a pending batch, so callers can flush freely before changing state. The
// null pointer given to glDrawElements is offset 0 in the bound index buffer.
void Renderer::flush() {
    if (!hasPending_) {
        return;
    }
    bindBuffers();
    applyState(current_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint16_t)),
                 indices_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    vertexCount_ += vertices_.size();
    vertices_.clear();
    indices_.clear();
    hasPending_ = false;
    glStateDirty_ = false;
}

// Draws inside the callback reach drawTriangles, which sees measuring_ and only grows the box. For
// example, if the outer measure has seen (0,0) to (10,10) and the inner one sees (5,5) to (20,8),
// the inner call answers a 15 x 3 rect at (5,5) and the outer box becomes (0,0) to (20,10).
Rect Renderer::measureBounds(const std::function<void()>& draw) {
    // Nested measures (a clip inside a clip) report to their own caller only, and the outer one
    // still sees everything the inner one would draw.
    bool outerMeasured = measured_;
    Vec2 outerMin = measureMin_, outerMax = measureMax_;
    measured_ = false;
    ++measuring_;
    draw();
    --measuring_;
    Rect bounds;
    if (measured_) {
        bounds =
            Rect(measureMin_, Size(measureMax_.x - measureMin_.x, measureMax_.y - measureMin_.y));
    }
    if (outerMeasured) {
        measureMin_ = measured_ ? Vec2(std::min(outerMin.x, measureMin_.x),
                                       std::min(outerMin.y, measureMin_.y))
                                : outerMin;
        measureMax_ = measured_ ? Vec2(std::max(outerMax.x, measureMax_.x),
                                       std::max(outerMax.y, measureMax_.y))
                                : outerMax;
        measured_ = true;
    }
    return bounds;
}

// Maps world points to framebuffer pixels and cuts the result to the current clip. At a scale of
// 0.5 with the viewport at 0, x from 3 to 9 becomes 1.5 to 4.5 and widens to 1 to 5. Without
// overlap the size is zero, never negative.
Rect Renderer::toPixels(const Rect& worldRect) const {
    const Rect& clip = currentClipPixels();
    Size design = frame_.design;
    float sx = viewportPixels_.size.width / design.width;
    float sy = viewportPixels_.size.height / design.height;
    // Outward to whole pixels: every pixel whose centre a triangle covers stays inside.
    float x0 = std::floor(worldRect.getMinX() * sx + viewportPixels_.origin.x);
    float y0 = std::floor(worldRect.getMinY() * sy + viewportPixels_.origin.y);
    float x1 = std::ceil(worldRect.getMaxX() * sx + viewportPixels_.origin.x);
    float y1 = std::ceil(worldRect.getMaxY() * sy + viewportPixels_.origin.y);
    // Flipping swaps the roles of the two edges: in a texture 100 high, y from 10 to 30 becomes
    // rows 70 to 90.
    if (flipHeight_ > 0) {
        float top = y1;
        y1 = flipHeight_ - y0;
        y0 = flipHeight_ - top;
    }
    x0 = std::max(x0, clip.getMinX());
    y0 = std::max(y0, clip.getMinY());
    x1 = std::min(x1, clip.getMaxX());
    y1 = std::min(y1, clip.getMaxY());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// Brings GL and the fill meter in line with the top of the stack, so metered fill leaves out what
// the scissor drops.
void Renderer::applyScissor() {
    if (scissors_.empty()) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        const Rect& r = scissors_.back();
        glEnable(GL_SCISSOR_TEST);
        glScissor(GLint(r.origin.x), GLint(r.origin.y), GLsizei(r.size.width),
                  GLsizei(r.size.height));
    }
    fill_.setClip(currentClipPixels());
}

void Renderer::pushScissor(const Rect& worldRect) {
    if (measuring_) {
        return;
    }
    flush();
    scissors_.push_back(toPixels(worldRect));
    applyScissor();
}

void Renderer::popScissor() {
    if (measuring_ || scissors_.empty()) {
        return;
    }
    flush();
    scissors_.pop_back();
    applyScissor();
}

// The mask limits the clear to this level's bit, leaving enclosing clips intact. An inverted clip
// starts with the bit set everywhere, and its shape then removes it.
void Renderer::clearClipStencil(bool inverted) {
    if (measuring_) {
        return;
    }
    flush();
    glStencilMask(1u << clipDepth_);
    glClearStencil(inverted ? 0xff : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    if (fillMetering_) {
        const Rect& clip = currentClipPixels();
        stencilCleared_ += double(clip.size.width) * clip.size.height;
    }
    glStateDirty_ = true;
}

// At depth 2, bit is 4 and outer is 3: a pixel passes if its two low bits are set, and only the
// bit worth 4 is written. At depth 0 outer is 0, so all pixels pass.
void Renderer::beginClipStencil(bool inverted) {
    if (measuring_) {
        return;
    }
    flush();
    const GLuint bit = 1u << clipDepth_;
    const GLuint outer = bit - 1;  // the bits of enclosing clips
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Mark the stencil's pixels (inside enclosing clips) by setting, or when inverted clearing,
    // this level's bit.
    glStencilFunc(GL_EQUAL, bit | outer, outer);
    glStencilOp(GL_KEEP, GL_KEEP, inverted ? GL_ZERO : GL_REPLACE);
    glStateDirty_ = true;
}

// Content shows where this level's bit and those of the enclosing clips are all set; at depth 1
// that means both low bits. The stencil mask of 0 keeps content from altering the bits.
void Renderer::beginClipContent() {
    if (measuring_) {
        return;
    }
    flush();
    const GLuint bit = 1u << clipDepth_;
    const GLuint outer = bit - 1;
    // Alpha writes stay off while drawing into a texture, so a clip used there does not disturb
    // the texture's alpha.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, writeAlpha_ ? GL_TRUE : GL_FALSE);
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, bit | outer, bit | outer);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    ++clipDepth_;
    glStateDirty_ = true;
}

// Leaving depth 2 for depth 1 tests only the lowest bit again. The bit left behind is harmless to
// the outer clip, as the test masks it out.
void Renderer::endClip() {
    if (measuring_ || clipDepth_ == 0) {
        return;
    }
    flush();
    --clipDepth_;
    if (clipDepth_ == 0) {
        glDisable(GL_STENCIL_TEST);
    } else {
        const GLuint outer = (1u << clipDepth_) - 1;
        glStencilFunc(GL_EQUAL, outer, outer);
    }
    glStateDirty_ = true;
}

bool Renderer::drawIntoTexture(Texture2D* target, const Rect& region,
                               const std::function<void()>& draw) {
    if (!target || measuring_) {
        return false;
    }
    int w = target->getPixelsWide(), h = target->getPixelsHigh();
    if (w <= 0 || h <= 0) {
        return false;
    }
    flush();
    target->bind();  // uploads what is pending first
    GLint previousFbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
    if (!targetFbo_) {
        glGenFramebuffers(1, &targetFbo_);
        glGenRenderbuffers(1, &targetStencil_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
    // GLES 2 requires the attachments of a framebuffer to have equal sizes, so the stencil storage
    // is remade when the texture's size differs from the last one used.
    if (targetStencilW_ != w || targetStencilH_ != h) {
        // Clips draw through the stencil; one the texture's size is kept for the next time.
        glBindRenderbuffer(GL_RENDERBUFFER, targetStencil_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, w, h);
        targetStencilW_ = w;
        targetStencilH_ = h;
    }
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->getName(),
                           0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              targetStencil_);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // The frame's state is put aside and given back afterwards.
        FrameViewport frame = frame_;
        Rect viewportPixels = viewportPixels_;
        std::vector<Rect> scissors = std::move(scissors_);
        float projection[4];
        std::memcpy(projection, projection_, sizeof projection);
        int clipDepth = clipDepth_;
        bool metering = fillMetering_;

        frame_ = FrameViewport{Size(float(w), float(h)), Rect(0, 0, float(w), float(h)),
                               Size(float(w), float(h))};
        viewportPixels_ = frame_.viewport;
        scissors_.clear();
        clipDepth_ = 0;
        // Pixels drawn into a texture are not screen fill, so metering pauses.
        fillMetering_ = false;
        flipHeight_ = float(h);
        writeAlpha_ = false;
        // Texture rows run from the image's top: world y goes down the rows.
        projection_[0] = 2.0f / float(w);
        // The negative y scale has to agree with flipHeight_ in toPixels: in a texture 100 high,
        // world y = 10 lands on row 90 in both, so the scissor covers what is drawn.
        projection_[1] = -2.0f / float(h);
        projection_[2] = -1;
        projection_[3] = 1;
        glViewport(0, 0, w, h);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        glStateDirty_ = true;

        pushScissor(region);
        // Copied before popScissor removes it; this is the region already cut to the texture, and
        // the part read back below.
        Rect pixels = scissors_.back();
        draw();
        flush();
        popScissor();

        int px = int(pixels.origin.x), py = int(pixels.origin.y);
        int pw = int(pixels.size.width), ph = int(pixels.size.height);
        if (pw > 0 && ph > 0) {
            // Framebuffer rows of a texture are its own rows, top first.
            std::vector<uint8_t> drawn(static_cast<size_t>(pw) * ph * 4);
            glPixelStorei(GL_PACK_ALIGNMENT, 4);
            glReadPixels(px, py, pw, ph, GL_RGBA, GL_UNSIGNED_BYTE, drawn.data());
            target->keepDrawnPixels(px, py, pw, ph, drawn.data());
        }

        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDisable(GL_STENCIL_TEST);
        writeAlpha_ = true;
        flipHeight_ = 0;
        fillMetering_ = metering;
        clipDepth_ = clipDepth;
        std::memcpy(projection_, projection, sizeof projection);
        scissors_ = std::move(scissors);
        viewportPixels_ = viewportPixels;
        frame_ = frame;
    }
    // Detached so the shared framebuffer does not hold on to the caller's texture. From here on
    // the steps also run when the framebuffer was incomplete.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFbo));
    glViewport(GLint(viewportPixels_.origin.x), GLint(viewportPixels_.origin.y),
               GLsizei(viewportPixels_.size.width), GLsizei(viewportPixels_.size.height));
    // The frame's scissor stack is back by now, so this restores both the GL scissor and the fill
    // meter's clip.
    applyScissor();
    glStateDirty_ = true;
    return complete;
}

// Reads the framebuffer at the size given to the last beginFrame, with pending triangles included.
// Null when that size is empty or the image cannot be set up.
Image* Renderer::captureFramebuffer() {
    flush();
    Size frame = frame_.frame;
    int w = int(frame.width), h = int(frame.height);
    Image* image = Image::create();
    if (w <= 0 || h <= 0 || !image->initWithSize(w, h)) {
        return nullptr;
    }
    std::vector<uint8_t> rows(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom row first; images are stored top row first.
    size_t stride = static_cast<size_t>(w) * 4;
    // With 1080 rows, image row 0 comes from GL row 1079.
    for (int y = 0; y < h; ++y) {
        std::memcpy(image->getData() + static_cast<size_t>(y) * stride,
                    rows.data() + static_cast<size_t>(h - 1 - y) * stride, stride);
    }
    // Blending leaves varying alpha in the framebuffer, so each fourth byte is set to opaque.
    for (size_t i = 3; i < image->getDataLen(); i += 4) {
        image->getData()[i] = 255;
    }
    return image;
}

// False when either the capture or the saving fails.
bool Renderer::saveFramebuffer(const std::string& path) {
    Image* image = captureFramebuffer();
    return image && image->saveToFile(path);
}

}  // namespace ax
