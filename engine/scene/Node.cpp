/*
 * Implements the scene-graph element: a tree of nodes with local transforms, cascading opacity and
 * colour, enter/exit callbacks and drawing. Setters only mark the local transform stale;
 * getNodeToParentTransform rebuilds it on demand, and visit multiplies it down the tree while
 * drawing children in z order. Adding a child to a running node enters it at once, and detaching
 * runs exit, then optional cleanup, before the parent link is cut. Timers, actions and listeners
 * live in services reached through the Director, keyed by the node's address, and follow its
 * running state. Static counters tell caches when draw order or transforms may have changed.
 */
#include "scene/Node.h"

#include <algorithm>
#include <cmath>

#include "base/Angles.h"
#include "base/Assert.h"
#include "scene/Action.h"
#include "scene/ActionManager.h"
#include "scene/Director.h"
#include "scene/EventDispatcher.h"
#include "scene/PhysicsHooks.h"
#include "scene/Scene.h"

namespace ax {

std::atomic<unsigned long> Node::sceneGraphRevision_{0};
thread_local unsigned long Node::transformRevision_ = 0;
// One counter serves all nodes, so later arrivals get larger numbers and siblings with equal
// z-order still have a definite order.
std::atomic<unsigned long> Node::arrivalCounter_{0};

Node::Node() = default;

Node::~Node() {
    // Whatever path frees a node (a pending scene dropped, a last release without cleanup),
    // nothing keyed by its address may outlive it: a later node born at the same address would
    // inherit its timers and listeners, with callbacks into this freed one.
    if (engineBound_) {
        getScheduler()->unscheduleAllForTarget(this);
        getEventDispatcher()->removeEventListenersForTarget(this);
    }
    if (userObject_) {
        userObject_->release();
    }
    // A child that is still referenced elsewhere outlives this node, so its back pointer must not
    // keep pointing at freed memory.
    for (Node* child : children_) {
        child->parent_ = nullptr;
    }
    // Transforms remembered for this node or for its former children no longer describe the tree,
    // so caches comparing the revision must see a change.
    ++transformRevision_;
    if (physicsBody_) {
        physics_hooks::detach(this, physicsBody_);
        physicsBody_ = nullptr;
    }
}

Node* Node::create() {
    return createAutoreleased<Node>();
}

bool Node::init() {
    return true;
}

// ---- hierarchy -------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    addChild(child, child->localZOrder_, child->tag_);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child->tag_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

// Leaves the child's tag as it was, just as the tag overload leaves the name. Neither is checked
// for uniqueness; the lookups return the first match in the current child order.
void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    child->name_ = name;
    insertChild(child, localZOrder);
}

// Common end of the addChild overloads. All links, ordering and inherited look are in place before
// onChildAdded and the enter callbacks run, so those callbacks can already use getParent or
// getScene.
void Node::insertChild(Node* child, int z) {
    AX_CHECK(child && child->parent_ == nullptr,
             "a child without a parent (a node has one parent)");
    AX_CHECK(child != this, "a child other than the node itself");
    children_.pushBack(child);
    child->localZOrder_ = z;
    child->orderOfArrival_ = ++arrivalCounter_;
    child->parent_ = this;
    child->markTransformDirty();
    childrenDirty_ = true;
    bumpSceneGraphRevision();
    // The child's displayed value was computed without this parent, so it is multiplied in now;
    // setOpacity on the parent would otherwise be the next chance to correct it.
    if (cascadeOpacity_) {
        child->updateDisplayedOpacity(displayedOpacity_);
    }
    if (cascadeColor_) {
        child->updateDisplayedColor(displayedColor_);
    }
    onChildAdded(child);
    // A running parent has already passed its own enter step and will not enter the newcomer
    // later, so both callbacks are delivered here. Under a parent that is not running, they wait
    // for the parent's onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Sets the back link alone: neither parent's child list changes, no enter or exit callback runs
// and the inherited look is not recomputed. Use addChild and removeChild for ordinary moves.
void Node::setParent(Node* parent) {
    parent_ = parent;
    markTransformDirty();
}

// Climbs to the root and yields null when that root is not a Scene, as in a subtree not yet
// attached. Called on a scene that has no parent, it returns that scene itself.
Scene* Node::getScene() const {
    const Node* node = this;
    while (node->parent_) {
        node = node->parent_;
    }
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) {
        parent_->removeChild(this, cleanup);
    }
}

// Exit and cleanup run while parent_ is still set, so their callbacks can reach the old parent.
// The caller must take the child out of children_ itself.
void Node::detachChild(Node* child, bool doCleanup) {
    if (child->running_) {
        child->onExit();
    }
    if (doCleanup) {
        child->cleanup();
    }
    child->parent_ = nullptr;
    // The child's local matrix does not depend on its parent and stays valid; only transforms
    // composed through the old parent are outdated, hence a revision bump without marking the
    // matrix dirty.
    ++transformRevision_;
    bumpSceneGraphRevision();
}

void Node::removeChild(Node* child, bool cleanup) {
    long index = children_.getIndex(child);
    if (index < 0) {
        return;
    }
    child->retain();  // survive until the exit callbacks have run
    detachChild(child, cleanup);
    // The index is looked up again because exit or cleanup callbacks may have added or removed
    // siblings, shifting the position found above.
    children_.erase(static_cast<size_t>(children_.getIndex(child)));
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    Vector<Node*> old = children_;
    // The list is emptied first, so callbacks run by detachChild see a node without children, and
    // a child they add goes into the new list and is not detached by this loop.
    children_.clear();
    for (Node* child : old) {
        detachChild(child, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

// Takes a fresh arrival number even when z is unchanged, which moves the child behind its equals
// in the list. With A (arrival 1) and B (arrival 2) both at z 0, reordering A to 0 gives it a
// number above 2, so A now draws after B. The sort itself waits for sortAllChildren.
void Node::reorderChild(Node* child, int localZOrder) {
    child->orderOfArrival_ = ++arrivalCounter_;
    child->localZOrder_ = localZOrder;
    childrenDirty_ = true;
    bumpSceneGraphRevision();
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        // Without a parent there is no order to refresh; the value is kept and used when addChild
        // is called without a z-order.
        localZOrder_ = z;
    }
}

void Node::sortAllChildren() {
    if (!childrenDirty_) {
        return;
    }
    // Vector has no sort of its own; sort the raw pointers it owns in place.
    auto& raw = const_cast<std::vector<Node*>&>(children_.data());
    std::stable_sort(raw.begin(), raw.end(), [](const Node* a, const Node* b) {
        return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                                  : a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

void Node::setUserObject(Ref* object) {
    // Retain comes before release so that passing the object already held, with this node as its
    // last owner, does not destroy it midway.
    if (object) {
        object->retain();
    }
    if (userObject_) {
        userObject_->release();
    }
    userObject_ = object;
}

// ---- geometry --------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
    markTransformDirty();
}

// Converts once, using the parent's size at this moment; a later resize or change of parent does
// not move the node. In a 200 by 100 parent, (0.5, 0.25) becomes position (100, 25).
void Node::setNormalizedPosition(const Vec2& p) {
    Size parentSize = parent_ ? parent_->contentSize_ : Size();
    setPosition(Vec2(p.x * parentSize.width, p.y * parentSize.height));
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    // The anchor is a fraction of the size, so a resize shifts the matrix translation even though
    // the position is unchanged.
    markTransformDirty();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setScaleX(float sx) {
    setScale(sx, scaleY_);
}
void Node::setScaleY(float sy) {
    setScale(scaleX_, sy);
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    skewX_ = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    skewY_ = degrees;
    markTransformDirty();
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (!transformDirty_) {
        return transform_;
    }
    // Linear part L = R * K * S; clockwise rotation by θ maps +x to (cos θ, -sin θ).
    float r = rotation_ * kDegToRad;
    float cr = std::cos(r), sr = std::sin(r);
    float kx = std::tan(skewX_ * kDegToRad), ky = std::tan(skewY_ * kDegToRad);
    // K * S: columns (sx, ky*sx) and (kx*sy, sy)
    float ksA = scaleX_, ksB = ky * scaleX_, ksC = kx * scaleY_, ksD = scaleY_;
    // (a, b) is the image of the x axis and (c, d) that of the y axis. With rotation 90, scale 2
    // and no skew, cr is 0 and sr is 1, giving a=0, b=-2, c=2, d=0: +x turns to point down at
    // double length.
    AffineTransform t;
    t.a = cr * ksA + sr * ksB;
    t.b = -sr * ksA + cr * ksB;
    t.c = cr * ksC + sr * ksD;
    t.d = -sr * ksC + cr * ksD;
    // The translation is chosen so that the anchor point lands exactly on position_. For size 100
    // by 40, anchor (0.5, 0.5), scale 2 and position (300, 200), the anchor (50, 20) maps to
    // offset (100, 40), so the node's origin sits at (200, 160). When the anchor is ignored, the
    // origin itself lands on position_.
    Vec2 anchor = ignoreAnchor_ ? Vec2() : getAnchorPointInPoints();
    Vec2 offset = t.applyVector(anchor);
    t.tx = position_.x - offset.x;
    t.ty = position_.y - offset.y;
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverted();
}

// Walks up to the root on each call, applying the node's own matrix first and the outermost
// ancestor's last. The cost grows with depth, though each local matrix comes from its cache when
// unchanged.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        t = AffineTransform::concat(t, p->getNodeToParentTransform());
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// Measures from the anchor point instead of the content origin: with size 100 by 40 and a centred
// anchor, node-space (50, 20) becomes (0, 0). The anchor is subtracted even if it is ignored for
// positioning.
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// Covers this node's own content size; children reaching beyond it are not counted.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- look ------------------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    realOpacity_ = opacity;
    uint8_t parentOpacity = 255;
    if (parent_ && parent_->cascadeOpacity_) {
        parentOpacity = parent_->displayedOpacity_;
    }
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so it cannot wrap, and the division rounds down: 128 under a
    // parent at 128 gives 16384 / 255 = 64. The parent value 255 leaves the node's own opacity
    // unchanged.
    displayedOpacity_ = static_cast<uint8_t>(realOpacity_ * parentOpacity / 255);
    if (cascadeOpacity_) {
        for (Node* child : children_) {
            child->updateDisplayedOpacity(displayedOpacity_);
        }
    }
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    Color3B parentColor = Color3B::WHITE;
    if (parent_ && parent_->cascadeColor_) {
        parentColor = parent_->displayedColor_;
    }
    updateDisplayedColor(parentColor);
}

// Same scheme as opacity, channel by channel, with white as the neutral parent. The recursion
// stops at a node that does not cascade, so its children keep their own tint.
void Node::updateDisplayedColor(const Color3B& parent) {
    displayedColor_ = Color3B(static_cast<uint8_t>(realColor_.r * parent.r / 255),
                              static_cast<uint8_t>(realColor_.g * parent.g / 255),
                              static_cast<uint8_t>(realColor_.b * parent.b / 255));
    if (cascadeColor_) {
        for (Node* child : children_) {
            child->updateDisplayedColor(displayedColor_);
        }
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    // Switching off hands the children the neutral value, which undoes this node's influence at
    // once; switching on applies its current displayed opacity.
    uint8_t mine = enabled ? displayedOpacity_ : 255;
    for (Node* child : children_) {
        child->updateDisplayedOpacity(mine);
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    Color3B mine = enabled ? displayedColor_ : Color3B::WHITE;
    for (Node* child : children_) {
        child->updateDisplayedColor(mine);
    }
}

// ---- lifecycle -------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before children are entered, so that timers and actions started from their callbacks on
    // this node begin unpaused and children added meanwhile are entered by insertChild.
    running_ = true;
    resume();
    if (physicsBody_) {
        physics_hooks::onEnter(this, physicsBody_);
    }
    // Iterating over a copy keeps the loop valid when callbacks edit the list. A child added
    // during the loop is not in the copy and has already been entered by insertChild, so it is not
    // entered twice here.
    Vector<Node*> children = children_;
    for (Node* child : children) {
        child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    Vector<Node*> children = children_;
    for (Node* child : children) {
        child->onEnterTransitionDidFinish();
    }
}

void Node::onExit() {
    pause();
    // From here on, new timers and actions on this node start paused, and added children are not
    // entered until the node runs again.
    running_ = false;
    if (physicsBody_) {
        physics_hooks::onExit(this, physicsBody_);
    }
    Vector<Node*> children = children_;
    for (Node* child : children) {
        child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    getEventDispatcher()->removeEventListenersForTarget(this);
    Vector<Node*> children = children_;
    for (Node* child : children) {
        child->cleanup();
    }
}

// Affects this node alone; children are paused through their own onExit. The flag tells the
// destructor that the services may hold entries under this address.
void Node::pause() {
    engineBound_ = true;
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    engineBound_ = true;
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

// ---- actions ---------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    engineBound_ = true;
    // An action given to a node that is not running is added paused, and starts when onEnter calls
    // resume.
    getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    getActionManager()->removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    getActionManager()->removeAction(action);
}
void Node::stopActionByTag(int tag) {
    getActionManager()->removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    getActionManager()->removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return getActionManager()->getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// ---- scheduling ------------------------------------------------------------------------------

void Node::update(float) {}

void Node::scheduleUpdateWithPriority(int priority) {
    engineBound_ = true;
    // The callback captures a bare this, so the entry must be gone before the node is freed; the
    // destructor sees to that through engineBound_. Calling update through the lambda still
    // reaches a subclass override.
    getScheduler()->scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    getScheduler()->unscheduleUpdate(this);
}

void Node::schedule(const SchedulerFunc& callback, const std::string& key) {
    schedule(callback, 0, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(const SchedulerFunc& callback, float interval, const std::string& key) {
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(const SchedulerFunc& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    engineBound_ = true;
    getScheduler()->schedule(callback, this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(const SchedulerFunc& callback, float delay, const std::string& key) {
    engineBound_ = true;
    // Zero interval and zero repeats leave the delay as the only timing. The key together with
    // this node identifies the timer for unschedule and isScheduled.
    getScheduler()->schedule(callback, this, 0, 0, delay, !running_, key);
}

void Node::unschedule(const std::string& key) {
    getScheduler()->unschedule(key, this);
}
void Node::unscheduleAllCallbacks() {
    getScheduler()->unscheduleAllForTarget(this);
}
bool Node::isScheduled(const std::string& key) const {
    return getScheduler()->isScheduled(key, this);
}

// ---- drawing ---------------------------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t flags) {
    // Hides the whole subtree, not just this node. Pending sorting is skipped too and stays
    // flagged until the node is visible again.
    if (!visible_) {
        return;
    }
    AffineTransform world = AffineTransform::concat(getNodeToParentTransform(), parentTransform);
    // Must come before the loops: the first one stops at the first child with z of 0 or more,
    // which splits the list correctly only when it is sorted.
    sortAllChildren();
    size_t i = 0;
    for (; i < children_.size() && children_.at(i)->localZOrder_ < 0; ++i) {
        children_.at(i)->visit(renderer, world, flags);
    }
    // The node draws itself between its negative children and the rest. For z-orders -2, -1, 0, 3
    // the sequence is -2, -1, this node, 0, 3, with i carrying over so that the second loop
    // resumes where the first stopped.
    draw(renderer, world, flags);
    for (; i < children_.size(); ++i) {
        children_.at(i)->visit(renderer, world, flags);
    }
}

void Node::draw(Renderer*, const AffineTransform&, uint32_t) {}

// ---- physics and services --------------------------------------------------------------------

void Node::setPhysicsBody(PhysicsBody* body) {
    if (body == physicsBody_) {
        return;
    }
    // The old body leaves in the reverse of the order in which a body arrives: exit, then detach,
    // against attach, then enter. The exit and enter hooks run only on a running node; otherwise a
    // new body waits for the node's onEnter.
    if (physicsBody_) {
        if (running_) {
            physics_hooks::onExit(this, physicsBody_);
        }
        physics_hooks::detach(this, physicsBody_);
    }
    physicsBody_ = body;
    if (body) {
        physics_hooks::attach(this, body);
        if (running_) {
            physics_hooks::onEnter(this, body);
        }
    }
}

Scheduler* Node::getScheduler() const {
    return Director::getInstance()->getScheduler();
}
ActionManager* Node::getActionManager() const {
    return Director::getInstance()->getActionManager();
}
EventDispatcher* Node::getEventDispatcher() const {
    return Director::getInstance()->getEventDispatcher();
}

}  // namespace ax
