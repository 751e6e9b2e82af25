#include "game/battle/BallisticFlight.h"

#include <cmath>

#include "base/Angles.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

namespace {

// The world's own tolerance when it writes a body's angle back into its node.
constexpr float kRotationTolerance = 1e-4f;

}  // namespace

BallisticFlight::Setup BallisticFlight::Setup::of(const ax::PhysicsWorld& world,
                                                  const ax::Node& parent, const ax::Node& node) {
    Setup s;
    s.gravity = world.getGravity();
    s.substeps = world.getSubsteps();
    if (const ax::PhysicsBody* body = node.getPhysicsBody()) {
        s.velocityLimit = body->getVelocityLimit();
        s.gravityEnabled = body->isGravityEnabled();
        s.rotationEnabled = body->isRotationEnabled();
    }
    s.parentToSimulation = world.toSimulation(&parent);
    s.anchorPoint = node.getAnchorPoint();
    s.contentSize = node.getContentSize();
    s.ignoreAnchorPointForPosition = node.isIgnoreAnchorPointForPosition();
    s.scaleX = node.getScaleX();
    s.scaleY = node.getScaleY();
    s.skewX = node.getSkewX();
    s.skewY = node.getSkewY();
    s.rotation = node.getRotation();
    return s;
}

BallisticFlight::BallisticFlight(const Setup& setup)
    : gravity_(setup.gravity),
      substeps_(setup.substeps),
      velocityLimit_(setup.velocityLimit),
      gravityEnabled_(setup.gravityEnabled),
      parentWorld_(setup.parentToSimulation),
      parentInverse_(parentWorld_.inverted()),
      parentAngle_(std::atan2(parentWorld_.b, parentWorld_.a)),
      rotationEnabled_(setup.rotationEnabled) {
    probe_.setAnchorPoint(setup.anchorPoint);
    probe_.setContentSize(setup.contentSize);
    probe_.setIgnoreAnchorPointForPosition(setup.ignoreAnchorPointForPosition);
    probe_.setScale(setup.scaleX, setup.scaleY);
    probe_.setSkewX(setup.skewX);
    probe_.setSkewY(setup.skewY);
    probe_.setRotation(setup.rotation);
    centre_ = ax::Vec2(setup.contentSize.width * 0.5f, setup.contentSize.height * 0.5f);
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
    launchPoint_ = point;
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
        auto rotation = static_cast<float>(-(angle_ - parentAngle_) * ax::kRadToDegDouble);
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

bool BallisticFlight::mayPassWithin(const ax::Vec2& target, float radius, float seconds,
                                    float longestStep) const {
    if (!std::isinf(velocityLimit_) || gravity_.x != 0 || parentInverse_.b != 0 ||
        parentInverse_.c != 0 || !(parentInverse_.a > 0) || !(parentInverse_.d > 0)) {
        return true;
    }
    // Positions in parent space follow launch + (body displacement) x scale to well within this
    // (float write-backs of coordinates far below 10^5).
    constexpr double kRounding = 0.5;
    const double reach = static_cast<double>(radius) + kRounding;
    const double sx = parentInverse_.a;
    const double sy = parentInverse_.d;
    const double vx = body_.velocityX();
    const double vy = body_.velocityY();
    const double g = gravityEnabled_ ? gravity_.y : 0.0;
    const double dx = static_cast<double>(target.x) - launchPoint_.x;
    const double dy = static_cast<double>(target.y) - launchPoint_.y;

    // The window of flight time within `reach` of the target's x.
    double from = 0;
    double to = seconds;
    if (vx != 0) {
        double a = (dx - reach) / (vx * sx);
        double b = (dx + reach) / (vx * sx);
        from = std::max(from, std::min(a, b));
        to = std::min(to, std::max(a, b));
    } else if (std::fabs(dx) >= reach) {
        return false;
    }
    if (from > to) {
        return false;
    }
    // The continuous parabola's heights over the window...
    auto height = [&](double t) { return (vy * t + 0.5 * g * t * t) * sy; };
    double low = std::min(height(from), height(to));
    double high = std::max(height(from), height(to));
    if (g != 0) {
        double apex = -vy / g;
        if (apex > from && apex < to) {
            low = std::min(low, height(apex));
            high = std::max(high, height(apex));
        }
    }
    // ...and the steps' deviation from it: position before velocity in each substep h puts the
    // body -g x sum(h^2) / 2 off the parabola, at most -g x longest substep x time / 2.
    double deviation = -g * (static_cast<double>(longestStep) / substeps_) * to * 0.5 * sy;
    low += std::min(0.0, deviation);
    high += std::max(0.0, deviation);
    return high > dy - reach && low < dy + reach;
}

bool BallisticFlight::movesAwayForever(const ax::Vec2& target, float margin) const {
    if (gravity_.x != 0 || parentInverse_.b != 0 || parentInverse_.c != 0 ||
        !(parentInverse_.a > 0) || !(parentInverse_.d > 0)) {
        return false;
    }
    const float gravity = gravityEnabled_ ? gravity_.y : 0;
    const double vx = body_.velocityX();
    const double vy = body_.velocityY();
    // Horizontal speed never changes: beyond the target's x and moving on, it stays beyond.
    bool beyondX = (vx > 0 && position_.x > target.x + margin) ||
                   (vx < 0 && position_.x < target.x - margin) ||
                   (vx == 0 && std::fabs(position_.x - target.x) > margin);
    // Vertical speed only falls: below and moving down, it stays below.
    bool belowY = gravity <= 0 && vy < 0 && position_.y < target.y - margin;
    return beyondX || belowY;
}
