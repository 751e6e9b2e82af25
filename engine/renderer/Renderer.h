#pragma once

namespace ax {

class Scene;

// Draws frames. The Director holds at most one; without one (headless logic tests) nothing is
// visited or drawn, which keeps the frame loop as cheap as the logic it runs.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void renderScene(Scene* scene) = 0;
};

}  // namespace ax
