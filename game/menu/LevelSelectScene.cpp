/*
 * Builds the paged grid of level buttons once, in init, and then only reacts to taps. Each button
 * carries its level number as its tag; a click stores that number in the shared GlobalParameter
 * and replaces the scene with the battle's loading scene, while the back button returns to the
 * hub. Locked levels get no touch listener at all, so their state can't change until the screen is
 * built again. The per-frame update does nothing but pump host events.
 */
#include "game/menu/LevelSelectScene.h"

#include "game/battle/BattleExit.h"
#include "game/data/GlobalParameter.h"
#include "game/data/LevelDatas.h"
#include "game/data/MySoundManager.h"
#include "game/display/ButtonTouch.h"
#include "game/display/GameCommonUtils.h"
#include "game/display/ScreenLayout.h"
#include "game/menu/MainScene.h"
#include "game/platform/GameHelperBridge.h"
#include "scene/Director.h"
#include "scene/LabelAtlas.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/PageView.h"

namespace {

constexpr const char* kLevelImage = "gameUI/anniu_guanka1.png";
constexpr const char* kLock = "gameUI/tubiao_guankasuo.png";
constexpr const char* kStarOn = "gameUI/tubiao_xingxing1.png";
constexpr const char* kStarOff = "gameUI/tubiao_xingxing2.png";
constexpr const char* kCompleted = "gameUI/ziti_yiwangcheng.png";
constexpr int kColumns = 5;

// A null scene leaves the current one running, so a failed build costs the player a tap and not
// the screen.
void replaceWith(ax::Scene* scene) {
    if (scene) {
        ax::Director::getInstance()->replaceScene(scene);
    }
}

}  // namespace

ax::Scene* LevelSelectScene::createScene(GlobalParameter& global) {
    return ScreenLayout::sceneWith<LevelSelectScene>(global);
}

// The layer is handed to the autorelease pool only after init succeeds; on failure nothing else
// owns it, so it is deleted directly.
LevelSelectScene* LevelSelectScene::create(GlobalParameter& global) {
    auto* layer = new LevelSelectScene(global);
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LevelSelectScene::init() {
    if (!ax::Layer::init()) {
        return false;
    }
    LevelDatas::getInstance();
    ScreenLayout::addBackground(this);
    initLevelData();

    // The last argument means "off", hence the negated setting: with music on, the switch starts
    // unselected.
    ax::ui::CheckBox* music = ScreenLayout::addSoundSwitch(
        this, "gameUI/anniu_shengyin.png", ax::Vec2(1686, 1000), !MySoundManager::getMusicIsOn());
    if (music) {
        music->addEventListener([this](ax::Ref* sender, ax::ui::CheckBox::EventType type) {
            menuCallbacksound(sender, type);
        });
    }
    ax::ui::CheckBox* effects =
        ScreenLayout::addSoundSwitch(this, "gameUI/anniu_yinyue.png", ax::Vec2(1826, 1000),
                                     !MySoundManager::getSoundEffectIsOn());
    if (effects) {
        effects->addEventListener([this](ax::Ref* sender, ax::ui::CheckBox::EventType type) {
            menuCallbackmusic(sender, type);
        });
    }
    backButton_ = ax::ui::Button::create("gameUI/anniu_fanhui.png");
    if (backButton_) {
        backButton_->setPosition(ax::Vec2(100, 70));
        backButton_->setTag(kBackTag);
        backButton_->addTouchEventListener(
            [this](ax::Ref* sender, ax::ui::Widget::TouchEventType type) {
                menuCallback(sender, type);
            });
        addChild(backButton_, 2);
    }
    // Without this update is not called and host events are not pumped while the screen is open.
    scheduleUpdate();
    return true;
}

void LevelSelectScene::initLevelData() {
    ax::Director* director = ax::Director::getInstance();
    ax::Size visible = director->getVisibleSize();
    ax::Size pageSize(visible.width * 0.9f, visible.height * 0.8f);
    pageView_ = ax::ui::PageView::create();
    pageView_->setContentSize(pageSize);
    pageView_->setAnchorPoint(ax::Vec2(0, 0));
    // The margins of 5 % and 10 % centre a page of 90 % x 80 %: a 1920 x 1080 area at origin (0,
    // 0) gives a 1728 x 864 page at (96, 108).
    pageView_->setPosition(director->getVisibleOrigin() +
                           ax::Vec2(visible.width * 0.05f, visible.height * 0.1f));
    pageView_->setIndicatorEnabled(true);
    pageView_->setIndicatorPosition(ax::Vec2(pageSize.width / 2, 5));
    addChild(pageView_, 1);
    // The division is whole, 20 / 10 = 2 pages, so kLevelCount must stay a multiple of
    // kLevelsPerPage or the last levels get no button. Levels count from 1: page 1, slot 3 is
    // level 14.
    for (int page = 0; page < kLevelCount / kLevelsPerPage; ++page) {
        ax::ui::Widget* container = ax::ui::Widget::create();
        container->setContentSize(pageSize);
        for (int slot = 0; slot < kLevelsPerPage; ++slot) {
            addLevelButton(container, slot, page * kLevelsPerPage + slot + 1);
        }
        pageView_->addPage(container);
    }
    pageView_->setCurrentPageIndex(0);
}

void LevelSelectScene::addLevelButton(ax::Node* page, int slot, int level) {
    ax::ui::Button* button = ax::ui::Button::create(kLevelImage);
    if (!button) {
        return;
    }
    GlobalParameter* gp = &global_;
    ax::Size size = button->getContentSize();
    float w = size.width;
    float h = size.height;
    int column = slot % kColumns;
    int row = slot / kColumns;
    // Five columns run left to right and two rows top to bottom. With a 200 x 200 image, columns
    // start at x 150 and step by 250; row 0 lies at y 3 * 300 - 430 = 470 and row 1 at 170.
    button->setPosition(ax::Vec2(static_cast<float>(column) * (w + 50) + w / 2 + 50,
                                 static_cast<float>(3 - row) * (h + 100) - 100 - h / 2 - 230));
    // menuLevelCallback reads the level back from this tag, so it must stay the plain 1-based
    // number.
    button->setTag(level);
    page->addChild(button);
    // Stored before the unlock check, so getLevelButton finds locked levels too.
    levelButtons_[static_cast<size_t>(level - 1)] = button;

    if (ax::LabelAtlas* number = GameCommonUtils::getNumTxetAtlax(std::to_string(level))) {
        number->setAnchorPoint(ax::Vec2(0.5f, 0.5f));
        number->setScale(1.5f);
        number->setPosition(ax::Vec2(w / 2, -50));
        button->addChild(number, 1);
    }
    // A locked level ends here: it has its number and a lock, but no listener, stars or completed
    // mark.
    if (!gp->getIsLevelUnlock(level)) {
        if (ax::Sprite* lock = ax::Sprite::create(kLock)) {
            lock->setPosition(ax::Vec2(w / 2, h / 2));
            button->addChild(lock, 2);
        }
        return;
    }
    button->addTouchEventListener([this](ax::Ref* sender, ax::ui::Widget::TouchEventType type) {
        menuLevelCallback(sender, type);
    });
    // An unlocked level with no stars shows three empty ones; from one star on the completed mark
    // is added.
    int stars = gp->getLevelStar(level);
    addStars(button, stars);
    if (stars > 0) {
        if (ax::Sprite* done = ax::Sprite::create(kCompleted)) {
            done->setPosition(ax::Vec2(w / 2, h / 2));
            button->addChild(done, 2);
        }
    }
}

// Lights the first `stars` of three: 2 gives on, on, off, and anything above 3 lights all three. A
// star 40 wide puts the centres at x 44, 84 and 124. The node names tell lit stars from empty
// ones.
void LevelSelectScene::addStars(ax::Node* button, int stars) {
    for (int k = 0; k < 3; ++k) {
        ax::Sprite* star = ax::Sprite::create(k < stars ? kStarOn : kStarOff);
        if (!star) {
            continue;
        }
        float width = star->getContentSize().width;
        star->setPosition(ax::Vec2((static_cast<float>(k) + 0.5f) * width + 24, 30));
        star->setName(k < stars ? "starOn" : "starOff");
        button->addChild(star, 1);
    }
}

// Null for a level outside 1..kLevelCount, and also for one whose button image failed to load.
ax::ui::Button* LevelSelectScene::getLevelButton(int level) const {
    if (level < 1 || level > kLevelCount) {
        return nullptr;
    }
    return levelButtons_[static_cast<size_t>(level - 1)];
}

void LevelSelectScene::update(float) {
    GameHelperBridge::getInstance()->pumpHostEvents();
}

void LevelSelectScene::menuLevelCallback(ax::Ref* sender, ax::ui::Widget::TouchEventType type) {
    auto* button = ButtonTouch::clickedOn(sender, type);
    if (!button) {
        return;
    }
    // Stored before the loading scene is created, because that scene is built from global_.
    global_.setSelectedLevel(button->getTag());
    replaceWith(BattleExit::createLoadingScene(global_));
}

void LevelSelectScene::menuCallback(ax::Ref* sender, ax::ui::Widget::TouchEventType type) {
    if (!ButtonTouch::clicked(type)) {
        return;
    }
    auto* node = dynamic_cast<ax::Node*>(sender);
    // kBackTag equals the tag of level 1; they don't clash because level buttons report to
    // menuLevelCallback.
    if (node && node->getTag() == kBackTag) {
        replaceWith(MainScene::createScene(global_));
    }
}

// Selected means off. Unlike the hub, the music switch is set before its click and the effects
// switch clicks before it is set.
void LevelSelectScene::menuCallbacksound(ax::Ref*, ax::ui::CheckBox::EventType type) {
    MySoundManager::setMusicIsOn(type != ax::ui::CheckBox::EventType::SELECTED);
    MySoundManager::playSoundEffect(ButtonTouch::kClickSound, false);
}

void LevelSelectScene::menuCallbackmusic(ax::Ref*, ax::ui::CheckBox::EventType type) {
    // Played under the old setting, so switching effects off is still heard and switching them on
    // is silent.
    MySoundManager::playSoundEffect(ButtonTouch::kClickSound, false);
    MySoundManager::setSoundEffectIsOn(type != ax::ui::CheckBox::EventType::SELECTED);
}
