/*
 * Runs a Chipmunk space in time with the scene graph. A step places bodies whose nodes moved,
 * solves in equal substeps with speeds clamped after each, then writes dynamic bodies back to
 * their nodes. While locked_ is set, changes to the space go through defer and wait until the
 * solver has returned, because Chipmunk does not allow adding or removing in its callbacks. Node
 * transforms are composed relative to the simulation frame and remembered in ancestors_, which
 * stays valid only as long as the node transform revision does not change.
 */
#include "physics/PhysicsWorld.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "physics/PhysicsBody.h"
#include "physics/PhysicsContact.h"
#include "physics/PhysicsShape.h"
#include "scene/Director.h"
#include "scene/DrawNode.h"
#include "scene/EventDispatcher.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace ax {

// Read by the constructor, so a change affects worlds built later and not those that exist.
bool PhysicsWorld::debugDrawByDefault_ = false;

namespace {

cpBool beginContact(cpArbiter* arb, cpSpace*, cpDataPointer data) {
    CP_ARBITER_GET_SHAPES(arb, a, b);
    auto* shapeA = static_cast<PhysicsShape*>(cpShapeGetUserData(a));
    auto* shapeB = static_cast<PhysicsShape*>(cpShapeGetUserData(b));
    // A Chipmunk shape with no PhysicsShape behind it has no masks to ask, so it simply collides.
    if (!shapeA || !shapeB) {
        return cpTrue;
    }
    return static_cast<PhysicsWorld*>(data)->onContactBegin(arb, shapeA, shapeB) ? cpTrue : cpFalse;
}

// Ground under a walker's feet: a contact whose normal into the body is within about 75 degrees
// of straight up (against gravity).
constexpr double kFootCos = 0.25;
// Ground a driven walker climbs at the push's pace: within 60 degrees of level. Steeper feet
// (the corner of a small step) still bear it, but lifting it at that pace would throw it up.
constexpr double kClimbCos = 0.5;

// See "Walkers" in the header: no friction for a walker pushed since the last step, and the ground
// under its feet bears it straight up.
cpBool preSolveContact(cpArbiter* arb, cpSpace* space, cpDataPointer) {
    CP_ARBITER_GET_BODIES(arb, a, b);
    auto* bodyA = static_cast<PhysicsBody*>(cpBodyGetUserData(a));
    auto* bodyB = static_cast<PhysicsBody*>(cpBodyGetUserData(b));
    bool pushedA = bodyA && bodyA->isDriven();
    bool pushedB = bodyB && bodyB->isDriven();
    if (!pushedA && !pushedB) {
        return cpTrue;
    }
    // Chipmunk computes a contact's friction afresh before each preSolve call, so this zero lasts
    // for the current substep only.
    cpArbiterSetFriction(arb, 0);
    // When both bodies are driven walkers neither counts as ground for the other: they lose
    // friction but the normal stays as it is.
    if (pushedA == pushedB) {
        return cpTrue;
    }
    cpVect g = cpSpaceGetGravity(space);
    // Without gravity there is no up, hence no feet to look for.
    if (cpvlengthsq(g) == 0) {
        return cpTrue;
    }
    cpVect up = cpvnormalize(cpvneg(g));
    cpContactPointSet set = cpArbiterGetContactPointSet(arb);
    // The set's normal points from A to B, that is into B and out of A.
    cpVect into = pushedB ? set.normal : cpvneg(set.normal);
    double foot = cpvdot(into, up);
    if (foot > kFootCos) {
        // Rise with the ground rather than sink into it: the walker gets just the upward speed
        // that makes its motion run along this contact, so the push keeps its pace uphill.
        // Position correction alone lifts too slowly, and a walker sunk a few units into a
        // slope meets the next corner of the traced ground as a wall.
        cpBody* walker = pushedB ? b : a;
        cpVect v = cpBodyGetVelocity(walker);
        double approach = cpvdot(v, into);
        // Example: into = (-0.6, 0.8) and v = (10, 0) give approach = -6 and foot = 0.8, so 7.5 is
        // added upwards. The new velocity (10, 7.5) has no component along the normal and runs up
        // the slope. A small foot would make the quotient huge, hence the stricter limit; a walker
        // already moving away from the ground is left alone.
        if (approach < 0 && foot > kClimbCos) {
            cpBodySetVelocity(walker, cpvadd(v, cpvmult(up, -approach / foot)));
        }
        // The normal must still point from A to B when it is handed back, so it is up only if the
        // walker is B. A vertical normal keeps the slope from pushing the walker sideways. The
        // number of points is left unchanged, as Chipmunk requires.
        set.normal = pushedB ? up : cpvneg(up);
        cpArbiterSetContactPointSet(arb, &set);
    }
    return cpTrue;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene* scene)
    : scene_(scene), space_(cpSpaceNew()), owner_(std::this_thread::get_id()) {
    // The default handler serves every pair of shapes. It holds a raw pointer to this world, and
    // owner_ records the building thread as the one allowed to dispatch contact events.
    cpSpaceSetGravity(space_, cpv(gravity_.x, gravity_.y));
    cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(space_);
    handler->beginFunc = beginContact;
    handler->preSolveFunc = preSolveContact;
    handler->userData = this;
    if (debugDrawByDefault_) {
        setDebugDrawEnabled(true);
    }
}

PhysicsWorld::~PhysicsWorld() {
    debugOverlay_ = nullptr;  // a child of the scene, which is going away with it
    // The order matters: unlocking lets queued work act at once, the flush runs it and drops the
    // references it held, and then all bodies leave the space before it is freed. Bodies that
    // outlive the world are left with a null world pointer.
    locked_ = false;
    flushDeferred();
    removeAllBodiesNow();
    cpSpaceFree(space_);
    if (frame_) {
        frame_->release();
    }
}

// ---- simulation frame --------------------------------------------------------------------------

void PhysicsWorld::setSimulationFrame(Node* frame) {
    if (frame == frame_) {
        return;
    }
    // The new frame is retained before the old one is released, in case the old one was what kept
    // it alive.
    if (frame) {
        frame->retain();
    }
    if (frame_) {
        frame_->release();
    }
    frame_ = frame;
    refreshFrame();
    // Remembered transforms are relative to the old frame, and so are the bodies' positions; both
    // are dropped so that the next step places the bodies from their nodes.
    ancestors_.clear();
    ancestorsKept_ = false;
    for (PhysicsBody* body : bodies_) {
        body->invalidateSync();
    }
}

void PhysicsWorld::refreshFrame() {
    frameFramed_ = false;
    if (!frame_) {
        frameToWorld_ = AffineTransform::IDENTITY;
        worldToFrame_ = AffineTransform::IDENTITY;
        return;
    }
    AffineTransform w = frame_->getNodeToWorldTransform();
    // A frame that has not moved keeps its inverse, which saves the inversion.
    if (w != frameToWorld_) {
        frameToWorld_ = w;
        worldToFrame_ = w.inverted();
    }
}

PhysicsWorld::ParentFrame PhysicsWorld::ParentFrame::of(const AffineTransform& transform) {
    // The angle is that of the transformed x axis: a = 0, b = 1 is a quarter turn, pi/2.
    return ParentFrame{transform, transform.inverted(), std::atan2(transform.b, transform.a)};
}

PhysicsWorld::ParentFrame PhysicsWorld::parentFrameOf(const Node* node) {
    if (node && node == frame_) {
        if (!frameFramed_) {
            frameParent_ = ParentFrame::of(AffineTransform::IDENTITY);
            frameFramed_ = true;
        }
        return frameParent_;
    }
    AffineTransform t = simulationTransformOf(node);
    // The call above has put the node into ancestors_ unless the list is full. The inverse and
    // angle are worked out on first request, so bodies sharing a parent share that work; with a
    // full list they are computed each time.
    if (reuseAncestors_ && node) {
        for (Ancestor& a : ancestors_) {
            if (a.node == node) {
                if (!a.framed) {
                    a.frame = ParentFrame::of(a.transform);
                    a.framed = true;
                }
                return a.frame;
            }
        }
    }
    return ParentFrame::of(t);
}

AffineTransform PhysicsWorld::simulationTransformOf(const Node* node) {
    // Above the root comes the world itself. A node outside the frame's subtree climbs to here and
    // is carried into the frame: under a frame that only scales by 2, world x = 10 becomes 5. A
    // node inside the subtree stops at the frame and never uses this value.
    if (!node) {
        return worldToFrame_;
    }
    if (node == frame_) {
        return AffineTransform::IDENTITY;
    }
    if (reuseAncestors_) {
        for (const Ancestor& a : ancestors_) {
            if (a.node == node) {
                return a.transform;
            }
        }
    }
    // Composed from the top down, so that a node's value only depends on its own transform and
    // its parent's value: equal inputs give bit-equal results whatever else moved.
    AffineTransform t = AffineTransform::concat(node->getNodeToParentTransform(),
                                                simulationTransformOf(node->getParent()));
    // The list is searched linearly, so its length is bounded; nodes beyond the bound are still
    // computed correctly, just not remembered.
    if (reuseAncestors_ && ancestors_.size() < kMaxRememberedAncestors) {
        ancestors_.push_back(Ancestor{node, t, false, {}});
    }
    return t;
}

AffineTransform PhysicsWorld::toSimulation(const Node* node) const {
    if (!node) {
        // Reads the frame's transform as it is now instead of worldToFrame_, which dates from the
        // last refresh, and leaves the remembered ancestors untouched.
        return frame_ ? frame_->getNodeToWorldTransform().inverted() : AffineTransform::IDENTITY;
    }
    if (node == frame_) {
        return AffineTransform::IDENTITY;
    }
    return AffineTransform::concat(node->getNodeToParentTransform(),
                                   toSimulation(node->getParent()));
}

bool PhysicsWorld::remembersAncestor(const Node* node) const {
    return std::any_of(ancestors_.begin(), ancestors_.end(),
                       [node](const Ancestor& a) { return a.node == node; });
}

void PhysicsWorld::setGravity(const Vec2& gravity) {
    gravity_ = gravity;
    cpSpaceSetGravity(space_, cpv(gravity.x, gravity.y));
}

// ---- bodies ------------------------------------------------------------------------------------

void PhysicsWorld::addBody(PhysicsBody* body) {
    if (!body) {
        return;
    }
    if (locked_) {
        defer(body, nullptr, [this, body] { addBodyNow(body); });
    } else {
        addBodyNow(body);
    }
}

void PhysicsWorld::addBodyNow(PhysicsBody* body) {
    // Checked here and not when queueing, so a body added twice during one step is still added
    // once.
    if (body->getWorld() == this) {
        return;
    }
    if (PhysicsWorld* other = body->getWorld()) {
        other->removeBody(body);
        if (body->getWorld()) {
            // The other world is stepping: it lets go after its step, and we take over then.
            other->defer(body, nullptr, [this, body] { addBody(body); });
            return;
        }
    }
    bodies_.pushBack(body);
    body->setWorld(this);
    // Placed before it enters the space, so the solver does not see it at an old position. A
    // disabled body belongs to the world but stays out of the space.
    body->syncFromNode(true);
    if (body->isEnabled()) {
        insertIntoSpace(body);
    }
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    if (!body) {
        return;
    }
    if (locked_) {
        defer(body, nullptr, [this, body] { removeBodyNow(body); });
    } else {
        removeBodyNow(body);
    }
}

void PhysicsWorld::removeBodyNow(PhysicsBody* body) {
    // A queued removal may find that the body has already left, and then does nothing.
    if (body->getWorld() != this) {
        return;
    }
    if (body->isInSpace()) {
        takeOutOfSpace(body);
    }
    body->setWorld(nullptr);
    bodies_.eraseObject(body);
}

void PhysicsWorld::removeAllBodies() {
    if (locked_) {
        defer(nullptr, nullptr, [this] { removeAllBodiesNow(); });
    } else {
        removeAllBodiesNow();
    }
}

void PhysicsWorld::removeAllBodiesNow() {
    // The list is moved aside first, so the world already counts as empty while its bodies are
    // being let go.
    Vector<PhysicsBody*> bodies = std::move(bodies_);
    bodies_.clear();
    for (PhysicsBody* body : bodies) {
        if (body->isInSpace()) {
            takeOutOfSpace(body);
        }
        body->setWorld(nullptr);
    }
}

void PhysicsWorld::insertIntoSpace(PhysicsBody* body) {
    // The body must not be in a space yet: Chipmunk asserts on a second insertion.
    cpSpaceAddBody(space_, body->getCPBody());
    for (PhysicsShape* shape : body->getShapes()) {
        cpSpaceAddShape(space_, shape->getCPShape());
    }
    body->setInSpace(true);
}

void PhysicsWorld::takeOutOfSpace(PhysicsBody* body) {
    // Shapes leave before the body they hang on, the reverse of insertion.
    for (PhysicsShape* shape : body->getShapes()) {
        cpSpaceRemoveShape(space_, shape->getCPShape());
    }
    cpSpaceRemoveBody(space_, body->getCPBody());
    body->setInSpace(false);
}

// ---- deferral ----------------------------------------------------------------------------------

void PhysicsWorld::defer(Ref* a, Ref* b, std::function<void()> fn) {
    if (!locked_) {
        fn();
        return;
    }
    // The references keep both objects alive until flushDeferred has run the call; it releases
    // them afterwards.
    if (a) {
        a->retain();
    }
    if (b) {
        b->retain();
    }
    deferred_.push_back({a, b, std::move(fn)});
}

void PhysicsWorld::flushDeferred() {
    while (!deferred_.empty()) {
        // A deferred call may queue more work, which would invalidate a loop over deferred_
        // itself. Each batch is therefore taken out first, and the outer loop repeats until
        // nothing is left. Callers clear locked_ beforehand so that the calls reach the space
        // directly.
        std::vector<Deferred> batch = std::move(deferred_);
        deferred_.clear();
        for (Deferred& d : batch) {
            d.fn();
            if (d.a) {
                d.a->release();
            }
            if (d.b) {
                d.b->release();
            }
        }
    }
}

// ---- stepping ----------------------------------------------------------------------------------

void PhysicsWorld::step(float t) {
    // A step requested from within a step is ignored. Written as !(t > 0), the test also turns
    // away NaN, which t <= 0 would let through.
    if (locked_ || !(t > 0)) {
        return;
    }
    locked_ = true;
    using Clock = std::chrono::steady_clock;
    Clock::time_point start = profiling_ ? Clock::now() : Clock::time_point();
    // Comes before the bodies are placed, since their transforms are composed with worldToFrame_.
    refreshFrame();
    dropStaleAncestors();
    reuseAncestors_ = true;
    for (PhysicsBody* body : bodies_) {
        // profiling_ is tested last so that the sync runs whether or not anything is being
        // measured.
        if (body->isInSpace() && body->syncFromNode(false) && profiling_) {
            ++stepTimes_.placedBodies;
            stepTimes_.placedStaticBodies += body->isDynamic() ? 0 : 1;
        }
    }
    reuseAncestors_ = false;
    keepAncestors();
    Clock::time_point synced = profiling_ ? Clock::now() : start;
    // For example, t = 0.02 with 4 substeps solves 0.005 at a time; substeps_ must be at least 1.
    const double dt = static_cast<double>(t) / substeps_;
    for (int i = 0; i < substeps_; ++i) {
        cpSpaceStep(space_, dt);
        clampVelocities();
        // Work queued by this substep's callbacks is applied before the next one, so a body
        // removed on contact is not simulated further. The lock is lifted only for the flush.
        if (!deferred_.empty()) {
            locked_ = false;
            flushDeferred();
            locked_ = true;
        }
    }
    Clock::time_point solved = profiling_ ? Clock::now() : start;
    // Still locked, so a request to add or remove a body made while nodes are written is queued
    // and cannot alter bodies_ under the loop.
    writeBack();
    if (profiling_) {
        auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
        stepTimes_.syncSeconds += seconds(synced - start);
        stepTimes_.solveSeconds += seconds(solved - synced);
        stepTimes_.writeBackSeconds += seconds(Clock::now() - solved);
        ++stepTimes_.steps;
    }
    locked_ = false;
    flushDeferred();
    // Cleared after the last substep, so one push drives a walker through the whole step.
    for (PhysicsBody* body : bodies_) {
        body->clearPushed();
    }
}

void PhysicsWorld::clampVelocities() {
    for (PhysicsBody* body : bodies_) {
        float limit = body->getVelocityLimit();
        if (std::isinf(limit) || !body->isInSpace()) {
            continue;
        }
        cpBody* b = body->getCPBody();
        cpVect v = cpBodyGetVelocity(b);
        // Compares squares in double to avoid a root. With a limit of 250, a velocity of (300,
        // 400) has length 500 and becomes (150, 200), its direction kept.
        if (cpvlengthsq(v) > static_cast<double>(limit) * limit) {
            cpBodySetVelocity(b, cpvclamp(v, limit));
        }
    }
}

void PhysicsWorld::writeBack() {
    // Contact listeners may have moved nodes during the step: then ancestors are computed afresh.
    dropStaleAncestors();
    reuseAncestors_ = true;
    for (PhysicsBody* body : bodies_) {
        // Static bodies are skipped: they take their place from their node and do not move it.
        if (body->isInSpace() && body->isDynamic()) {
            body->writeToNode();
        }
    }
    reuseAncestors_ = false;
    keepAncestors();
}

void PhysicsWorld::dropStaleAncestors() {
    // The list survives from one pass to the next only if keepAncestors closed the last one and no
    // node transform has changed since. Clearing the flag makes it unusable until the new pass is
    // closed too.
    if (!ancestorsKept_ || Node::getTransformRevision() != ancestorsRevision_) {
        ancestors_.clear();
    }
    ancestorsKept_ = false;
}

void PhysicsWorld::keepAncestors() {
    ancestorsKept_ = true;
    // Taken at the end of the pass, so revisions caused by the pass's own writes do not empty the
    // list next time.
    ancestorsRevision_ = Node::getTransformRevision();
}

// ---- contacts ----------------------------------------------------------------------------------

bool PhysicsWorld::onContactBegin(cpArbiter* arbiter, PhysicsShape* a, PhysicsShape* b) {
    // Colliding and reporting are decided separately: a pair may pass through each other and still
    // be reported. Off the owner thread, the masks alone decide and no event is sent.
    bool collide = PhysicsShape::shouldCollide(*a, *b);
    if (!PhysicsShape::shouldReport(*a, *b) || std::this_thread::get_id() != owner_) {
        return collide;
    }
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!dispatcher->hasEventListener(EventDispatcher::PHYSICS_CONTACT_ID)) {
        return collide;
    }
    // The event lives on the stack, so a listener must not keep a pointer to it.
    PhysicsContact contact(this, a, b, arbiter);
    dispatcher->dispatchEvent(&contact);
    // Listeners can only veto: accepting does not make a pair collide whose masks say otherwise.
    return collide && contact.getResult();
}

// ---- debug drawing -----------------------------------------------------------------------------

void PhysicsWorld::setDebugDrawByDefault(bool enabled) {
    debugDrawByDefault_ = enabled;
}

bool PhysicsWorld::isDebugDrawByDefault() {
    return debugDrawByDefault_;
}

void PhysicsWorld::setDebugDrawEnabled(bool enabled) {
    if (enabled == debugDrawEnabled_) {
        return;
    }
    debugDrawEnabled_ = enabled;
    if (enabled) {
        debugOverlay_ = DrawNode::create(1);
        if (scene_) {
            // The largest z-order puts the overlay above its siblings.
            scene_->addChild(debugOverlay_, std::numeric_limits<int>::max());
        }
        updateDebugDraw();
    } else if (debugOverlay_) {
        debugOverlay_->removeFromParent();
        debugOverlay_ = nullptr;
    }
}

void PhysicsWorld::updateDebugDraw() {
    auto* overlay = static_cast<DrawNode*>(debugOverlay_);
    if (!overlay) {
        return;
    }
    // The drawing is rebuilt in full each time, so bodies that moved or left the space leave no
    // trace.
    overlay->clear();
    const Color4F dynamicColor(0.2f, 1, 0.3f, 0.9f);
    const Color4F staticColor(0.3f, 0.6f, 1, 0.9f);
    for (PhysicsBody* body : bodies_) {
        if (!body->isInSpace()) {
            continue;
        }
        const Color4F& color = body->isDynamic() ? dynamicColor : staticColor;
        for (PhysicsShape* shape : body->getShapes()) {
            drawShape(overlay, shape, color);
        }
    }
}

void PhysicsWorld::drawShape(DrawNode* overlay, PhysicsShape* shape, const Color4F& color) const {
    // Reads Chipmunk's geometry and not the declared one, so what is drawn is what the solver
    // uses, node scale included.
    cpShape* s = shape->getCPShape();
    cpBody* b = cpShapeGetBody(s);
    auto toVec = [this](cpVect v) {
        return toWorld(Vec2(static_cast<float>(v.x), static_cast<float>(v.y)));
    };
    // The frame's scale, for radii: a frame is panned and zoomed, not stretched.
    const float scale =
        std::sqrt(std::fabs(frameToWorld_.a * frameToWorld_.d - frameToWorld_.b * frameToWorld_.c));
    const auto angle =
        static_cast<float>(cpBodyGetAngle(b) + std::atan2(frameToWorld_.b, frameToWorld_.a));
    if (shape->getType() == PhysicsShape::Type::CIRCLE) {
        Vec2 centre = toVec(cpBodyLocalToWorld(b, cpCircleShapeGetOffset(s)));
        // With a frame zoomed by 2, a = d = 2 and b = c = 0 give a determinant of 4 and a scale of
        // 2, so a radius of 5 is drawn as 10.
        auto radius = static_cast<float>(cpCircleShapeGetRadius(s)) * scale;
        overlay->drawCircle(centre, radius, angle, 20, true, color);
    } else {
        Vec2 a = toVec(cpBodyLocalToWorld(b, cpSegmentShapeGetA(s)));
        Vec2 c = toVec(cpBodyLocalToWorld(b, cpSegmentShapeGetB(s)));
        auto radius = static_cast<float>(cpSegmentShapeGetRadius(s)) * scale;
        // A thin segment is drawn with a radius of at least 1 to stay visible; the simulated
        // radius is unaffected.
        overlay->drawSegment(a, c, std::max(radius, 1.0f), color);
    }
}

}  // namespace ax
