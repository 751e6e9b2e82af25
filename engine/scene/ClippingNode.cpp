#include "scene/ClippingNode.h"

#include "base/Log.h"
#include "renderer/ClipRegions.h"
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
    if (renderer->isMeasuring()) {
        // Only what the content would show counts; the stencil itself is never seen.
        Node::visit(renderer, parentTransform, flags);
        return;
    }
    // The content can only show inside its own extent, so the stencil is prepared there only: a
    // clip with nothing in it costs nothing, and a few small children cost about their area.
    std::vector<Rect> regions = contentRegions(renderer, parentTransform, flags);
    if (regions.empty()) {
        return;
    }
    for (const Rect& region : regions) {
        renderer->pushScissor(region);
        renderer->clearClipStencil(inverted_);
        renderer->popScissor();
    }
    renderer->beginClipStencil(inverted_);
    AffineTransform world = AffineTransform::concat(getNodeToParentTransform(), parentTransform);
    renderer->setAlphaTestOverride(alphaThreshold_ < 1, alphaThreshold_);
    // Writing the stencil twice where regions overlap sets the same bits.
    for (const Rect& region : regions) {
        renderer->pushScissor(region);
        stencil_->visit(renderer, world, flags);
        renderer->popScissor();
    }
    renderer->setAlphaTestOverride(false);
    renderer->pushScissor(ClipRegions::bounds(regions));
    renderer->beginClipContent();
    Node::visit(renderer, parentTransform, flags);
    renderer->endClip();
    renderer->popScissor();
}

std::vector<Rect> ClippingNode::contentRegions(Renderer* renderer,
                                               const AffineTransform& parentTransform,
                                               uint32_t flags) {
    AffineTransform world = AffineTransform::concat(getNodeToParentTransform(), parentTransform);
    sortAllChildren();
    std::vector<Rect> extents;
    extents.push_back(renderer->measureBounds([&] { draw(renderer, world, flags); }));
    for (Node* child : getChildren()) {
        extents.push_back(renderer->measureBounds([&] { child->visit(renderer, world, flags); }));
    }
    return ClipRegions::merge(std::move(extents), MAX_REGIONS);
}

}  // namespace ax
