#include <vector>

#include "UiTestSupport.h"
#include "scene/DrawNode.h"
#include "ui/Button.h"
#include "ui/PageView.h"

using namespace ax;
using namespace ax::ui;
using ui_test::UiTest;

namespace {

// Three 200x100 pages with the view's bottom-left corner at (100, 100); page 1 carries a button
// in its middle.
class PageViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        view = PageView::create();
        view->setAnchorPoint(Vec2());
        view->setPosition(100, 100);
        view->setContentSize(Size(200, 100));
        for (int i = 0; i < 3; ++i) {
            view->addPage(Widget::create());
        }
        button = Button::create(texture("pv_btn.png", 80, 40, Color4B::WHITE));
        button->setPosition(100, 50);
        button->addClickEventListener([this](Ref*) { ++clicks; });
        button->addTouchEventListener(
            [this](Ref*, Widget::TouchEventType t) { buttonEvents.push_back(t); });
        view->getPage(1)->addChild(button);
        view->addEventListener(
            [this](Ref*, PageView::EventType) { turns.push_back(view->getCurrentPageIndex()); });
        scene_->addChild(view);
        frame();
    }
    void settle() { frame(30); }

    PageView* view = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    std::vector<Widget::TouchEventType> buttonEvents;
    std::vector<size_t> turns;
};

TEST_F(PageViewTest, DragPastThresholdTurnsShortDragSnapsBack) {
    EXPECT_EQ(view->getPageCount(), 3u);
    drag(250, 150, 200, 150);  // 50 of 200 > 15 %
    EXPECT_TRUE(view->isScrolling());
    settle();
    EXPECT_EQ(view->getCurrentPageIndex(), 1u);
    EXPECT_FLOAT_EQ(view->getScrollOffset(), -200);
    EXPECT_EQ(turns, (std::vector<size_t>{1}));

    drag(150, 150, 170, 150);  // 20: not enough
    settle();
    EXPECT_EQ(view->getCurrentPageIndex(), 1u);
    EXPECT_FLOAT_EQ(view->getScrollOffset(), -200);

    drag(290, 150, 110, 150);  // a long drag lands on the nearest page
    settle();
    EXPECT_EQ(view->getCurrentPageIndex(), 2u);
    drag(110, 150, 290, 150, 3);
    drag(290, 150, 110, 150, 3);  // a new touch during the slide grabs the strip
    settle();
    EXPECT_EQ(view->getCurrentPageIndex(), 2u);

    drag(150, 150, 100, 150);  // no page after the last
    settle();
    EXPECT_EQ(view->getCurrentPageIndex(), 2u);
    EXPECT_EQ(turns, (std::vector<size_t>{1, 2}));
}

TEST_F(PageViewTest, ButtonOnAPageClicksOnTapAndYieldsToADrag) {
    tap(200, 150);  // page 1 is off to the right: its button is clipped out
    EXPECT_TRUE(buttonEvents.empty());
    tap(400, 150);  // where page 1's button would be drawn, outside the view
    EXPECT_TRUE(buttonEvents.empty());

    view->setCurrentPageIndex(1);
    EXPECT_TRUE(turns.empty());  // jumping reports nothing
    tap(200, 150);
    EXPECT_EQ(clicks, 1);

    buttonEvents.clear();
    drag(200, 150, 120, 150);  // starts on the button
    settle();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(buttonEvents.front(), Widget::TouchEventType::BEGAN);
    EXPECT_EQ(buttonEvents.back(), Widget::TouchEventType::CANCELED);
    EXPECT_EQ(view->getCurrentPageIndex(), 2u);
}

TEST_F(PageViewTest, ScrollToPageIndicatorAndRemoval) {
    view->scrollToPage(2);
    EXPECT_EQ(view->getCurrentPageIndex(), 0u);
    frame(3);
    EXPECT_LT(view->getScrollOffset(), 0);
    EXPECT_GT(view->getScrollOffset(), -400);
    settle();
    EXPECT_EQ(view->getCurrentPageIndex(), 2u);
    EXPECT_EQ(turns, (std::vector<size_t>{2}));

    view->setIndicatorEnabled(true);
    EXPECT_TRUE(view->getIndicator()->isVisible());

    view->removePageAtIndex(2);
    EXPECT_EQ(view->getPageCount(), 2u);
    EXPECT_EQ(view->getCurrentPageIndex(), 1u);
    EXPECT_FLOAT_EQ(view->getScrollOffset(), -200);
    view->removeAllPages();
    drag(250, 150, 100, 150);  // nothing to turn to, nothing breaks
    settle();
    EXPECT_EQ(view->getCurrentPageIndex(), 0u);
}

}  // namespace
