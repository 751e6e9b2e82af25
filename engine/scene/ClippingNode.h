#pragma once

#include <vector>

#include "scene/Node.h"

namespace ax {

// Draws its children only where its stencil node draws (or, inverted, only where it does not).
// The stencil is drawn into the stencil buffer, never on screen; with an alpha threshold below 1
// only its pixels whose alpha is above the threshold count, otherwise its whole geometry does.
// Clipping nodes nest up to eight deep (one stencil bit each). The stencil is only prepared
// around the children's drawing, so a clip without visible children draws nothing at all.
class ClippingNode : public Node {
public:
    static ClippingNode* create(Node* stencil = nullptr);
    ~ClippingNode() override;
    bool init() override { return init(nullptr); }
    bool init(Node* stencil);

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t flags) override;

    static constexpr int MAX_DEPTH = 8;
    // Content pieces beyond this many share one stencil rectangle.
    static constexpr size_t MAX_REGIONS = 24;

private:
    // Where the content would draw, in world points, as the rectangles the stencil needs.
    std::vector<Rect> contentRegions(Renderer* renderer, const AffineTransform& parentTransform,
                                     uint32_t flags);

    Node* stencil_ = nullptr;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

}  // namespace ax
