#include "game/shell/LogoScene.h"

#include "actions/RepeatForever.h"
#include "actions/RotateBy.h"
#include "events/EventListenerCustom.h"
#include "game/data/GlobalParameter.h"
#include "game/data/LocalizedStrings.h"
#include "game/data/SavedKeys.h"
#include "game/display/ButtonTouch.h"
#include "game/display/ScreenLayout.h"
#include "game/display/WarnningLayer.h"
#include "game/net/AccountForms.h"
#include "game/net/DengLuHelper.h"
#include "game/shell/LoadingMainScene.h"
#include "platform/UserDefault.h"
#include "renderer/TextureCache.h"
#include "scene/Director.h"
#include "scene/DrawNode.h"
#include "scene/EventDispatcher.h"
#include "scene/Label.h"
#include "scene/Scale9Sprite.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrameCache.h"
#include "ui/Button.h"
#include "ui/TextField.h"

namespace {

constexpr const char* kFont = "fonts/gameFont.fnt";
// The direct children of this layer stack as choices 1, guest panel 2, account panels 5, warnings
// and gift 10, advisory 50, waiting overlay 100. A warning therefore covers the panel whose input
// it refuses, and nothing can be tapped through the waiting overlay.
constexpr int kWarningZ = 10;
constexpr int kWaitingZ = 100;
constexpr int kZhongGaoZ = 50;

ax::UserDefault* store() {
    return ax::UserDefault::getInstance();
}

}  // namespace

ax::Scene* LogoScene::createScene(GlobalParameter& global) {
    return ScreenLayout::sceneWith<LogoScene>(global);
}

LogoScene* LogoScene::create(GlobalParameter& global) {
    auto* layer = new LogoScene(global);
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// Gives up the cache's hold on the pictures that belong to this screen. The middle one is
// kBoxImage, so a later LogoScene loads it from disk again.
LogoScene::~LogoScene() {
    ax::TextureCache* cache = ax::TextureCache::getInstance();
    for (const char* name : {"gameUI/youxilogo.png", "gameUI/kuangti_dengluxingming.png",
                             "gameUI/anniu_jinruyouxi.png"}) {
        cache->removeTextureForKey(name);
    }
}

// The order matters: choiceLayer_ must exist before the buttons are hung on it and before
// showYouKeDengLu() hides it. The listeners are in place before the advisory's timer can fire, so
// the automatic login cannot be answered unheard.
bool LogoScene::init() {
    if (!ax::Layer::init()) {
        return false;
    }
    ax::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ingame/ingameUI.plist");
    addBackground();
    choiceLayer_ = ax::Node::create();
    addChild(choiceLayer_, 1);
    addChoiceButtons();
    showYouKeDengLu();
    showYouXiZhongGao();
    addAccountListeners();
    return true;
}

void LogoScene::addBackground() {
    ax::Director* director = ax::Director::getInstance();
    ax::Size visible = director->getVisibleSize();
    ScreenLayout::addBackground(this);
    if (ax::Sprite* logo = ax::Sprite::create("gameUI/youxilogo.png")) {
        // Anchored at its top edge, the logo keeps the 50 unit gap whatever its height or scale:
        // in a view 720 high its top is at 670 and it grows downwards.
        logo->setAnchorPoint(ax::Vec2(0.5f, 1));
        logo->setScale(0.8f);
        logo->setPosition(director->getVisibleOrigin() +
                          ax::Vec2(visible.width / 2, visible.height - 50));
        addChild(logo, 0);
    }
}

// The tags are the cases of btnCallback: 4 opens the login panel, 3 the registration panel and 6
// goes back to the guest panel. They are a separate set from the tags used by the panels' own
// handlers.
void LogoScene::addChoiceButtons() {
    // The account panels open from here; the guest panel covers this layer while it shows.
    addTagged(choiceLayer_, "zhuCeUI/anniu_querendenglu.png",
              ScreenLayout::bottomCentre(ax::Vec2(0, 250)) + ax::Vec2(-250, 0), 4,
              &LogoScene::btnCallback);
    addTagged(choiceLayer_, "zhuCeUI/anniu_querenzhuce.png",
              ScreenLayout::bottomCentre(ax::Vec2(0, 250)) + ax::Vec2(250, 0), 3,
              &LogoScene::btnCallback);
    addTagged(choiceLayer_, "gameUI/anniu_jinruyouxi.png",
              ScreenLayout::bottomCentre(ax::Vec2(0, 100)), 6, &LogoScene::btnCallback);
}

void LogoScene::addAccountListeners() {
    ax::EventDispatcher* dispatcher = ax::Director::getInstance()->getEventDispatcher();
    auto bind = [this, dispatcher](const char* name, std::function<void()> reaction) {
        auto* listener =
            ax::EventListenerCustom::create(name, [reaction](ax::EventCustom*) { reaction(); });
        dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    };
    auto warn = [this](const char* key) {
        return [this, key] { showWarnnineInfo(LocalizedStrings::getStringByKey(key)); };
    };
    bind("yongHuYiCunZai", warn("WarnningZhuCeYongHuYiCunZai"));
    bind("zhuCeChengGong", [this] { startGame(); });
    bind("dengLuChengGong", [this] { startGame(); });
    bind("dengLuShiBai", warn("WarnningIDMiMaError"));
    bind("httpResponseEnd", [this] { removeWaittingLayer(); });
    bind("httpConnectError", warn("WarnningConnectError"));
    bind(DengLuHelper::kEventServerBusy, warn("WarnningServerBusy"));
    bind(DengLuHelper::kEventNameRefused, warn("WarnningZhuCeFeiFa"));
}

// ---- advisory and automatic login ----

void LogoScene::showYouXiZhongGao() {
    // The swallower keeps taps from reaching the guest panel that already stands underneath.
    ax::Node* layer = createSwallowingLayer();
    ax::Director* director = ax::Director::getInstance();
    ax::Size visible = director->getVisibleSize();
    if (ax::DrawNode* fill = ax::DrawNode::create()) {
        ax::Vec2 origin = director->getVisibleOrigin();
        // The fill reaches 100 past each side of the visible area, so no edge of the screen below
        // shows. For a view of 1280 by 720 at origin (0, 0) it runs from (-100, -100) to (1380,
        // 820).
        fill->drawSolidRect(origin - ax::Vec2(100, 100),
                            origin + ax::Vec2(visible.width + 100, visible.height + 100),
                            ax::Color4F(42 / 255.0f, 170 / 255.0f, 195 / 255.0f, 1));
        layer->addChild(fill, 1);
    }
    if (ax::Sprite* advisory = ax::Sprite::create("gameUI/youxizhonggao.png")) {
        advisory->setPosition(ScreenLayout::visibleCentre() + ax::Vec2(0, 50));
        layer->addChild(advisory, 2);
    }
    ax::Label* line =
        ax::Label::createWithSystemFont(LocalizedStrings::getStringByKey("banQuan"), "Arial", 30);
    if (line) {
        line->setAnchorPoint(ax::Vec2(0.5f, 0.5f));
        line->setPosition(ScreenLayout::bottomCentre(ax::Vec2(0, 100)));
        layer->addChild(line, 2);
    }
    addChild(layer, kZhongGaoZ);
    zhongGaoLayer_ = layer;
    scheduleOnce([this](float dt) { removeZhongGao(dt); }, kZhongGaoSeconds, "removeZhongGao");
}

// The pointer is cleared even if no advisory is open, and the login check follows in either case.
void LogoScene::removeZhongGao(float) {
    if (zhongGaoLayer_) {
        zhongGaoLayer_->removeFromParent();
    }
    zhongGaoLayer_ = nullptr;
    checkPlayerIsLoginSaved();
}

void LogoScene::checkPlayerIsLoginSaved() {
    GlobalParameter* gp = &global_;
    if (!gp->getIsPlayerLoginSaved()) {
        return;
    }
    std::string id = gp->getPlayerLoginSaveID();
    std::string mima = gp->getPlayerLoginSavePassword();
    gp->setPlayerID(id);
    gp->setPlayerMiMa(mima);
    DengLuHelper::getInstance()->sendDengLu(getDengLuXinXi(id, mima));
    showWaittingLayer(LocalizedStrings::getStringByKey("zhengZaiDengLu"));
}

std::string LogoScene::getDengLuXinXi(const std::string& id, const std::string& mima) const {
    return AccountForms::login(id, mima);
}

// Reads the boxes as they are now, so it has to be called while the registration panel is open;
// with the panel closed they are null and the result is empty. The repeated password is only
// compared by checkZhuCe() and is not part of the form.
std::string LogoScene::getZhuCeXinXi() const {
    if (!zhuCeIdBox_ || !zhuCeMiMaBox_ || !zhuCeNameBox_) {
        return std::string();
    }
    return AccountForms::registration(zhuCeIdBox_->getString(), zhuCeMiMaBox_->getString(),
                                      zhuCeNameBox_->getString());
}

// ---- leaving ----

void LogoScene::startGame() {
    if (leaving_) {
        return;
    }
    // Once the gift screen has been through its tap in this run, it is not shown again here,
    // even when the store could not take its booking (it is offered again at the next start).
    if (giftStep_ < 2 && store()->getIntegerForKey(SavedKeys::firstLoadGiftPlayer) == 0) {
        showFirstLoadPlayerGift();
        return;
    }
    store()->setIntegerForKey(SavedKeys::gameStartTimes,
                              store()->getIntegerForKey(SavedKeys::gameStartTimes) + 1);
    // "leaderShow" is stored by the tutorial with its reward, at its end: a tutorial left part
    // way is offered again at the next start.
    if (store()->getIntegerForKey(SavedKeys::leaderShow) == 0 && tutorialFactory()) {
        leaveFor(tutorialFactory()(global_));
        return;
    }
    leaveFor(LoadingMainScene::createScene(global_));
}

// A function-local static shared by all instances. It stays null until setTutorialSceneFactory()
// is called and keeps its value when this scene is destroyed; setting null again turns the
// tutorial off.
LogoScene::SceneFactory& LogoScene::tutorialFactory() {
    static SceneFactory factory = nullptr;
    return factory;
}

void LogoScene::setTutorialSceneFactory(SceneFactory factory) {
    tutorialFactory() = factory;
}

// A null scene leaves leaving_ false, so the screen stays usable and startGame() can be tried
// again. Once a scene is accepted the flag is not reset, because the director replaces this layer.
void LogoScene::leaveFor(ax::Scene* scene) {
    if (!scene) {
        return;
    }
    leaving_ = true;
    ax::Director::getInstance()->replaceScene(scene);
}

// ---- waiting overlay and warnings ----

ax::Node* LogoScene::createSwallowingLayer() {
    ax::Node* layer = ax::Node::create();
    if (ax::ui::Button* swallower = WarnningLayer::createTouchSwallower()) {
        swallower->setPosition(ScreenLayout::visibleCentre());
        layer->addChild(swallower, 0);
    }
    return layer;
}

void LogoScene::showWaittingLayer(const std::string& text) {
    // Takes down an overlay that is still open; otherwise the new pointer would overwrite the old
    // one and the old layer would block the screen with nothing left to remove it.
    removeWaittingLayer();
    ax::Node* layer = createSwallowingLayer();
    if (ax::Sprite* spinner = ax::Sprite::create("gameUI/anniu_chongxinkaishi.png")) {
        spinner->setPosition(ScreenLayout::visibleCentre());
        // One full turn every two seconds, repeated until the overlay is removed.
        spinner->runAction(ax::RepeatForever::create(ax::RotateBy::create(2.0f, 360)));
        layer->addChild(spinner, 1);
    }
    if (!text.empty()) {
        if (ax::Label* label = ax::Label::createWithBMFont(kFont, text)) {
            label->setAnchorPoint(ax::Vec2(0.5f, 0.5f));
            label->setPosition(ScreenLayout::visibleCentre() + ax::Vec2(0, -150));
            layer->addChild(label, 1);
        }
    }
    addChild(layer, kWaitingZ);
    waitingLayer_ = layer;
}

// Does nothing when no overlay is open, so a response that comes without one is harmless.
void LogoScene::removeWaittingLayer() {
    if (waitingLayer_) {
        waitingLayer_->removeFromParent();
    }
    waitingLayer_ = nullptr;
}

void LogoScene::showWarnnineInfo(const std::string& text) {
    // One warning at a time: a newer one replaces the one still open.
    if (warningLayer_) {
        warningLayer_->removeFromParent();
    }
    ax::Node* layer = createSwallowingLayer();
    warningLayer_ = layer;
    // The old label went with its layer, so the pointer is cleared before the early return below
    // can leave it stale.
    warningLabel_ = nullptr;
    addChild(layer, kWarningZ);
    ax::Scale9Sprite* box = WarnningLayer::createFrame(ax::Size());
    if (!box) {
        return;
    }
    layer->addChild(box, 1);
    ax::Size size = box->getContentSize();
    warningLabel_ =
        ax::Label::createWithBMFont(kFont, text, ax::TextHAlignment::CENTER, size.width * 0.8f);
    if (warningLabel_) {
        warningLabel_->setColor(ax::Color3B(255, 0, 0));
        warningLabel_->setAnchorPoint(ax::Vec2(0.5f, 0.5f));
        // Wrapping to 80% of the frame's width decides the label's height, so the height is read
        // after creation. The text's top edge then stays at 85% of the frame and longer texts grow
        // downwards: in a frame 400 high, a text 100 high is centred at 340 - 50 = 290.
        float half = warningLabel_->getContentSize().height / 2;
        warningLabel_->setPosition(ax::Vec2(size.width / 2, size.height * 0.85f - half));
        box->addChild(warningLabel_, 1);
    }
    WarnningLayer::addOkButton(
        box, [this](ax::Ref* sender, TouchType type) { btnsWarnningCallback(sender, type); });
}

void LogoScene::btnsWarnningCallback(ax::Ref*, TouchType type) {
    if (!ButtonTouch::ended(type)) {
        return;
    }
    if (warningLayer_) {
        warningLayer_->removeFromParent();
    }
    warningLayer_ = nullptr;
    warningLabel_ = nullptr;
}

// ---- shared pieces ----

int LogoScene::tagOf(ax::Ref* sender) {
    auto* node = dynamic_cast<ax::Node*>(sender);
    return node ? node->getTag() : -1;
}

// Null means that the picture could not be loaded or there was no parent; callers that go on to
// use the button test for it. Some pass an empty position and place the button afterwards, because
// the place depends on the button's own width.
ax::ui::Button* LogoScene::addTagged(ax::Node* parent, const char* image, const ax::Vec2& position,
                                     int tag, void (LogoScene::*handler)(ax::Ref*, TouchType)) {
    ax::ui::Button* button = ax::ui::Button::create(image);
    if (!button || !parent) {
        return nullptr;
    }
    button->setPosition(position);
    button->setTag(tag);
    button->addTouchEventListener(
        [this, handler](ax::Ref* sender, TouchType type) { (this->*handler)(sender, type); });
    parent->addChild(button, 2);
    return button;
}

void LogoScene::btnCallback(ax::Ref* sender, TouchType type) {
    if (!ButtonTouch::clicked(type)) {
        return;
    }
    switch (tagOf(sender)) {
        case 1:
            startGame();
            break;
        case 2:
            if (zhuCeNameBox_) {
                zhuCeNameBox_->setString(global_.getRandomUserName());
            }
            break;
        case 3:
            showZhuCeLayer();
            break;
        case 4:
            showDengLuLayer();
            break;
        case 6:
            choiceLayer_->setVisible(false);
            showYouKeDengLu();
            break;
        default:
            break;
    }
}
