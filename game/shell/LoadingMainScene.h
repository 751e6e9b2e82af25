#pragma once

#include "scene/Layer.h"

class GlobalParameter;

namespace ax {
class ProgressTimer;
class Scene;
}  // namespace ax

// The screen between the start screen and the menu hub: role 0 standing on a swaying platform
// between the two teleport rings while a bar fills in exactly five seconds; the first frame past
// five seconds opens the hub, whatever the frame rate.
class LoadingMainScene : public ax::Layer {
public:
    static constexpr float kSeconds = 5.0f;

    static ax::Scene* createScene(GlobalParameter& global);
    static LoadingMainScene* create(GlobalParameter& global);
    bool init() override;
    void update(float dt) override;

    float getElapsed() const { return elapsed_; }
    ax::ProgressTimer* getProgressBar() const { return progressBar_; }
    ax::Node* getFigure() const { return figure_; }

private:
    GlobalParameter& global_;
    explicit LoadingMainScene(GlobalParameter& global) : global_(global) {}
    void addArrival();
    ax::Node* addRing(ax::Node* parent, const char* armature, const char* animation,
                      const ax::Vec2& position, int z, float timeScale);

    float elapsed_ = 0;
    ax::ProgressTimer* progressBar_ = nullptr;
    ax::Node* figure_ = nullptr;
    bool left_ = false;
};
