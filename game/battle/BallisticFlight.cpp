#include "battle/BallisticFlight.h"

#include <chipmunk/chipmunk.h>

#include <cmath>
#include <limits>

#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

namespace {

// The world's own conversion when it writes a body's angle back into its node.
constexpr double kRadToDeg = 57.29577951308232;
constexpr float kRotationTolerance = 1e-4f;

}  // namespace

BallisticFlight::BallisticFlight(const ax::PhysicsWorld& world, const ax::Node& parent,
                                 const ax::Node& node)
    : gravityX_(world.getGravity().x),
      gravityY_(world.getGravity().y),
      substeps_(world.getSubsteps()),
      velocityLimit_(std::numeric_limits<double>::infinity()),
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
    ax::AffineTransform t = linear_;
    t.tx = position.x - anchorOffset_.x;
    t.ty = position.y - anchorOffset_.y;
    return t;
}

void BallisticFlight::launch(const ax::Vec2& point, const ax::Vec2& velocity) {
    position_ = point;
    ax::AffineTransform world = ax::AffineTransform::concat(nodeToParent(point), parentWorld_);
    ax::Vec2 centre = world.apply(centre_);
    px_ = centre.x;
    py_ = centre.y;
    angle_ = std::atan2(world.b, world.a);
    angleWritten_ = false;
    vx_ = velocity.x;
    vy_ = velocity.y;
}

ax::Vec2 BallisticFlight::step(float t) {
    if (!(t > 0)) {
        return position_;
    }
    const double dt = static_cast<double>(t) / substeps_;
    const cpVect gravity = gravityEnabled_ ? cpv(gravityX_, gravityY_) : cpvzero;
    cpVect p = cpv(px_, py_);
    cpVect v = cpv(vx_, vy_);
    for (int i = 0; i < substeps_; ++i) {
        // Position with the velocity of the step's start, then the velocity; no damping, no
        // force, no bias velocity in an empty world.
        p = cpvadd(p, cpvmult(cpvadd(v, cpvzero), dt));
        v = cpvadd(cpvmult(v, 1.0), cpvmult(cpvadd(gravity, cpvzero), dt));
        if (!std::isinf(velocityLimit_) && cpvlengthsq(v) > velocityLimit_ * velocityLimit_) {
            v = cpvclamp(v, velocityLimit_);
        }
    }
    px_ = p.x;
    py_ = p.y;
    vx_ = v.x;
    vy_ = v.y;
    if (rotationEnabled_ && !angleWritten_) {
        angleWritten_ = true;
        auto rotation = static_cast<float>(-(angle_ - parentAngle_) * kRadToDeg);
        if (std::fabs(rotation - probe_.getRotation()) > kRotationTolerance) {
            probe_.setRotation(rotation);
            takeShape();
        }
    }
    ax::Vec2 target =
        parentInverse_.apply(ax::Vec2(static_cast<float>(px_), static_cast<float>(py_)));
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
    double speed = std::fabs(vx_);
    if (!std::isinf(velocityLimit_)) {
        speed = std::min(speed, velocityLimit_);
    }
    // A thousandth and one unit more than the exact figure cover every rounding on the way.
    double reach = speed * seconds * std::fabs(parentInverse_.a);
    return static_cast<float>(reach * 1.001 + 1);
}

bool BallisticFlight::fallsForever() const {
    double gravity = gravityEnabled_ ? gravityY_ : 0;
    return vy_ < 0 && gravity <= 0 && gravityX_ == 0 && parentInverse_.b == 0 &&
           parentInverse_.d > 0;
}
