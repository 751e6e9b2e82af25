/*
 * Chooses the shorter turn to an absolute angle at start, then lets RotateBy's update carry it
 * out.
 */
#include "actions/RotateTo.h"

#include <cmath>

#include "scene/Node.h"

namespace ax {

RotateTo* RotateTo::create(float duration, float angle) {
    auto* action = new RotateTo();
    action->initRotate(duration, 0);
    action->end_ = angle;
    action->autorelease();
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    float start = std::fmod(start_, 360.0f);
    // Dropping whole turns leaves the node looking the same.
    start_ = start;
    // From 350 to 10 the difference is -340, which becomes 20; exactly 180 or -180 is kept as it
    // is.
    float diff = std::fmod(end_ - start, 360.0f);
    if (diff > 180) {
        diff -= 360;
    } else if (diff < -180) {
        diff += 360;
    }
    angle_ = diff;
}

}  // namespace ax
