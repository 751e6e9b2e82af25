#pragma once

#include <array>

#include "scene/Layer.h"
#include "ui/CheckBox.h"
#include "ui/Widget.h"

class GlobalParameter;

namespace ax {
class Scene;
namespace ui {
class Button;
class PageView;
}  // namespace ui
}  // namespace ax

// The screen between the hub's level button and a story battle: two pages of ten levels showing
// which are unlocked and how many stars each has earned. The unlock and star state is read once,
// when the screen is built; locked levels ignore taps.
class LevelSelectScene : public ax::Layer {
public:
    static constexpr int kLevelCount = 20;
    static constexpr int kLevelsPerPage = 10;
    static constexpr int kBackTag = 1;

    static ax::Scene* createScene(GlobalParameter& global);
    static LevelSelectScene* create(GlobalParameter& global);
    bool init() override;
    void update(float dt) override;

    void initLevelData();
    void menuLevelCallback(ax::Ref* sender, ax::ui::Widget::TouchEventType type);
    void menuCallback(ax::Ref* sender, ax::ui::Widget::TouchEventType type);
    void menuCallbacksound(ax::Ref* sender, ax::ui::CheckBox::EventType type);
    void menuCallbackmusic(ax::Ref* sender, ax::ui::CheckBox::EventType type);

    // Read-outs for tests: the button of level n (1..20) and the view holding them.
    ax::ui::Button* getLevelButton(int level) const;
    ax::ui::PageView* getPageView() const { return pageView_; }
    ax::ui::Button* getBackButton() const { return backButton_; }

private:
    GlobalParameter& global_;
    explicit LevelSelectScene(GlobalParameter& global) : global_(global) {}
    void addLevelButton(ax::Node* page, int slot, int level);
    void addStars(ax::Node* button, int stars);

    ax::ui::PageView* pageView_ = nullptr;
    ax::ui::Button* backButton_ = nullptr;
    std::array<ax::ui::Button*, kLevelCount> levelButtons_{};
};
