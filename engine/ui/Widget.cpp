/*
 * Turns touches on a node into press states, touch events and clicks. The listener's handlers
 * update pressing_ (a press is in progress) and highlighted_ (the finger is inside), and
 * updateVisualState picks the look from them and enabled_. Each touch step is passed up to parent
 * widgets before the widget's own callback runs, which lets a container take over by calling
 * cancelTouch. A press released inside emits ENDED and then runs the click callback; other endings
 * emit CANCELED if the press is still on.
 */
#include "ui/Widget.h"

#include "events/EventListenerTouchOneByOne.h"
#include "events/Touch.h"
#include "scene/EventDispatcher.h"

namespace ax::ui {

Widget* Widget::create() {
    return createAutoreleased<Widget>();
}

Widget::Widget() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Widget::~Widget() {
    if (listener_) {
        if (listener_->isRegistered()) {
            getEventDispatcher()->removeEventListener(listener_);
        }
        listener_->release();
    }
}

bool Widget::init() {
    if (!Node::init()) {
        return false;
    }
    listener_ = EventListenerTouchOneByOne::create();
    listener_->retain();
    listener_->setSwallowTouches(true);
    // The lambdas call virtual handlers, so a subclass override receives the touch. They hold a
    // bare this, which is why the destructor must unregister the listener.
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    return true;
}

void Widget::registerListener() {
    if (listener_ && touchEnabled_ && !listener_->isRegistered()) {
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    }
}

void Widget::onEnter() {
    // Cleaning a node up drops its listeners; a widget added again listens again.
    registerListener();
    Node::onEnter();
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Ends a running press silently: with pressing_ false, later moves and the lift emit nothing
    // to this widget's callback.
    if (!enabled) {
        highlighted_ = false;
        pressing_ = false;
    }
    updateVisualState();
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) {
        return;
    }
    touchEnabled_ = enabled;
    if (enabled) {
        registerListener();
    } else if (listener_ && listener_->isRegistered()) {
        getEventDispatcher()->removeEventListener(listener_);
        pressing_ = false;
        highlighted_ = false;
        updateVisualState();
    }
}

void Widget::setSwallowTouches(bool swallow) {
    if (listener_) {
        listener_->setSwallowTouches(swallow);
    }
}

bool Widget::isSwallowTouches() const {
    return listener_ && listener_->isSwallowTouches();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) {
        return;
    }
    highlighted_ = highlighted;
    updateVisualState();
}

void Widget::updateVisualState() {
    // Disabled wins over highlighted, so highlighting a disabled widget leaves its disabled look.
    if (!enabled_) {
        onPressStateChangedToDisabled();
    } else if (highlighted_) {
        onPressStateChangedToPressed();
    } else {
        onPressStateChangedToNormal();
    }
}

// Tests in the widget's own space, edges included: a 100 by 40 widget accepts (100, 40) and
// rejects (101, 20).
bool Widget::hitTest(const Vec2& worldPoint) const {
    Vec2 p = convertToNodeSpace(worldPoint);
    const Size& s = getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

// A point counts as clipped when it lies outside some ancestor widget that clips, however far up.
// The widget's own clipping flag plays no part.
bool Widget::isClippedOut(const Vec2& worldPoint) const {
    for (Node* n = getParent(); n; n = n->getParent()) {
        auto* w = dynamic_cast<Widget*>(n);
        if (w && w->clippingEnabled_ && !w->hitTest(worldPoint)) {
            return true;
        }
    }
    return false;
}

bool Widget::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

Widget* Widget::getParentWidget() const {
    for (Node* n = getParent(); n; n = n->getParent()) {
        if (auto* w = dynamic_cast<Widget*>(n)) {
            return w;
        }
    }
    return nullptr;
}

void Widget::emit(TouchEventType type) {
    if (touchCallback_) {
        TouchCallback callback = touchCallback_;  // the callback may replace itself
        callback(this, type);
    }
}

void Widget::propagate(TouchEventType type, Touch* touch) {
    forward(type, this, touch);
}

// Climbs one widget at a time: the base interceptTouchEvent calls forward again with the same
// sender, so the originating widget stays known. The chain stops at a widget whose
// propagateTouches_ is off or whose override does not pass the event on.
void Widget::forward(TouchEventType type, Widget* sender, Touch* touch) {
    if (!propagateTouches_) {
        return;
    }
    if (Widget* parent = getParentWidget()) {
        parent->interceptTouchEvent(type, sender, touch);
    }
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    forward(type, sender, touch);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    Vec2 p = touch->getLocation();
    if (!enabled_ || !touchEnabled_ || !isRunning() || !isVisibleInTree() || !hitTest(p) ||
        isClippedOut(p)) {
        return false;
    }
    retain();  // callbacks may remove the widget from the scene
    touchBegan_ = p;
    pressing_ = true;
    setHighlighted(true);
    propagate(TouchEventType::BEGAN, touch);
    emit(TouchEventType::BEGAN);
    release();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    retain();
    touchMoved_ = touch->getLocation();
    if (pressing_) {
        setHighlighted(hitTest(touchMoved_) && !isClippedOut(touchMoved_));
    }
    propagate(TouchEventType::MOVED, touch);
    // Checked again because a parent may have called cancelTouch during propagate; the callback
    // then has had CANCELED and must not get MOVED after it.
    if (pressing_) {
        emit(TouchEventType::MOVED);
    }
    release();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    retain();
    touchEnded_ = touch->getLocation();
    propagate(TouchEventType::ENDED, touch);
    // Read after propagate, so a parent that cancels at this point prevents the click, and before
    // the reset below, which clears both flags. Whether the finger is inside comes from the last
    // highlight update, not from the lift position.
    bool wasPressing = pressing_;
    bool inside = highlighted_;
    pressing_ = false;
    setHighlighted(false);
    if (wasPressing) {
        if (inside && enabled_) {
            emit(TouchEventType::ENDED);
            releaseUpEvent();
        } else {
            emit(TouchEventType::CANCELED);
        }
    }
    release();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    retain();
    propagate(TouchEventType::CANCELED, touch);
    cancelTouch();
    release();
}

// Clearing pressing_ before the callback makes repeated or nested calls return early, so one press
// reports CANCELED once.
void Widget::cancelTouch() {
    if (!pressing_) {
        return;
    }
    pressing_ = false;
    setHighlighted(false);
    emit(TouchEventType::CANCELED);
}

void Widget::releaseUpEvent() {
    if (clickCallback_) {
        // Runs a copy, so the callback can replace clickCallback_ without destroying the function
        // being executed.
        ClickCallback callback = clickCallback_;
        callback(this);
    }
}

}  // namespace ax::ui
