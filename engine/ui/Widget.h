#pragma once

#include <functional>

#include "scene/Node.h"

namespace ax {

class Event;
class EventListenerTouchOneByOne;
class Touch;

namespace ui {

// The base of the touchable widgets (a plain Widget is a container and ignores touches until
// setTouchEnabled(true); the controls enable themselves). A touch-enabled widget claims a touch
// that begins inside it (hitTest, in node space), swallowing it by default so that nothing
// underneath reacts. While the finger stays inside, the widget is highlighted (pressed); the touch
// callback sees BEGAN/MOVED/ENDED/CANCELED, and the click callback runs when the touch ends inside.
// A touch that slides out and is released outside ends as CANCELED, without a click. Disabled or
// invisible widgets (or those under an invisible parent) ignore touches.
//
// Touches also travel up to the nearest ancestor widget (interceptTouchEvent): a page view can
// take over a drag that began on a button on one of its pages.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    enum class TextureResType { LOCAL, PLIST };
    using TouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ClickCallback = std::function<void(Ref*)>;

    static Widget* create();
    Widget();
    ~Widget() override;
    bool init() override;

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    void setPropagateTouchEvents(bool propagate) { propagateTouches_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouches_; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }

    void addTouchEventListener(const TouchCallback& callback) { touchCallback_ = callback; }
    void addClickEventListener(const ClickCallback& callback) { clickCallback_ = callback; }

    // Whether a world point lies in the widget's content rect. Override for other shapes.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // A widget shown through a clipping ancestor (a page view) only reacts inside its clip.
    bool isClippedOut(const Vec2& worldPoint) const;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // Ends the current press as CANCELED (used when an ancestor takes the touch over).
    void cancelTouch();
    // Called on ancestors for every touch phase a descendant receives.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    const Vec2& getTouchBeganPosition() const { return touchBegan_; }
    const Vec2& getTouchMovePosition() const { return touchMoved_; }
    const Vec2& getTouchEndPosition() const { return touchEnded_; }

    void onEnter() override;

protected:
    // Visual state hooks; the base shows nothing.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    // A click, after the touch callback's ENDED.
    virtual void releaseUpEvent();
    void updateVisualState();
    bool isVisibleInTree() const;
    Widget* getParentWidget() const;
    void propagate(TouchEventType type, Touch* touch);
    // Hands a descendant's touch phase on to the nearest ancestor widget.
    void forward(TouchEventType type, Widget* sender, Touch* touch);
    void emit(TouchEventType type);
    bool clippingEnabled_ = false;

private:
    void registerListener();

    EventListenerTouchOneByOne* listener_ = nullptr;
    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool highlighted_ = false;
    bool propagateTouches_ = true;
    bool pressing_ = false;
    Vec2 touchBegan_, touchMoved_, touchEnded_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
};

}  // namespace ui
}  // namespace ax
