#pragma once

#include <vector>

#include "actions/ActionInterval.h"

namespace ax {

class Animation;
class SpriteFrame;

// Shows an animation's frames on its target sprite, each for its share of the duration, for
// every loop of the animation. The target must be a Sprite.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    Animation* getAnimation() const { return animation_; }
    // The index of the frame shown last, -1 before the first.
    int getCurrentFrameIndex() const { return currentFrame_; }

protected:
    bool init(Animation* animation);

private:
    Animation* animation_ = nullptr;
    std::vector<float> splitTimes_;  // start of each frame within one loop, as a fraction
    int currentFrame_ = -1;
    unsigned int executedLoops_ = 0;
    SpriteFrame* originalFrame_ = nullptr;
};

}  // namespace ax
