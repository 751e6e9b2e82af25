#pragma once

#include <limits>

#include "base/AffineTransform.h"
#include "base/Vec2.h"
#include "physics/PhysicsLoneBody.h"
#include "scene/Node.h"

namespace ax {
class PhysicsWorld;
}  // namespace ax

// One projectile flying alone in an otherwise empty physics world, computed without the world.
//
// Alone, a flight is pure ballistics, and this repeats exactly what the world does to it, in the
// same precision and order, so that every position matches the world's bit for bit:
//   - on launch the body goes where the node's transform into the world's simulation space puts
//     the node's centre (floats);
//   - each world step moves the body as the world moves a body alone in it (PhysicsLoneBody);
//   - after the step the position is written back into the node through the parent's inverse
//     simulation transform and the node's own transform (floats), as the world writes it back.
// Nothing collides, so it is valid only where the world holds no other body (the shot solver's
// search and the aiming preview). The parent's transform is taken once: it must not change
// during a flight. Like the world, it turns the node to the body's angle on the first write-back
// when the two differ by more than the world's tolerance; a body without spin keeps its angle.
class BallisticFlight {
public:
    // Everything a flight reads, as values: taken on the thread that owns the world and the nodes,
    // a flight can then be flown on any thread.
    struct Setup {
        // The world's settings.
        ax::Vec2 gravity{0, 0};
        int substeps = 1;
        // The body's.
        float velocityLimit = std::numeric_limits<float>::infinity();
        bool gravityEnabled = true;
        bool rotationEnabled = true;
        // The transform from the parent's space into the world's simulation space.
        ax::AffineTransform parentToSimulation;
        // The node's shape: everything of its transform but its position.
        ax::Vec2 anchorPoint;
        ax::Size contentSize;
        bool ignoreAnchorPointForPosition = false;
        float scaleX = 1;
        float scaleY = 1;
        float skewX = 0;
        float skewY = 0;
        float rotation = 0;

        // `node` is the projectile's node, `parent` the node it flies in (its simulation
        // transform places the body), `world` supplies gravity and substeps.
        static Setup of(const ax::PhysicsWorld& world, const ax::Node& parent,
                        const ax::Node& node);
    };

    explicit BallisticFlight(const Setup& setup);
    BallisticFlight(const ax::PhysicsWorld& world, const ax::Node& parent, const ax::Node& node)
        : BallisticFlight(Setup::of(world, parent, node)) {}

    // Puts the projectile at `point` (parent space) with `velocity` (simulation units per second).
    void launch(const ax::Vec2& point, const ax::Vec2& velocity);
    // Advances the flight by t seconds; answers the node's new position in parent space.
    ax::Vec2 step(float t);
    ax::Vec2 position() const { return position_; }

    // False when no position of the flight just launched, within `seconds` of flight and with
    // world steps of at most `longestStep`, can come within `radius` of `target` (parent
    // space): the parabola through the window of time in which the flight is within `radius` of
    // the target's x stays farther than `radius` from its y, by more than the steps' deviation
    // from the parabola and any rounding can make up. True when that cannot be told cheaply
    // (a velocity limit, a parent that rotates or mirrors, sideways gravity).
    bool mayPassWithin(const ax::Vec2& target, float radius, float seconds,
                       float longestStep) const;
    // True once the projectile can never again come within `margin` of `target`: it is beyond
    // the target's x by more than `margin` and moving away (its horizontal speed never changes),
    // or below it by more than `margin` and falling (gravity points straight down or is off, so
    // its vertical speed stays negative). A velocity limit scales the velocity without turning
    // it; a parent that rotates or mirrors gets false.
    bool movesAwayForever(const ax::Vec2& target, float margin) const;

private:
    ax::AffineTransform nodeToParent(const ax::Vec2& position) const;
    // Takes the linear part and the anchor offset from the probe's current shape.
    void takeShape();

    // The world's settings and the body's.
    ax::Vec2 gravity_;
    int substeps_;
    float velocityLimit_;
    bool gravityEnabled_;

    // The parent's simulation transform and its inverse; a detached copy of the node's shape
    // (anchor, size, scale, skew, rotation) computing the node's own transform as the engine does,
    // and what that transform keeps whatever the position: its linear part, the anchor offset, and
    // the node's centre in node space.
    ax::AffineTransform parentWorld_;
    ax::AffineTransform parentInverse_;
    double parentAngle_;
    ax::Node probe_;
    ax::AffineTransform linear_;
    ax::Vec2 anchorOffset_;
    ax::Vec2 centre_;
    bool rotationEnabled_;
    bool angleWritten_ = false;
    double angle_ = 0;

    // The flight: the body in simulation space (doubles), the node in parent space (floats).
    ax::PhysicsLoneBody body_{0, 0, ax::Vec2::ZERO};
    ax::Vec2 launchPoint_;
    ax::Vec2 position_;
};
