/*
 * Lays pages side by side on a strip node and moves that strip behind a clipping rectangle. Page i
 * sits at i times the width, so showing it means a strip offset of minus that amount. Touches on
 * the view and those passed up from widgets inside pages both end in handleDrag, which moves the
 * strip and calls settle on release. settle picks a page and startScroll sets up the slide that
 * update carries out frame by frame. current_ changes only when a slide finishes, a page is set
 * directly or pages are removed.
 */
#include "ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "events/Touch.h"
#include "scene/ClippingNode.h"
#include "scene/DrawNode.h"

namespace ax::ui {

namespace {

// A finger must move this far before a press on a page's widget becomes a drag.
constexpr float DRAG_START_DISTANCE = 10;
// How far the strip may be pulled past the first or last page, as a fraction of the width.
constexpr float OVERSCROLL = 0.25f;
constexpr float DOT_RADIUS = 6;
constexpr float DOT_SPACING = 24;

}  // namespace

PageView* PageView::create() {
    return createAutoreleased<PageView>();
}

PageView::PageView() = default;

PageView::~PageView() = default;

bool PageView::init() {
    if (!Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    clippingEnabled_ = true;
    stencil_ = DrawNode::create();
    clipper_ = ClippingNode::create(stencil_);
    strip_ = Node::create();
    clipper_->addChild(strip_);
    addChild(clipper_);
    indicator_ = DrawNode::create();
    indicator_->setVisible(false);
    addChild(indicator_, 10);
    // Slides advance in update, so without this a timed scroll would never move.
    scheduleUpdate();
    return true;
}

void PageView::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    // The clip shape and the page positions both derive from the size, so both are rebuilt on each
    // change.
    updateStencil();
    layoutPages();
}

void PageView::updateStencil() {
    if (!stencil_) {
        return;
    }
    const Size& s = getContentSize();
    stencil_->clear();
    stencil_->drawSolidRect(Vec2(), Vec2(s.width, s.height), Color4F::WHITE);
}

void PageView::addPage(Widget* page) {
    insertPage(page, pages_.size());
}

void PageView::insertPage(Widget* page, size_t index) {
    // A page already in the list is ignored, because a node can have only one parent and one place
    // on the strip. An index past the end appends.
    if (!page || pages_.contains(page)) {
        return;
    }
    index = std::min(index, pages_.size());
    pages_.insert(index, page);
    strip_->addChild(page);
    layoutPages();
}

void PageView::removePage(Widget* page) {
    long index = pages_.getIndex(page);
    if (index >= 0) {
        removePageAtIndex(size_t(index));
    }
}

void PageView::removePageAtIndex(size_t index) {
    if (index >= pages_.size()) {
        return;
    }
    Widget* page = pages_.at(index);
    // The page leaves the strip while the list still holds it, so the pointer stays valid for the
    // call.
    strip_->removeChild(page, true);
    pages_.erase(index);
    // Keeps current_ a valid index. Removing the last of three pages while it is shown moves
    // current_ from 2 to 1; an emptied view goes back to 0.
    if (current_ >= pages_.size() && current_ > 0) {
        current_ = pages_.empty() ? 0 : pages_.size() - 1;
    }
    layoutPages();
}

void PageView::removeAllPages() {
    for (Widget* page : pages_) {
        strip_->removeChild(page, true);
    }
    pages_.clear();
    current_ = 0;
    layoutPages();
}

Widget* PageView::getPage(size_t index) const {
    return index < pages_.size() ? pages_.at(index) : nullptr;
}

// Gives every page the view's size and snaps the strip to the current page, dropping any slide in
// progress because its start and target were computed for the old layout. At width 300, page 2
// sits at x = 600 and is shown with offset -600.
void PageView::layoutPages() {
    const Size& s = getContentSize();
    for (size_t i = 0; i < pages_.size(); ++i) {
        Widget* page = pages_.at(i);
        page->setContentSize(s);
        page->setAnchorPoint(Vec2());
        page->setPosition(float(i) * s.width, 0);
    }
    scrolling_ = false;
    setOffset(-float(current_) * s.width);
    refreshIndicator();
}

float PageView::getScrollOffset() const {
    return strip_->getPositionX();
}

void PageView::setOffset(float x) {
    strip_->setPositionX(x);
}

// Jumps without a slide and without a TURNING event, which only update sends. An index past the
// end selects the last page.
void PageView::setCurrentPageIndex(size_t index) {
    if (pages_.empty()) {
        return;
    }
    current_ = std::min(index, pages_.size() - 1);
    scrolling_ = false;
    setOffset(-float(current_) * getContentSize().width);
    refreshIndicator();
}

void PageView::scrollToPage(size_t index, float duration) {
    if (pages_.empty()) {
        return;
    }
    startScroll(std::min(index, pages_.size() - 1), duration);
}

void PageView::startScroll(size_t index, float duration) {
    // Starting from the present offset lets a new slide take over from a running one or from a
    // drag without a jump.
    scrollFrom_ = getScrollOffset();
    scrollTo_ = -float(index) * getContentSize().width;
    scrollTime_ = 0;
    scrollDuration_ = duration;
    scrollTarget_ = index;
    scrolling_ = true;
    if (duration <= 0) {
        // With no duration the scroll finishes inside this call, including any TURNING event.
        update(0);
    }
}

void PageView::update(float dt) {
    if (!scrolling_) {
        return;
    }
    scrollTime_ += dt;
    float p = scrollDuration_ > 0 ? std::min(1.0f, scrollTime_ / scrollDuration_) : 1.0f;
    // Cubic ease-out: fast at first, slow at the end. Halfway through the time p is 0.5 and eased
    // is 0.875, so a slide from 0 to -300 is already at -262.5.
    float eased = 1 - (1 - p) * (1 - p) * (1 - p);
    setOffset(scrollFrom_ + (scrollTo_ - scrollFrom_) * eased);
    if (p < 1) {
        return;
    }
    // The slide is closed and current_ updated before the callback, so a listener reads the new
    // page and may start another scroll.
    scrolling_ = false;
    size_t previous = current_;
    current_ = scrollTarget_;
    refreshIndicator();
    // Sliding back to the same page after a short drag is not a turn and stays silent.
    if (previous != current_ && eventCallback_) {
        retain();
        EventCallback callback = eventCallback_;
        callback(this, EventType::TURNING);
        release();
    }
}

void PageView::settle() {
    float w = getContentSize().width;
    if (pages_.empty() || w <= 0) {
        return;
    }
    float offset = getScrollOffset();
    float moved = offset + float(current_) * w;  // > 0: dragged right, towards earlier pages
    // Rounding picks the page nearest to the strip. If that is still the current one, a drag
    // beyond the threshold turns the page anyway. With width 300, current page 1, threshold 0.2
    // and offset -380, moved is -80, past the limit of 60, so the target goes from 1 to 2.
    long target = std::lround(-offset / w);
    if (target == long(current_) && std::fabs(moved) > turnThreshold_ * w) {
        target += moved < 0 ? 1 : -1;
    }
    // At the first or last page the extra step would leave the range, so the strip springs back
    // instead.
    target = std::clamp(target, 0L, long(pages_.size()) - 1);
    startScroll(size_t(target), 0.25f);
}

void PageView::handleDrag(TouchEventType type, Touch* touch, Widget* sender) {
    Vec2 p = touch->getLocation();
    switch (type) {
        case TouchEventType::BEGAN:
            touchDown_ = true;
            dragging_ = false;
            dragStart_ = p;
            scrolling_ = false;  // a finger stops a slide where it is
            // Read after the slide is stopped; the drag adds the finger's travel to this, so the
            // strip does not jump when caught midway.
            dragStartOffset_ = getScrollOffset();
            break;
        case TouchEventType::MOVED: {
            if (!touchDown_) {
                return;
            }
            float dx = p.x - dragStart_.x;
            if (!dragging_ && std::fabs(dx) > DRAG_START_DISTANCE) {
                dragging_ = true;
                // Once the drag takes over, the pressed widget has to give up its touch. When the
                // view itself was pressed there is nothing to cancel.
                if (sender && sender != this) {
                    sender->cancelTouch();
                }
            }
            if (dragging_) {
                float w = getContentSize().width;
                // Three pages of width 300 allow offsets from -675 to 75: the last page at -600
                // and the first at 0, each with 75 of overscroll.
                float lo = -float(pages_.empty() ? 0 : pages_.size() - 1) * w - OVERSCROLL * w;
                setOffset(std::clamp(dragStartOffset_ + dx, lo, OVERSCROLL * w));
            }
            break;
        }
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            // An end without a matching start must not call settle, as that would restart a slide.
            if (!touchDown_) {
                return;
            }
            touchDown_ = false;
            dragging_ = false;
            // Runs even if no drag began, because the touch may have stopped a slide between two
            // pages.
            settle();
            break;
    }
}

bool PageView::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event)) {
        return false;
    }
    // Tracking starts only for touches the base class accepts; the later events then rely on
    // touchDown_.
    handleDrag(TouchEventType::BEGAN, touch, this);
    return true;
}

void PageView::onTouchMoved(Touch* touch, Event* event) {
    Widget::onTouchMoved(touch, event);
    handleDrag(TouchEventType::MOVED, touch, this);
}

void PageView::onTouchEnded(Touch* touch, Event* event) {
    Widget::onTouchEnded(touch, event);
    handleDrag(TouchEventType::ENDED, touch, this);
}

void PageView::onTouchCancelled(Touch* touch, Event* event) {
    Widget::onTouchCancelled(touch, event);
    handleDrag(TouchEventType::CANCELED, touch, this);
}

void PageView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // The sender is passed on so a drag can cancel that widget's press. The base call afterwards
    // lets the event travel further.
    handleDrag(type, touch, sender);
    Widget::interceptTouchEvent(type, sender, touch);
}

void PageView::setIndicatorEnabled(bool enabled) {
    indicatorEnabled_ = enabled;
    indicator_->setVisible(enabled);
    refreshIndicator();
}

void PageView::setIndicatorPosition(const Vec2& position) {
    indicatorPosition_ = position;
    indicatorPositionSet_ = true;
    refreshIndicator();
}

void PageView::setIndicatorSelectedColor(const Color3B& color) {
    indicatorSelectedColor_ = color;
    refreshIndicator();
}

void PageView::setIndicatorColor(const Color3B& color) {
    indicatorColor_ = color;
    refreshIndicator();
}

void PageView::refreshIndicator() {
    if (!indicator_) {
        return;
    }
    // The dots are redrawn from scratch, so clearing comes before the early return and a disabled
    // or empty indicator leaves no old dots.
    indicator_->clear();
    if (!indicatorEnabled_ || pages_.empty()) {
        return;
    }
    Vec2 centre =
        indicatorPositionSet_ ? indicatorPosition_ : Vec2(getContentSize().width * 0.5f, 20);
    // Centres the row: three pages in a view 300 wide have their middle at 150, so x0 is 126 and
    // the dots fall at 126, 150 and 174.
    float x0 = centre.x - DOT_SPACING * float(pages_.size() - 1) * 0.5f;
    for (size_t i = 0; i < pages_.size(); ++i) {
        const Color3B& c = i == current_ ? indicatorSelectedColor_ : indicatorColor_;
        indicator_->drawDot(Vec2(x0 + DOT_SPACING * float(i), centre.y), DOT_RADIUS, Color4F(c));
    }
}

}  // namespace ax::ui
