#include "game/battle/BallisticFlight.h"

#include <cmath>

#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

namespace {

// The world's own conversion when it writes a body's angle back into its node.
constexpr double kRadToDeg = 57.29577951308232;
constexpr float kRotationTolerance = 1e-4f;

}  // namespace

BallisticFlight::BallisticFlight(const ax::PhysicsWorld& world, const ax::Node& parent,
                                 const ax::Node& node)
    : gravity_(world.getGravity()),
      substeps_(world.getSubsteps()),
      velocityLimit_(ax::PhysicsBody::INFINITE_LIMIT),
      gravityEnabled_(true),
      parentWorld_(parent.getNodeToWorldTransform()),
      parentInverse_(parentWorld_.inverted()),
      parentAngle_(std::atan2(parentWorld_.b, parentWorld_.a)),
      rotationEnabled_(true) {
    if (const ax::PhysicsBody* body = node.getPhysicsBody()) {
        velocityLimit_ = body->getVelocityLimit();
        gravityEnabled_ = body->isGravityEnabled();
        rotationEnabled_ = body->isRotationEnabled();
    }
    probe_.setAnchorPoint(node.getAnchorPoint());
    probe_.setContentSize(node.getContentSize());
    probe_.setIgnoreAnchorPointForPosition(node.isIgnoreAnchorPointForPosition());
    probe_.setScale(node.getScaleX(), node.getScaleY());
    probe_.setSkewX(node.getSkewX());
    probe_.setSkewY(node.getSkewY());
    probe_.setRotation(node.getRotation());
    const ax::Size& size = node.getContentSize();
    centre_ = ax::Vec2(size.width * 0.5f, size.height * 0.5f);
    takeShape();
}

void BallisticFlight::takeShape() {
    probe_.setPosition(ax::Vec2::ZERO);
    linear_ = probe_.getNodeToParentTransform();
    ax::Vec2 anchor =
        probe_.isIgnoreAnchorPointForPosition() ? ax::Vec2() : probe_.getAnchorPointInPoints();
    anchorOffset_ = linear_.applyVector(anchor);
}

ax::AffineTransform BallisticFlight::nodeToParent(const ax::Vec2& position) const {
    // The node's transform with only the position changed, computed as the node computes it.
    ax::AffineTransform t = linear_;
    t.tx = position.x - anchorOffset_.x;
    t.ty = position.y - anchorOffset_.y;
    return t;
}

void BallisticFlight::launch(const ax::Vec2& point, const ax::Vec2& velocity) {
    position_ = point;
    ax::AffineTransform world = ax::AffineTransform::concat(nodeToParent(point), parentWorld_);
    ax::Vec2 centre = world.apply(centre_);
    body_ = ax::PhysicsLoneBody(centre.x, centre.y, velocity);
    angle_ = std::atan2(world.b, world.a);
    angleWritten_ = false;
}

ax::Vec2 BallisticFlight::step(float t) {
    if (!(t > 0)) {
        return position_;
    }
    body_.step(t, substeps_, gravity_, gravityEnabled_, velocityLimit_);
    if (rotationEnabled_ && !angleWritten_) {
        // Without spin the body keeps its angle, so only the first write-back can turn the node.
        angleWritten_ = true;
        auto rotation = static_cast<float>(-(angle_ - parentAngle_) * kRadToDeg);
        if (std::fabs(rotation - probe_.getRotation()) > kRotationTolerance) {
            probe_.setRotation(rotation);
            takeShape();
        }
    }
    ax::Vec2 target = parentInverse_.apply(
        ax::Vec2(static_cast<float>(body_.x()), static_cast<float>(body_.y())));
    ax::Vec2 centreNow = nodeToParent(position_).apply(centre_);
    ax::Vec2 moved = position_ + (target - centreNow);
    if (moved != position_) {
        position_ = moved;
    }
    return position_;
}

float BallisticFlight::horizontalReach(float seconds) const {
    if (parentInverse_.c != 0) {
        return -1;
    }
    double speed = std::fabs(body_.velocityX());
    if (!std::isinf(velocityLimit_)) {
        speed = std::min(speed, static_cast<double>(velocityLimit_));
    }
    // A thousandth and one unit more than the exact figure cover every rounding on the way.
    double reach = speed * seconds * std::fabs(parentInverse_.a);
    return static_cast<float>(reach * 1.001 + 1);
}

bool BallisticFlight::fallsForever() const {
    float gravity = gravityEnabled_ ? gravity_.y : 0;
    return body_.velocityY() < 0 && gravity <= 0 && gravity_.x == 0 && parentInverse_.b == 0 &&
           parentInverse_.d > 0;
}
