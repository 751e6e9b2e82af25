#pragma once

#include <functional>

#include "base/Vector.h"
#include "ui/Widget.h"

namespace ax {
class ClippingNode;
class DrawNode;
}  // namespace ax

namespace ax::ui {

// Horizontal pages the size of the view, shown through a clip. Dragging moves them with the
// finger; on release they settle on the nearest page, or on the next one in the direction of a
// drag longer than the turn threshold (a fraction of the width). A drag that
// starts on a widget on a page takes the touch from it once it moves past a few points. A row of
// dots under the pages shows where you are. Every settle on a different page reports TURNING.
class PageView : public Widget {
public:
    enum class EventType { TURNING };
    using EventCallback = std::function<void(Ref*, EventType)>;

    static PageView* create();
    PageView();
    ~PageView() override;
    bool init() override;

    void addPage(Widget* page);
    void insertPage(Widget* page, size_t index);
    void removePage(Widget* page);
    void removePageAtIndex(size_t index);
    void removeAllPages();
    size_t getPageCount() const { return pages_.size(); }
    Widget* getPage(size_t index) const;
    const Vector<Widget*>& getPages() const { return pages_; }

    // Jumps without animation or event.
    void setCurrentPageIndex(size_t index);
    // Slides there (in `duration` seconds) and reports TURNING when it arrives.
    void scrollToPage(size_t index, float duration = 0.3f);
    size_t getCurrentPageIndex() const { return current_; }
    bool isScrolling() const { return scrolling_; }

    void setIndicatorEnabled(bool enabled);
    bool isIndicatorEnabled() const { return indicatorEnabled_; }
    // Node-space position of the indicator row's centre (default: centred, 20 points up).
    void setIndicatorPosition(const Vec2& position);
    void setIndicatorSelectedColor(const Color3B& color);
    void setIndicatorColor(const Color3B& color);
    DrawNode* getIndicator() const { return indicator_; }

    // Fraction of the width a drag must cover to turn the page (default 0.15).
    void setTurnThreshold(float fraction) { turnThreshold_ = fraction; }
    void addEventListener(const EventCallback& callback) { eventCallback_ = callback; }
    // Horizontal position of the page strip (0 shows page 0, -width page 1, ...).
    float getScrollOffset() const;

    void setContentSize(const Size& size) override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    void update(float dt) override;

private:
    void layoutPages();
    void updateStencil();
    void refreshIndicator();
    void dragBy(float dx);
    void settle();
    void startScroll(size_t index, float duration);
    void setOffset(float x);
    void handleDrag(TouchEventType type, Touch* touch, Widget* sender);

    Vector<Widget*> pages_;
    ClippingNode* clipper_ = nullptr;
    DrawNode* stencil_ = nullptr;
    Node* strip_ = nullptr;
    DrawNode* indicator_ = nullptr;
    bool indicatorEnabled_ = false;
    Vec2 indicatorPosition_;
    bool indicatorPositionSet_ = false;
    Color3B indicatorColor_{150, 150, 150};
    Color3B indicatorSelectedColor_{255, 255, 255};
    size_t current_ = 0;
    float turnThreshold_ = 0.15f;
    EventCallback eventCallback_;

    bool dragging_ = false;
    bool touchDown_ = false;
    Vec2 dragStart_;
    float dragStartOffset_ = 0;
    bool scrolling_ = false;
    float scrollFrom_ = 0, scrollTo_ = 0, scrollTime_ = 0, scrollDuration_ = 0;
    size_t scrollTarget_ = 0;
    bool scrollReports_ = false;
};

}  // namespace ax::ui
