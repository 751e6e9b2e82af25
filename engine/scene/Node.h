#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "base/AffineTransform.h"
#include "base/Color.h"
#include "base/Rect.h"
#include "base/Ref.h"
#include "base/Vector.h"
#include "scheduler/Scheduler.h"

namespace ax {

class Action;
class ActionManager;
class EventDispatcher;
class PhysicsBody;
class Renderer;
class Scene;

// The scene-graph element. Its local transform applies, in order: the anchor offset (anchor times
// content size), scale, skew, rotation (degrees, clockwise) and then the position in the parent.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // Hierarchy
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const Vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    void setParent(Node* parent);
    Scene* getScene() const;
    virtual void reorderChild(Node* child, int localZOrder);
    // Orders children by local z-order, then by arrival.
    void sortAllChildren();

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    unsigned long getOrderOfArrival() const { return orderOfArrival_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    // Geometry
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Position as a fraction of the parent's content size.
    void setNormalizedPosition(const Vec2& p);
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    }
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    void setScale(float sx, float sy);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    // Transforms and conversions
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The content rect in the parent's space.
    Rect getBoundingBox() const;

    // Look
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // Lifecycle
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops actions, timers and listeners of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Scheduling (paused while the node is not running)
    virtual void update(float dt);
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(const SchedulerFunc& callback, const std::string& key);
    void schedule(const SchedulerFunc& callback, float interval, const std::string& key);
    void schedule(const SchedulerFunc& callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const SchedulerFunc& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    void pause();
    void resume();

    // Drawing: visit walks the subtree in z order and calls draw with the node-to-world transform.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t flags);
    virtual void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags);

    // Physics (see engine/physics)
    void setPhysicsBody(PhysicsBody* body);
    PhysicsBody* getPhysicsBody() const { return physicsBody_; }

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

    // Bumped whenever any node's children or z order change; lets caches of draw order invalidate.
    static unsigned long getSceneGraphRevision() { return sceneGraphRevision_; }
    // Bumped on this thread whenever a node's own transform or its parent changes, or a node
    // goes away: transforms derived from nodes and remembered since then are still right while
    // it stays the same. Per thread, as nodes are (a worker's nodes are not the main thread's).
    static unsigned long getTransformRevision() { return transformRevision_; }

    Node();

protected:
    void markTransformDirty() {
        transformDirty_ = true;
        ++transformRevision_;
    }
    virtual void onChildAdded(Node*) {}
    void detachChild(Node* child, bool cleanup);
    static void bumpSceneGraphRevision() { ++sceneGraphRevision_; }

    Node* parent_ = nullptr;
    Vector<Node*> children_;
    bool childrenDirty_ = false;

private:
    void insertChild(Node* child, int z);

    int localZOrder_ = 0;
    unsigned long orderOfArrival_ = 0;
    int tag_ = INVALID_TAG;
    std::string name_;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    bool ignoreAnchor_ = false;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    uint8_t realOpacity_ = 255, displayedOpacity_ = 255;
    Color3B realColor_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;

    bool running_ = false;
    // Set once the node has anything in the scheduler, action manager or event dispatcher;
    // only such a node must be looked up there when it dies. Nodes of the shot solver's
    // off-screen world never are, and die on its worker thread without touching them.
    bool engineBound_ = false;
    PhysicsBody* physicsBody_ = nullptr;

    friend class EventDispatcher;

    // Atomic: the shot solver adds and removes children of an off-screen layer on its worker
    // thread while the main thread edits the visible scene graph.
    static std::atomic<unsigned long> sceneGraphRevision_;
    static thread_local unsigned long transformRevision_;
    static std::atomic<unsigned long> arrivalCounter_;
};

}  // namespace ax
