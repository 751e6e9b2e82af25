/*
 * Turns a node by a given angle from the rotation it has at start, working from start_ on each
 * update so errors do not build up.
 */
#include "actions/RotateBy.h"

#include "scene/Node.h"

namespace ax {

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    auto* action = new RotateBy();
    action->initRotate(duration, deltaAngle);
    action->autorelease();
    return action;
}

// RotateTo passes 0 as the angle and fills in angle_ when it starts.
bool RotateBy::initRotate(float duration, float angle) {
    angle_ = angle;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) {
        target_->setRotation(start_ + angle_ * t);
    }
}

}  // namespace ax
