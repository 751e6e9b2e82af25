#pragma once

#include <functional>
#include <thread>
#include <vector>

#include "base/AffineTransform.h"
#include "base/Color.h"
#include "base/Ref.h"
#include "base/Vec2.h"
#include "base/Vector.h"

struct cpArbiter;
struct cpSpace;

namespace ax {

class DrawNode;
class Node;
class PhysicsBody;
class PhysicsShape;
class Scene;

// The simulation of one scene created "with physics", in world (scene) coordinates or in the
// space of a node given as its frame (setSimulationFrame).
//
// step(t) advances `substeps` Chipmunk steps of t / substeps. Around them:
//   - before, every body whose node's world transform changed for a reason other than the previous
//     step (the node was moved, an ancestor was panned or zoomed) is placed at the node's
//     position and rotation in simulation space, and its shapes take the node's scale in it;
//     with a simulation frame (below), no move of the frame changes the placement of a body
//     below it. Bodies that did not move, static ground above all, are left alone;
//   - after each Chipmunk step, velocity limits are applied and changes requested during it
//   (adding,
//     removing, enabling or disabling bodies, from contact listeners for instance) are carried out,
//     so Chipmunk's space is never modified while it steps;
//   - after the last one, every dynamic body's position is written back into its node, converted
//     into the parent's space.
// An auto-stepped world is stepped by the frame loop with the frame time.
//
// Contacts: a contact begin is reported, as a PhysicsContact event, for every pair of shapes whose
// contact-test masks ask for it (PhysicsShape describes the filter). Any listener answering false
// makes the pair ignore each other until they separate. Events are dispatched only on the thread
// that created the world; a world stepped on another thread resolves contacts by the masks alone.
//
// Walkers (PhysicsBody::setWalker, off by default). A walker is a body meant to be pushed along
// by small repeated impulses against a friction far above 1; under plain Coulomb friction no such
// impulse could ever move it, as the friction bound (friction x normal impulse) exceeds the push
// at any mass. A walker that received an impulse since the last step is driven: during the next
// step its contacts exert no friction, so the push moves it as mass and gravity say, and the full
// friction comes back the first step without a push, which stops it and keeps it from sliding at
// rest. The ground under a driven walker's feet (a contact whose normal is within about 75
// degrees of straight up) bears it straight up, against gravity, as feet do, and ground within 60
// degrees of level lifts it as fast as it rises ahead of it (the walker gets the upward speed
// that makes its motion run along the contact): the push then carries it along the ground's height
// whatever the slope, gravity never pulls it down the hill, it never sinks into a slope far enough
// to meet the next corner of the traced ground as a wall, and small steps between pieces of ground
// do not stop it; a steeper face (a wall) still blocks it with its own normal. Nothing else
// changes: restitution, normal forces and every contact of bodies that are not driven walkers
// behave as Chipmunk computes them.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene* scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Scene* getScene() const { return scene_; }

    void setGravity(const Vec2& gravity);
    Vec2 getGravity() const { return gravity_; }
    void setSubsteps(int substeps) { substeps_ = substeps < 1 ? 1 : substeps; }
    int getSubsteps() const { return substeps_; }
    void setAutoStep(bool autoStep) { autoStep_ = autoStep; }
    bool isAutoStep() const { return autoStep_; }

    // Advances the simulation by t seconds in `substeps` equal steps. Ignored when t <= 0 or when
    // called from inside a step.
    void step(float t);

    // Simulates in `frame`'s own space (typically the layer a camera pans and zooms over a map):
    // body positions, shapes, gravity, velocities, impulses, velocity limits, contact points and
    // normals are all in the frame's units, so moving, zooming or turning the frame changes no
    // flight and places, or reindexes, no body below it. Bodies outside the frame are seen
    // through its inverse. Debug drawing still lands where the shapes are drawn. Null (the
    // default) simulates in world (scene) coordinates. Retained.
    void setSimulationFrame(Node* frame);
    Node* getSimulationFrame() const { return frame_; }
    // A simulated point in world coordinates.
    Vec2 toWorld(const Vec2& simulated) const { return frameToWorld_.apply(simulated); }
    // The transform from `node`'s space into simulation coordinates, computed afresh (nothing
    // is remembered, so it may be asked of a world that is not stepping on this thread).
    AffineTransform toSimulation(const Node* node) const;

    // ---- body sync (used by PhysicsBody) ----
    // The transform from `node`'s space into simulation coordinates. During a step's sync each
    // ancestor's is computed once and reused for every body below it.
    AffineTransform simulationTransformOf(const Node* node);
    // What writing a body back under `node` takes from it: its simulation transform, that
    // transform's inverse and its angle (atan2 of its first column). Remembered like the
    // transforms themselves, and for the simulation frame until it moves.
    struct ParentFrame {
        AffineTransform transform;
        AffineTransform inverse;
        float angle = 0;
        static ParentFrame of(const AffineTransform& transform);
    };
    ParentFrame parentFrameOf(const Node* node);
    // Forgets the reused ancestor transforms: a node they were computed from has moved.
    void forgetAncestorTransforms() { ancestors_.clear(); }
    bool remembersAncestor(const Node* node) const;

    // Bodies normally join and leave with their nodes (on enter and exit of a scene with this
    // world); these add or take out a body directly, for worlds whose scene never runs.
    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);
    void removeAllBodies();
    const Vector<PhysicsBody*>& getAllBodies() const { return bodies_; }
    bool isLocked() const { return locked_; }

    // Where step() spends its time, summed over the steps since the last reset while profiling
    // is on (off by default: it reads the clock a few times per step).
    struct StepTimes {
        double syncSeconds = 0;       // placing bodies at their nodes
        double solveSeconds = 0;      // Chipmunk's steps
        double writeBackSeconds = 0;  // moving nodes to their bodies
        int steps = 0;
        int placedBodies = 0;        // bodies moved to their nodes before a step
        int placedStaticBodies = 0;  // of which static (their shapes are reindexed)
    };
    void setProfiling(bool on) { profiling_ = on; }
    const StepTimes& getStepTimes() const { return stepTimes_; }
    void resetStepTimes() { stepTimes_ = {}; }

    // Debug drawing: an overlay on the scene showing every shape, refreshed after each frame step.
    void setDebugDrawEnabled(bool enabled);
    bool isDebugDrawEnabled() const { return debugDrawEnabled_; }
    // The default for new worlds (the host's --physics-debug).
    static void setDebugDrawByDefault(bool enabled);
    static bool isDebugDrawByDefault();
    void updateDebugDraw();

    // ---- engine side ----
    cpSpace* getCPSpace() const { return space_; }
    // Runs fn after the current step (now when not stepping), keeping `a` and `b` alive until then.
    void defer(Ref* a, Ref* b, std::function<void()> fn);
    void insertIntoSpace(PhysicsBody* body);
    void takeOutOfSpace(PhysicsBody* body);
    bool onContactBegin(cpArbiter* arbiter, PhysicsShape* a, PhysicsShape* b);

private:
    struct Deferred {
        Ref* a;
        Ref* b;
        std::function<void()> fn;
    };

    // Takes the frame's current placement; bodies then sync against it.
    void refreshFrame();
    void addBodyNow(PhysicsBody* body);
    void removeBodyNow(PhysicsBody* body);
    void removeAllBodiesNow();
    void flushDeferred();
    void clampVelocities();
    void writeBack();
    void drawShape(DrawNode* overlay, PhysicsShape* shape, const Color4F& color) const;

    Scene* scene_;
    cpSpace* space_;
    Vector<PhysicsBody*> bodies_;
    std::vector<Deferred> deferred_;
    Vec2 gravity_{0, -980};
    int substeps_ = 1;
    bool autoStep_ = true;
    bool locked_ = false;
    std::thread::id owner_;
    bool debugDrawEnabled_ = false;
    DrawNode* debugOverlay_ = nullptr;
    bool profiling_ = false;
    StepTimes stepTimes_;
    Node* frame_ = nullptr;
    AffineTransform frameToWorld_ = AffineTransform::IDENTITY;
    AffineTransform worldToFrame_ = AffineTransform::IDENTITY;
    bool frameFramed_ = false;
    ParentFrame frameParent_;
    bool reuseAncestors_ = false;
    // Bodies share few ancestors (a layer, a map): a short list searched in order costs less than
    // a hash map, and keeping its storage from step to step costs no allocation. Past this many
    // entries further ancestors are computed each time, as without the list. The list is kept
    // from the sync to the write-back and on to the next step while no node's transform has
    // changed since it was made (Node::getTransformRevision).
    static constexpr size_t kMaxRememberedAncestors = 32;
    struct Ancestor {
        const Node* node;
        AffineTransform transform;
        bool framed = false;  // `frame` below is filled in
        ParentFrame frame;
    };
    std::vector<Ancestor> ancestors_;
    bool ancestorsKept_ = false;
    unsigned long ancestorsRevision_ = 0;
    // Empties the list unless it was kept and no transform changed since.
    void dropStaleAncestors();
    void keepAncestors();

    static bool debugDrawByDefault_;
};

}  // namespace ax
