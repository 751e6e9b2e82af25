#include "renderer/Renderer.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstring>

#include "renderer/Image.h"
#include "renderer/ShaderProgram.h"
#include "renderer/Texture2D.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace ax {

namespace {

// 16-bit indices: a batch holds at most this many vertices before it is drawn.
constexpr size_t MAX_BATCH_VERTICES = 65536;

}  // namespace

Renderer::Renderer() {
    vertices_.reserve(8192);
    indices_.reserve(12288);
}

Renderer::~Renderer() {
    if (vbo_) {
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
    }
    if (white_) {
        white_->release();
    }
}

bool Renderer::init(std::string& error) {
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

void Renderer::renderScene(Scene* scene) {
    beginFrame();
    if (scene) {
        scene->visit(this, AffineTransform::IDENTITY, 0);
    }
    endFrame();
}

void Renderer::beginFrame() {
    Director* director = Director::getInstance();
    Size frame = director->getFrameSize();
    Rect vp = director->getViewport();
    Size design = director->getDesignResolutionSize();
    drawCalls_ = 0;
    vertexCount_ = 0;
    clipDepth_ = 0;

    glViewport(0, 0, GLsizei(frame.width), GLsizei(frame.height));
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

void Renderer::endFrame() {
    flush();
    glDisable(GL_STENCIL_TEST);
    lastDrawCalls_ = drawCalls_;
    lastVertices_ = vertexCount_;
}

void Renderer::drawTriangles(const DrawState& state, const Vertex* vertices, size_t vertexCount,
                             const uint16_t* indices, size_t indexCount) {
    if (vertexCount == 0 || indexCount == 0 || vertexCount > MAX_BATCH_VERTICES) {
        return;
    }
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
    auto base = static_cast<uint16_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    for (size_t i = 0; i < indexCount; ++i) {
        indices_.push_back(static_cast<uint16_t>(base + indices[i]));
    }
}

void Renderer::drawQuad(const DrawState& state, const std::array<Vertex, 4>& quad) {
    static const uint16_t QUAD_INDICES[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(state, quad.data(), 4, QUAD_INDICES, 6);
}

void Renderer::addCustomCommand(const std::function<void()>& command) {
    flush();
    command();
    glStateDirty_ = true;
}

void Renderer::bindBuffers() {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(ShaderProgram::POSITION);
    glEnableVertexAttribArray(ShaderProgram::COLOR);
    glEnableVertexAttribArray(ShaderProgram::TEXCOORD);
    glVertexAttribPointer(ShaderProgram::POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(ShaderProgram::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(ShaderProgram::TEXCOORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
}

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

Image* Renderer::captureFramebuffer() {
    flush();
    Size frame = Director::getInstance()->getFrameSize();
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
    for (int y = 0; y < h; ++y) {
        std::memcpy(image->getData() + static_cast<size_t>(y) * stride,
                    rows.data() + static_cast<size_t>(h - 1 - y) * stride, stride);
    }
    for (size_t i = 3; i < image->getDataLen(); i += 4) {
        image->getData()[i] = 255;
    }
    return image;
}

bool Renderer::saveFramebuffer(const std::string& path) {
    Image* image = captureFramebuffer();
    return image && image->saveToFile(path);
}

}  // namespace ax
