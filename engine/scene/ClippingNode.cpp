#include "scene/ClippingNode.h"

#include <GLES2/gl2.h>

#include "base/Log.h"
#include "renderer/Renderer.h"

namespace ax {

ClippingNode* ClippingNode::create(Node* stencil) {
    return createAutoreleased<ClippingNode>(stencil);
}

ClippingNode::~ClippingNode() {
    if (stencil_) {
        stencil_->release();
    }
}

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) {
        return false;
    }
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) {
        return;
    }
    if (stencil) {
        stencil->retain();
    }
    if (stencil_) {
        if (isRunning()) {
            stencil_->onExit();
        }
        stencil_->release();
    }
    stencil_ = stencil;
    if (stencil_ && isRunning()) {
        stencil_->onEnter();
    }
}

// The stencil is not a child, yet its actions and timers run while this node does.
void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) {
        stencil_->onEnter();
    }
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) {
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onExit() {
    if (stencil_) {
        stencil_->onExit();
    }
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) {
        stencil_->cleanup();
    }
    Node::cleanup();
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform,
                         uint32_t flags) {
    if (!isVisible()) {
        return;
    }
    int depth = renderer->getClipDepth();
    if (!stencil_ || depth >= MAX_DEPTH) {
        if (stencil_) {
            static bool warned = false;
            if (!warned) {
                warned = true;
                ax::log("warning: clipping nested deeper than %d levels is not clipped", MAX_DEPTH);
            }
        }
        Node::visit(renderer, parentTransform, flags);
        return;
    }
    const GLuint bit = 1u << depth;
    const GLuint outer = bit - 1;  // the bits of enclosing clips
    bool inverted = inverted_;
    renderer->addCustomCommand([=] {
        glEnable(GL_STENCIL_TEST);
        glStencilMask(bit);
        glClearStencil(inverted ? 0xff : 0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // Mark the stencil's pixels (inside enclosing clips) by setting, or when inverted
        // clearing, this level's bit.
        glStencilFunc(GL_EQUAL, bit | outer, outer);
        glStencilOp(GL_KEEP, GL_KEEP, inverted ? GL_ZERO : GL_REPLACE);
    });
    AffineTransform world = AffineTransform::concat(getNodeToParentTransform(), parentTransform);
    renderer->setAlphaTestOverride(alphaThreshold_ < 1, alphaThreshold_);
    stencil_->visit(renderer, world, flags);
    renderer->flush();
    renderer->setAlphaTestOverride(false);
    renderer->addCustomCommand([=] {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilMask(0);
        glStencilFunc(GL_EQUAL, bit | outer, bit | outer);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    });
    renderer->setClipDepth(depth + 1);
    Node::visit(renderer, parentTransform, flags);
    renderer->setClipDepth(depth);
    renderer->addCustomCommand([=] {
        if (depth == 0) {
            glDisable(GL_STENCIL_TEST);
        } else {
            glStencilFunc(GL_EQUAL, outer, outer);
        }
    });
}

}  // namespace ax
