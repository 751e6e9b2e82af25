/*
 * Builds the battle screen and connects it to the turn manager, which runs the battle itself.
 * createScene makes a physics scene, creates this layer and only then hands the world to the
 * manager, which stays idle until it has one. init loads the resources, creates the manager, and
 * then builds the HUD from the manager's main player, so that order matters. After that, control
 * arrives through custom events, button callbacks and direct calls from the manager, and most of
 * them refresh the HUD from the player's current values. If the manager could not be created, the
 * scene still stands, and its methods test the pointer before using it.
 */
#include "game/battle/GameScene.h"

#include "actions/DelayTime.h"
#include "actions/RemoveSelf.h"
#include "actions/RepeatForever.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "events/EventListenerCustom.h"
#include "events/EventListenerKeyboard.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/GameBattleEvents.h"
#include "game/battle/GameManager.h"
#include "game/combat/GamePlayer.h"
#include "game/combat/GameSkillBase.h"
#include "game/data/GlobalParameter.h"
#include "game/data/LocalizedStrings.h"
#include "game/data/MySoundManager.h"
#include "game/display/ButtonTouch.h"
#include "game/display/GameCommonUtils.h"
#include "game/display/MenuItemSpriteNormalAnchor.h"
#include "game/display/MenuWithNormalAnchor.h"
#include "game/display/ScreenBoxes.h"
#include "game/platform/GameHelperBridge.h"
#include "physics/PhysicsWorld.h"
#include "renderer/TextureCache.h"
#include "scene/Director.h"
#include "scene/EventDispatcher.h"
#include "scene/Label.h"
#include "scene/LabelAtlas.h"
#include "scene/ParticleSystem.h"
#include "scene/ProgressTimer.h"
#include "scene/Scale9Sprite.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrameCache.h"
#include "skeleton/WorldClock.h"
#include "ui/Button.h"
#include "ui/Menu.h"
#include "ui/MenuItemImage.h"

// The current battle scene: set in init and cleared by the destructor of the scene it still points
// to.
GameScene* GameScene::_gameScene = nullptr;

namespace {

constexpr const char* kFont = "fonts/gameFont.fnt";
// Resting scale of the big move button; its pulse swings between 1.2 and this value.
constexpr float kBigMoveScale = 1.5f;
constexpr int kBigMovePulseTag = 0x5a5a;

// Turns fractions of the visible area plus an offset into a position, so HUD parts keep their
// distance from an edge on any screen shape. With a 1920 by 1080 area at origin 0, the fractions
// 0.5 and 0 with offset (-300, 55) give (660, 55).
ax::Vec2 visiblePoint(float fx, float fy, const ax::Vec2& offset = ax::Vec2()) {
    ax::Director* director = ax::Director::getInstance();
    ax::Size visible = director->getVisibleSize();
    return director->getVisibleOrigin() +
           ax::Vec2(visible.width * fx + offset.x, visible.height * fy + offset.y);
}

// Returns null when the frame is not in the sprite frame cache, and callers have to allow for
// that. The midpoint is the end from which the bar grows: the bottom for a vertical bar, the left
// for a horizontal one. The change rate limits growth to that one axis.
ax::ProgressTimer* makeBar(const std::string& frameName, bool vertical) {
    ax::Sprite* sprite = ax::Sprite::createWithSpriteFrameName(frameName);
    ax::ProgressTimer* bar = sprite ? ax::ProgressTimer::create(sprite) : nullptr;
    if (!bar) {
        return nullptr;
    }
    bar->setType(ax::ProgressTimer::Type::BAR);
    bar->setMidpoint(vertical ? ax::Vec2(0.5f, 0) : ax::Vec2(0, 0.5f));
    bar->setBarChangeRate(vertical ? ax::Vec2(0, 1) : ax::Vec2(1, 0));
    return bar;
}

}  // namespace

GameScene::GameScene(GlobalParameter& global) : global_(global) {}

GameScene::~GameScene() {
    removeAniTextures();
    usedSkillIcons_.clear();
    if (resultAnimation_) {
        resultAnimation_->release();
    }
    // A newer scene may already have registered itself by the time this one is destroyed; the test
    // keeps its entry from being wiped.
    if (_gameScene == this) {
        _gameScene = nullptr;
    }
    // The manager is a child node, and the base class lets go of the children only after this body
    // has run, so the pointer can still be used here.
    if (gameManager_) {
        gameManager_->leaveScene();
    }
}

ax::Scene* GameScene::createScene(GlobalParameter& global) {
    ax::Scene* scene = ax::Scene::createWithPhysics();
    if (!scene) {
        return nullptr;
    }
    ax::PhysicsWorld* world = scene->getPhysicsWorld();
    // The turn manager switches gravity on once the combatants have settled on their ground.
    BattleWorld::standard().configure(*world, false);
    GameScene* layer = GameScene::create(global);
    if (!layer) {
        return scene;
    }
    // The world can be passed on only now, because the manager is created inside the layer's init.
    // Until then GameManager::update returns at once.
    if (layer->gameManager_) {
        layer->gameManager_->setPhysicsWorld(world);
    }
    scene->addChild(layer);
    return scene;
}

// Two-step creation: the object is handed to the autorelease pool only after init has succeeded,
// and deleted directly otherwise. The caller must add or retain the result before the pool is
// drained.
GameScene* GameScene::create(GlobalParameter& global) {
    auto* layer = new GameScene(global);
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool GameScene::init() {
    if (!ax::Layer::init()) {
        return false;
    }
    isGameOver_ = false;
    // Registered before the manager and the HUD are built, so the pointer is already valid while
    // they initialise.
    _gameScene = this;
    isWin_ = false;

    GlobalParameter* gp = &global_;
    gp->setIsLeaderScene(false);
    // The kill count carries over from one battle to the next as long as this value is not zero;
    // at zero, counting starts again.
    if (gp->getLuanDouLianSheng() == 0) {
        gp->setKillNumLuanDou(0);
    }
    // Has to come before the manager and the HUD: createWithSpriteFrameName finds only frames that
    // are already in the cache.
    loadBattleResources();

    auto* manager = new GameManager(global_, this);
    if (manager->init()) {
        manager->autorelease();
        gameManager_ = manager;
        addChild(gameManager_, 0);
    } else {
        // gameManager_ stays null in this case, and the HUD is built without a player's values.
        delete manager;
    }
    hudLayer_ = ax::Layer::create();
    addChild(hudLayer_);

    initSkillsMenu();
    initPlayerBloodBar();
    // Needs the menu from initSkillsMenu, since without one the call does nothing. The icons stay
    // disabled until startHumanTurn enables them.
    setSkillMenuEnable(false);
    initTopButtons();
    initHuiHeCounter();
    if (gameManager_) {
        // The manager gets a callback instead of a fixed list, so each query sees the HUD as it is
        // at that moment, including icons added later.
        gameManager_->setHudAreas([this](std::vector<ax::Rect>& out) { collectHudAreas(out); });
    }
    addListeners();
    scheduleUpdate();
    return true;
}

// Collects the screen areas taken up by the HUD. The HUD layer is as large as the screen, so its
// children are measured one by one; its own box would report the whole battle as covered.
void GameScene::collectHudAreas(std::vector<ax::Rect>& out) const {
    for (ax::Node* child : getChildren()) {
        // Dialogs and the result cover the whole battle; nothing is framed around them.
        if (child == gameManager_ || child == exitDialog_ || child == resultLayer_) {
            continue;
        }
        if (child == hudLayer_) {
            for (ax::Node* piece : hudLayer_->getChildren()) {
                ScreenBoxes::collectShown(piece, out);
            }
        } else {
            ScreenBoxes::collectShown(child, out);
        }
    }
}

void GameScene::loadBattleResources() {
    // The clock is shared by the whole program, so animations still registered from an earlier
    // screen are removed before this battle adds its own.
    ax::WorldClock::getInstance()->clear();
    ax::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ingame/ingameUI.plist");
    GlobalParameter* gp = &global_;
    // Skeleton and texture data are registered under the same name. For "bisha" the files are
    // teXiao/bisha_ske.json and teXiao/bisha_tex.json.
    for (const char* name : {"jinengtexiao", "bisha", "bishashandian", "mubiao1"}) {
        std::string base = std::string("teXiao/") + name;
        gp->loadDragonArmatureData(base + "_ske.json", name);
        gp->loadDragonTexture(base + "_tex.json", name);
    }
}

// The music waits for the end of the scene transition, so it does not start while the previous
// screen is still fading out.
void GameScene::onEnterTransitionDidFinish() {
    ax::Layer::onEnterTransitionDidFinish();
    MySoundManager::playBGMuisc("sound/gameBG.mp3", true);
}

void GameScene::update(float dt) {
    // The engine's scheduler already advances the shared skeleton clock every frame; advancing it
    // here as well would play every animation of the battle at double speed.
    (void)dt;
    // Host events are handled here, once per frame on the engine's thread, so their handlers may
    // touch nodes.
    GameHelperBridge::getInstance()->pumpHostEvents();
}

// ---- HUD ----

void GameScene::initSkillsMenu() {
    GamePlayer* main = gameManager_ ? gameManager_->getMainPlayer() : nullptr;
    ax::Vector<ax::ui::MenuItem*> items;
    if (main) {
        for (GameSkillBase* skill : main->getAllHaveSkills()) {
            // One sprite per button state, because a node can have only one parent. If any of the
            // three is missing, the skill gets no icon at all.
            ax::Sprite* normal = skill->getSkillButtonSpr(true);
            ax::Sprite* selected = skill->getSkillButtonSpr(true);
            ax::Sprite* disabled = skill->getSkillButtonSpr(true);
            if (!normal || !selected || !disabled) {
                continue;
            }
            normal->setScale(1.5f);
            // Slightly larger than the 1.5 of the normal image, so the icon grows while it is
            // pressed.
            selected->setScale(1.7f);
            disabled->setScale(1.5f);
            // The tint multiplies the picture: 120 of 255 leaves about 47 percent of its
            // brightness.
            disabled->setColor(ax::Color3B(120, 120, 120));
            if (ax::Sprite* frame =
                    ax::Sprite::createWithSpriteFrameName("kuangti_jinengkuang.png")) {
                ax::Size size = disabled->getContentSize();
                frame->setPosition(ax::Vec2(size.width / 2, size.height / 2));
                disabled->addChild(frame, 2);
            }
            // The images stay centred on the item's origin, where the menu's hit test looks.
            auto* item = MenuItemSpriteNormalAnchor::create(
                normal, selected, disabled, [this](ax::Ref* sender) { skillMenuCallback(sender); });
            if (!item) {
                continue;
            }
            // Scaled images: the item takes their drawn size so the whole icon is touchable.
            item->setContentSize(ax::Size(normal->getContentSize().width * 1.5f,
                                          normal->getContentSize().height * 1.5f));
            // The tag carries the skill type. setSkillMenuEnable and skillMenuCallback cast it
            // back, so it must not be used for anything else.
            item->setTag(static_cast<int>(skill->getSkillType()));
            items.pushBack(item);
        }
    }
    skillMenu_ = MenuWithNormalAnchor::createWithArray(items);
    if (!skillMenu_) {
        return;
    }
    skillMenu_->alignItemsHorizontallyWithPadding(70);
    // The icons are drawn centred on their items' origins, half an item below the items'
    // positions; the row is lifted by that half so that the icons clear the bars below them.
    float lift = items.empty() ? 0 : items.front()->getContentSize().height / 2;
    // For an icon 100 units high the item is 150 high, so the lift is 75 and the row sits at 305
    // instead of 230.
    skillMenu_->setPosition(visiblePoint(0.5f, 0, ax::Vec2(70, 230 + lift)));
    hudLayer_->addChild(skillMenu_, 1);
}

// Tints everything drawn over the battle except the exit dialog. The battle itself hangs under the
// manager and keeps its colours.
void GameScene::shadeHud(const ax::Color3B& shade) {
    for (ax::Node* child : getChildren()) {
        if (child != gameManager_ && child != exitDialog_) {
            GameCommonUtils::shadeTree(child, shade);
        }
    }
}

// With enable true, each icon still follows the player's own answer for its skill, so this also
// serves as a refresh. With false, or without a main player, all icons are switched off.
void GameScene::setSkillMenuEnable(bool enable) {
    if (!skillMenu_) {
        return;
    }
    GamePlayer* main = gameManager_ ? gameManager_->getMainPlayer() : nullptr;
    for (ax::Node* child : skillMenu_->getChildren()) {
        auto* item = dynamic_cast<ax::ui::MenuItem*>(child);
        if (!item) {
            continue;
        }
        bool usable =
            enable && main && main->getIsEnableSkill(static_cast<SkillType>(item->getTag()));
        item->setEnabled(usable);
    }
}

void GameScene::skillMenuCallback(ax::Ref* sender) {
    auto* item = dynamic_cast<ax::Node*>(sender);
    GamePlayer* main = gameManager_ ? gameManager_->getMainPlayer() : nullptr;
    MySoundManager::playSoundEffect("sound/shiyongdaoju.ogg", false);
    if (item && main) {
        main->activeSkill(static_cast<SkillType>(item->getTag()));
    }
    // Using a skill can change which others may still be used, so every icon is checked again.
    setSkillMenuEnable(true);
}

// Adds an icon to the row of skills in use. An icon that already has a parent stays under it and
// is only scaled and placed.
void GameScene::addUsedSkills(ax::Sprite* icon) {
    if (!icon || !hudLayer_) {
        return;
    }
    if (!icon->getParent()) {
        hudLayer_->addChild(icon, 1);
    }
    usedSkillIcons_.pushBack(icon);
    icon->setScale(0.7f);
    // The icon's drawn width plus a gap of 20. The icon is already in the list when its place is
    // worked out, so the first sits at x 600; with icons 100 wide the step is 90 and the second
    // sits at 690.
    float step = icon->getContentSize().width * 0.7f + 20;
    icon->setPosition(ax::Vec2(600 + step * static_cast<float>(usedSkillIcons_.size() - 1), 310));
}

void GameScene::clearUsedSkills() {
    for (ax::Sprite* icon : usedSkillIcons_) {
        // The list still holds a reference, so the icon outlives its removal from the tree until
        // the clear below.
        icon->removeFromParent();
    }
    usedSkillIcons_.clear();
}

void GameScene::initPlayerBloodBar() {
    // One row per bar. The double pointers name the member fields that the loop fills, so both
    // bars share the same code; dx is the distance from the middle of the screen.
    struct BarLayout {
        float dx;
        const char* icon;
        const char* fill;
        ax::ProgressTimer** bar;
        ax::Label** label;
    };
    const BarLayout layouts[] = {
        {-300, "tubiao_xueliang.png", "kuangti_xutiao.png", &bloodBar_, &bloodLabel_},
        {300, "tubiao_nengliang.png", "kuangti_nengliang.png", &bodyPowerBar_, &bodyPowerLabel_}};
    for (const BarLayout& layout : layouts) {
        ax::Sprite* frame = ax::Sprite::createWithSpriteFrameName("kuangti_xuecao.png");
        if (!frame) {
            // A missing frame skips the whole bar and leaves its bar and label fields unset;
            // updatePlayerBar tests each of them for that reason.
            continue;
        }
        frame->setPosition(visiblePoint(0.5f, 0, ax::Vec2(layout.dx, 55)));
        hudLayer_->addChild(frame, 1);
        ax::Size size = frame->getContentSize();
        if (ax::Sprite* icon = ax::Sprite::createWithSpriteFrameName(layout.icon)) {
            icon->setPosition(ax::Vec2(30, 25));
            frame->addChild(icon, 2);
        }
        *layout.bar = makeBar(layout.fill, false);
        if (*layout.bar) {
            (*layout.bar)->setPercentage(100);
            (*layout.bar)->setPosition(ax::Vec2(size.width * 0.58f - 4, size.height / 2));
            frame->addChild(*layout.bar, 1);
        }
        *layout.label = ax::Label::createWithSystemFont("", "Arial", 50);
        if (*layout.label) {
            (*layout.label)->setAnchorPoint(ax::Vec2(0.5f, 0.5f));
            (*layout.label)->setPosition(ax::Vec2(size.width / 2, size.height / 2));
            frame->addChild(*layout.label, 3);
        }
    }

    // The same picture serves all three button states, so the button looks alike whether enabled
    // or not. The gauge and the pulse show when it is ready.
    bigMoveButton_ = ax::ui::Button::create("bisha_kuang.png", "bisha_kuang.png", "bisha_kuang.png",
                                            ax::ui::Widget::TextureResType::PLIST);
    if (bigMoveButton_) {
        bigMoveButton_->setPosition(visiblePoint(1, 0, ax::Vec2(-200, 150)));
        bigMoveButton_->setScale(kBigMoveScale);
        bigMoveButton_->setEnabled(false);
        bigMoveButton_->addTouchEventListener(
            [this](ax::Ref* sender, ax::ui::Widget::TouchEventType type) {
                menuCallbackDaZhao(sender, type);
            });
        hudLayer_->addChild(bigMoveButton_, 1);
        bigMoveGauge_ = makeBar("bisha_tubiao.png", true);
        if (bigMoveGauge_) {
            ax::Size size = bigMoveButton_->getContentSize();
            bigMoveGauge_->setPercentage(0);
            bigMoveGauge_->setPosition(ax::Vec2(size.width / 2, size.height / 2));
            bigMoveButton_->addChild(bigMoveGauge_, 1);
        }
    }
    // The bars start at 100 and the labels empty, so the real values are filled in right away
    // instead of at the first change event.
    updatePlayerBar();
}

// Copies the main player's values into the bars, the labels and the big move button. Runs once
// while the HUD is built and again on each blood change event.
void GameScene::updatePlayerBar() {
    GamePlayer* main = gameManager_ ? gameManager_->getMainPlayer() : nullptr;
    if (!main) {
        return;
    }
    if (bloodBar_) {
        // The cast drops the fraction, so the bar moves in whole percent: a share of 0.456 shows
        // as 45. The label beside it gives the exact numbers.
        bloodBar_->setPercentage(static_cast<int>(main->getPlayerBloodPercent() * 100));
    }
    if (bodyPowerBar_) {
        bodyPowerBar_->setPercentage(static_cast<int>(main->getPlayerBodyPowerPercent() * 100));
    }
    if (bloodLabel_) {
        bloodLabel_->setString(std::to_string(main->getBloodNum()) + "/" +
                               std::to_string(main->getTotalBloodNum()));
    }
    if (bodyPowerLabel_) {
        bodyPowerLabel_->setString(std::to_string(main->getBodyPower()) + "/" +
                                   std::to_string(main->getTotalBodyPower()));
    }
    // Used directly as a percentage, so the gauge is full at exactly the value that enables the
    // button below.
    int anger = main->getNuQi();
    if (bigMoveGauge_) {
        bigMoveGauge_->setPercentage(static_cast<float>(anger));
    }
    if (!bigMoveButton_) {
        return;
    }
    if (anger >= 100) {
        bigMoveButton_->setEnabled(true);
        // Refreshes arrive on every blood or power change: keep one pulse, do not restart it.
        if (!bigMovePulsing_) {
            bigMovePulsing_ = true;
            auto* pulse = ax::RepeatForever::create(ax::Sequence::create(
                {ax::ScaleTo::create(0.5f, 1.2f), ax::ScaleTo::create(0.5f, kBigMoveScale)}));
            pulse->setTag(kBigMovePulseTag);
            bigMoveButton_->runAction(pulse);
        }
    } else {
        bigMoveButton_->setEnabled(false);
        // A pulse can be cut off at any scale between 1.2 and 1.5, so the resting scale is put
        // back below. Clearing the flag lets the next full gauge start a new pulse.
        bigMoveButton_->stopAllActions();
        bigMovePulsing_ = false;
        bigMoveButton_->setScale(kBigMoveScale);
    }
}

// Arms the big move for the coming shot; nothing is fired here. dispatchResult later reads the
// flag from the shooter and plays the animation first. A press outside the human's wait for a shot
// is ignored.
void GameScene::menuCallbackDaZhao(ax::Ref*, ax::ui::Widget::TouchEventType type) {
    if (!ButtonTouch::clicked(type, "sound/dazhaodianji.ogg")) {
        return;
    }
    GamePlayer* main = gameManager_ ? gameManager_->getMainPlayer() : nullptr;
    if (!main || !gameManager_->isEnablePlayerAttack()) {
        return;
    }
    main->setEnableDaZhao(true);
    ax::Sprite* frame = ax::Sprite::createWithSpriteFrameName("kuangti_jinengkuang.png");
    if (!frame) {
        return;
    }
    if (ax::Sprite* icon = ax::Sprite::createWithSpriteFrameName("bisha_tubiao.png")) {
        ax::Size size = frame->getContentSize();
        icon->setScale(0.6f);
        icon->setPosition(ax::Vec2(size.width / 2, size.height / 2));
        frame->addChild(icon);
    }
    // The framed icon joins the row of used skills, so the player can see that the big move is
    // armed.
    addUsedSkills(frame);
}

void GameScene::initHuiHeCounter() {
    ax::Sprite* title = ax::Sprite::create("gameUI/ziti_huihe.png");
    if (!title) {
        return;
    }
    ax::Size size = title->getContentSize();
    // Half the title's size is added to the margins because its position is its centre. A title of
    // 200 by 60 lands 120 left of and 60 below the corner, which puts its edges 20 and 30 away.
    title->setPosition(visiblePoint(1, 1, ax::Vec2(-20 - size.width / 2, -30 - size.height / 2)));
    addChild(title, 1);
    huiHeLabel_ = GameCommonUtils::getNumTxetAtlax("1");
    if (!huiHeLabel_) {
        return;
    }
    huiHeLabel_->setAnchorPoint(ax::Vec2(0.5f, 0.5f));
    // The label is anchored at its centre, so half its width is added to keep its left edge at
    // 130. A number 40 wide sits at 150.
    huiHeLabel_->setPosition(ax::Vec2(130 + huiHeLabel_->getContentSize().width / 2, 35));
    title->addChild(huiHeLabel_);
}

// Called on the event that startNextTurn sends from round 2 on.
void GameScene::updateHuiHe() {
    if (!huiHeLabel_ || !gameManager_) {
        return;
    }
    huiHeLabel_->setString(std::to_string(gameManager_->getHuiHeNum()));
    // A number with more digits is wider, so the position is worked out again to keep the left
    // edge in place.
    huiHeLabel_->setPosition(ax::Vec2(130 + huiHeLabel_->getContentSize().width / 2, 35));
    ax::ParticleSystem* burst = ax::ParticleSystem::create("teXiao/shengji.plist");
    if (!burst || !huiHeLabel_->getParent()) {
        return;
    }
    burst->setPosition(huiHeLabel_->getPosition());
    burst->setScale(1.3f);
    huiHeLabel_->getParent()->addChild(burst);
    // The burst removes itself after five seconds; otherwise one more particle node would stay
    // under the title with every round.
    burst->runAction(ax::Sequence::create({ax::DelayTime::create(5), ax::RemoveSelf::create()}));
}

// ---- exit and sound switches ----

void GameScene::initTopButtons() {
    auto* exitItem = ax::ui::MenuItemImage::create(
        "gameUI/anniu_tuichu.png", "", [this](ax::Ref* sender) { pauseMenuCallback(sender); });
    if (exitItem) {
        ax::Vector<ax::ui::MenuItem*> items;
        items.pushBack(exitItem);
        ax::ui::Menu* menu = ax::ui::Menu::createWithArray(items);
        menu->setPosition(ax::Vec2(100, 1000));
        addChild(menu, 1);
    }
    // One row per checkbox, with the handler as a member function pointer. The first switch
    // controls the music and the second the sound effects. A selected box means switched off,
    // hence the negated start values.
    struct Switch {
        const char* image;
        float x;
        int tag;
        bool checked;
        void (GameScene::*handler)(ax::Ref*, ax::ui::CheckBox::EventType);
    };
    const Switch switches[] = {
        {"gameUI/anniu_shengyin.png", 240, 1, !MySoundManager::getMusicIsOn(),
         &GameScene::menuCallbacksound},
        {"gameUI/anniu_yinyue.png", 380, 2, !MySoundManager::getSoundEffectIsOn(),
         &GameScene::menuCallbackmusic}};
    for (const Switch& s : switches) {
        ax::ui::CheckBox* box = ax::ui::CheckBox::create(s.image, "gameUI/anniu_jinzhifuhao.png");
        if (!box) {
            continue;
        }
        box->setPosition(ax::Vec2(s.x, 1000));
        box->setSelected(s.checked);
        // Copied out because the listener outlives this table: a captured reference to s would
        // dangle once the method returns.
        auto handler = s.handler;
        box->addEventListener([this, handler](ax::Ref* sender, ax::ui::CheckBox::EventType type) {
            (this->*handler)(sender, type);
        });
        addChild(box, 3, s.tag);
    }
}

void GameScene::pauseMenuCallback(ax::Ref*) {
    MySoundManager::playSoundEffect(ButtonTouch::kClickSound, false);
    showExitQueRen();
}

// Opens the question whether to leave. exitDialog_ doubles as the sign that it is open, so
// repeated presses do not stack dialogs.
void GameScene::showExitQueRen() {
    if (exitDialog_) {
        return;
    }
    exitDialog_ = ax::Layer::create();
    addChild(exitDialog_, 10);
    // Covers the screen below the panel and takes the touches that miss its buttons, so the battle
    // and the HUD cannot be operated while the question is up.
    if (ax::ui::Button *swallow = GameCommonUtils::getFullScreenButton(
            [this](ax::Ref* sender, ax::ui::Widget::TouchEventType type) {
                menuCallbackNull(sender, type);
            })) {
        exitDialog_->addChild(swallow);
    }
    ax::Scale9Sprite* panel = ax::Scale9Sprite::create("gameUI/kuangti_tongyong1.png");
    if (!panel) {
        return;
    }
    panel->setPreferredSize(ax::Size(1000, 600));
    panel->setPosition(visiblePoint(0.5f, 0.5f));
    exitDialog_->addChild(panel, 1);
    // The wrap width is given before scaling: 900 / 1.3 is about 692, which the scale of 1.3
    // brings back to 900 on a panel 1000 wide.
    if (ax::Label* text =
            ax::Label::createWithBMFont(kFont, LocalizedStrings::getStringByKey("tuiChuQueRen"),
                                        ax::TextHAlignment::CENTER, 900 / 1.3f)) {
        text->setAnchorPoint(ax::Vec2(0.5f, 1));
        text->setScale(1.3f);
        text->setColor(ax::Color3B(255, 0, 0));
        // In the panel's coordinates: the middle of its width, with the top of the text 80 below
        // the upper edge.
        text->setPosition(ax::Vec2(500, 520));
        panel->addChild(text, 1);
    }
    struct Choice {
        const char* key;
        int tag;
        float size;
        float x;
    };
    // The tags tell menuCallbackExitQueRen which button was pressed: 1 leaves the battle, 2 closes
    // the dialog. Both buttons sit 230 from the panel's middle.
    for (const Choice& c : {Choice{"queRen", 1, 70, 270}, Choice{"quXiao", 2, 80, 730}}) {
        ax::ui::Button* button = ax::ui::Button::create("gameUI/anniu_tongyong.png");
        if (!button) {
            continue;
        }
        button->setTitleText(LocalizedStrings::getStringByKey(c.key));
        button->setTitleFontSize(c.size);
        button->setTag(c.tag);
        button->setPosition(ax::Vec2(c.x, 130));
        button->addTouchEventListener([this](ax::Ref* sender, ax::ui::Widget::TouchEventType type) {
            menuCallbackExitQueRen(sender, type);
        });
        panel->addChild(button, 1);
    }
}

void GameScene::menuCallbackExitQueRen(ax::Ref* sender, ax::ui::Widget::TouchEventType type) {
    // Gives null for a touch that is not a finished press on the button, so the earlier phases of
    // a touch do nothing.
    auto* node = ButtonTouch::endedOn(sender, type);
    if (!node) {
        return;
    }
    if (node->getTag() == 1) {
        // Stopped now, joined by the turn manager when the scene goes.
        if (gameManager_) {
            gameManager_->setStopCaculateThread(true);
        }
        goToHub();
    } else if (node->getTag() == 2 && exitDialog_) {
        exitDialog_->removeFromParent();
        // Must be reset together with the removal: showExitQueRen would otherwise refuse to open
        // again, and backKeyReleased would use a node that is gone.
        exitDialog_ = nullptr;
    }
}

void GameScene::menuCallbacksound(ax::Ref*, ax::ui::CheckBox::EventType type) {
    MySoundManager::playSoundEffect(ButtonTouch::kClickSound, false);
    // Selected means off, matching the negated start value in initTopButtons.
    MySoundManager::setMusicIsOn(type != ax::ui::CheckBox::EventType::SELECTED);
}

void GameScene::menuCallbackmusic(ax::Ref*, ax::ui::CheckBox::EventType type) {
    // The effect switch changes first so its own click is heard (or not) under the new setting.
    MySoundManager::setSoundEffectIsOn(type != ax::ui::CheckBox::EventType::SELECTED);
    MySoundManager::playSoundEffect(ButtonTouch::kClickSound, false);
}

// Empty on purpose: the dialog's full-screen button needs a handler, and touches that reach it end
// here.
void GameScene::menuCallbackNull(ax::Ref*, ax::ui::Widget::TouchEventType) {}

void GameScene::addListeners() {
    ax::EventDispatcher* dispatcher = getEventDispatcher();
    // Listeners with scene graph priority belong to this node and are removed with it, so the
    // captured this does not outlive the scene. The handler is captured by value because the
    // parameter is gone when bind returns.
    auto bind = [this, dispatcher](const char* name, std::function<void()> handler) {
        auto* listener =
            ax::EventListenerCustom::create(name, [handler](ax::EventCustom*) { handler(); });
        dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    };
    bind(GameBattleEvents::kMainPlayerBloodChanged, [this] { updatePlayerBar(); });
    // Hides only what hangs on the HUD layer while a touch attack is being aimed. The round title
    // and the top buttons are children of the scene and stay visible.
    bind(GameBattleEvents::kTouchAttackBegin, [this] { hudLayer_->setVisible(false); });
    bind(GameBattleEvents::kTouchAttackEnd, [this] { hudLayer_->setVisible(true); });
    bind(GameBattleEvents::kNextHuiHe, [this] { updateHuiHe(); });
    auto* keys = ax::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](ax::EventKeyboard::KeyCode code, ax::Event*) {
        if (code == ax::EventKeyboard::KeyCode::KEY_BACK) {
            backKeyReleased();
        }
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
}

// The device's back key asks what the exit button asks, and a second press takes the question
// back, as back does on a phone; once the result is up, its own buttons lead on.
void GameScene::backKeyReleased() {
    if (isGameOver_) {
        return;
    }
    if (exitDialog_) {
        exitDialog_->removeFromParent();
        exitDialog_ = nullptr;
        return;
    }
    showExitQueRen();
}

// Frees the frame textures of the weapon effects when the battle ends. The names must match the
// keys under which they were loaded, since a name that is not in the cache is passed over
// silently.
void GameScene::removeAniTextures() {
    static const char* const kBooms[] = {
        "boom_canHongJian", "boom_gongJian",  "boom_hanBingJian", "boom_heiXiaZi", "boom_luoXuanNu",
        "boom_tieLingDang", "boom_tieShanZi", "boom_yinLingDang", "boom_zheDieNu", "boom5"};
    static const char* const kShoots[] = {
        "shoot_canHongJian", "shoot_gongJian",  "shoot_hanBingJian", "shoot_heiXiaZi",
        "shoot_luoXuanNu",   "shoot_poYueJian", "shoot_tieLingDang", "shoot_tieShanZi",
        "shoot_yinLingDang", "shoot_zheDieNu"};
    ax::TextureCache* cache = ax::TextureCache::getInstance();
    // Only the cache's own reference is dropped; a sprite that still shows the texture keeps it
    // alive.
    auto drop = [cache](const std::string& name) {
        if (cache->getTextureForKey(name)) {
            cache->removeTextureForKey(name);
        }
    };
    // Twelve frames for ten hit and ten shot effects, 240 names in all. Shot frames carry a fixed
    // "00" in front instead of being padded to a width: frame 3 is "003.png" and frame 11 is
    // "0011.png".
    for (int i = 0; i <= 11; ++i) {
        std::string n = std::to_string(i);
        for (const char* boom : kBooms) {
            drop(std::string("wuQiTeXiao/") + boom + "/" + n + ".png");
        }
        for (const char* shoot : kShoots) {
            drop(std::string("wuQiTeXiao/") + shoot + "/00" + n + ".png");
        }
    }
}
