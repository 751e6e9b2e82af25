/*
 * Runs the hub, from which the player picks a game mode or opens the role, weapon and leaderboard
 * pages. The pages and the main layout share one layer, and navigation mostly means hiding one and
 * showing another. Touch handlers filter the touch phase and forward to the page objects; role and
 * gold changes come back as named events that refresh what is displayed. init's order matters,
 * since later steps hang their nodes in the layout made by earlier ones. Battles and level
 * selection are reached through startGame, which reads the mode stored in global_, and the
 * destructor then drops the hub's textures.
 */
#include "game/menu/MainScene.h"

#include <cstdio>

#include "actions/MoveBy.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "base/Random.h"
#include "events/EventListenerCustom.h"
#include "events/EventListenerKeyboard.h"
#include "game/battle/BattleExit.h"
#include "game/data/GameEnums.h"
#include "game/data/GlobalParameter.h"
#include "game/data/LocalizedStrings.h"
#include "game/data/MySoundManager.h"
#include "game/data/SavedKeys.h"
#include "game/display/ButtonTouch.h"
#include "game/display/GameCommonUtils.h"
#include "game/display/ScreenLayout.h"
#include "game/menu/LevelSelectScene.h"
#include "game/net/DengLuHelper.h"
#include "game/platform/GameHelperBridge.h"
#include "platform/UserDefault.h"
#include "renderer/TextureCache.h"
#include "scene/Director.h"
#include "scene/EventDispatcher.h"
#include "scene/Label.h"
#include "scene/LabelAtlas.h"
#include "scene/ParticleSystem.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrameCache.h"
#include "skeleton/WorldClock.h"
#include "ui/Button.h"

namespace {

constexpr const char* kPlatform = "gameUI/tubiao_juesepingtai.png";
constexpr const char* kPlayerFrame = "gameUI/kuangti_jueseshuxing.png";
// Also the reference point of the two number frames beside the platform, so moving it moves all
// three.
const ax::Vec2 kPlatformAt(400, 250);
// Dark text on the light player panel.
const ax::Color3B kPanelText(90, 50, 20);
// Where the fighter's display is placed in the main layout; his touch area is offset from the same
// point.
const ax::Vec2 kRoleAt(400, 330);
// The weapon in the fighter's hand (below and left of him): tapping it opens the weapon page.
const ax::Vec2 kWeaponAt(215, 360);

// Every picture of the folder gameUI the hub and its pages create; the destructor evicts them
// (with the avatars) so the battle that follows has the texture memory.
const char* const kHubImages[] = {
    "gameUI/beijing_jiemianbeijing.jpg",
    "gameUI/anniu_tuichu.png",
    "gameUI/anniu_shengyin.png",
    "gameUI/anniu_yinyue.png",
    "gameUI/anniu_jinzhifuhao.png",
    "gameUI/anniu_guanka.png",
    "gameUI/anniu_luandou.png",
    "gameUI/tubiao_guankasuo.png",
    "gameUI/kuangti_xitonggonggao.png",
    "gameUI/kuangti_jueseshuxing.png",
    "gameUI/tubiao_jinbi.png",
    "gameUI/anniu_juese.png",
    "gameUI/anniu_wuqi.png",
    "gameUI/anniu_paihang.png",
    "gameUI/tubiao_juesepingtai.png",
    "gameUI/kuangti_zhanli.png",
    "gameUI/kuangti_luandoujifen.png",
    "gameUI/bisha_zhezhao.png",
    "gameUI/tubiao_shouzhi.png",
    "gameUI/ziti_qianghuagongji.png",
    "gameUI/tubiao_gongjitubiao.png",
    "gameUI/kuangti_tongyong2.png",
    "gameUI/anniu_kaishiyouxi.png",
    "gameUI/anniu_fanhui.png",
    "gameUI/kuangti_tongyong1.png",
    "gameUI/anniu_tongyong.png",
    "gameUI/ziti_queren.png",
    "gameUI/anniu_jiantou.png",
    "gameUI/kuangti_dakuangti.png",
    "gameUI/ziti_jueseshuxing.png",
    "gameUI/kuangti_shuxing.png",
    "gameUI/ziti_shengming.png",
    "gameUI/ziti_gongji.png",
    "gameUI/ziti_fangyu.png",
    "gameUI/ziti_sudu.png",
    "gameUI/ziti_qianghuashengming.png",
    "gameUI/ziti_qianghuafangyu.png",
    "gameUI/ziti_qianghuasudu.png",
    "gameUI/tubiao_shengming.png",
    "gameUI/tubiao_fangyutubiao.png",
    "gameUI/tubiao_sudutubiao.png",
    "gameUI/ziti_querengoumai.png",
    "gameUI/ziti_wuqishuxing.png",
    "gameUI/ziti_baoji.png",
    "gameUI/ziti_jiaodu.png",
    "gameUI/ziti_zhuangbei.png",
    "gameUI/ziti_yizhuangbei.png",
    "gameUI/tubiao_jinpai.png",
    "gameUI/tubiao_yinpai.png",
    "gameUI/tubiao_tongpai.png",
    "gameUI/ziti_jifen.png",
    "gameUI/ziti_zhanli.png",
    "gameUI/ziti_jifenpaihang.png",
    "gameUI/ziti_zhanlipaihang.png",
    "gameUI/ziti_shuzi.png",
};

ax::UserDefault* store() {
    return ax::UserDefault::getInstance();
}

// The two moves cancel out, so the node is back at its start after each one-second round and never
// drifts.
ax::Action* swayForever() {
    return ax::RepeatForever::create(ax::Sequence::create(
        {ax::MoveBy::create(0.5f, ax::Vec2(10, 0)), ax::MoveBy::create(0.5f, ax::Vec2(-10, 0))}));
}

// A digit label centred at (half its scaled width + `left`, 30) in `frame`.
ax::LabelAtlas* addFrameNumber(ax::Node* frame, int value, float left) {
    // The left edge stays at `left` however many digits there are: a label 100 wide with `left`
    // 110 is centred at 40 + 110 = 150 and begins at 110. Without a frame the label is returned
    // unattached.
    ax::LabelAtlas* label = GameCommonUtils::getNumTxetAtlax(std::to_string(value));
    if (!label || !frame) {
        return label;
    }
    label->setAnchorPoint(ax::Vec2(0.5f, 0.5f));
    label->setScale(0.8f);
    label->setPosition(ax::Vec2(label->getContentSize().width * 0.8f / 2 + left, 30));
    frame->addChild(label, 1);
    return label;
}

}  // namespace

ax::Scene* MainScene::createScene(GlobalParameter& global) {
    return ScreenLayout::sceneWith<MainScene>(global);
}

// A layer whose init fails was never autoreleased and is deleted here, which runs the destructor
// and so evicts the hub textures as well.
MainScene* MainScene::create(GlobalParameter& global) {
    auto* layer = new MainScene(global);
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// Detaches the weapon effects from whatever parent they still have before the textures are
// evicted. Entries of the list may be null.
MainScene::~MainScene() {
    for (ax::Node* effect : weaponPage_.getWeaponEffects()) {
        if (effect) {
            effect->removeFromParent();
        }
    }
    evictTextures();
}

// Works purely by file name, so a picture newly used by the hub or its pages must also be added to
// kHubImages, or this leaves it in the cache.
void MainScene::evictTextures() {
    ax::TextureCache* cache = ax::TextureCache::getInstance();
    for (const char* name : kHubImages) {
        cache->removeTextureForKey(name);
    }
    // Covers the avatars 0 to 7; a further avatar needs a higher limit here. The longest name has
    // 21 characters and fits the buffer with its terminator.
    for (int i = 0; i <= 7; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "gameUI/touxiang_%d.png", i);
        cache->removeTextureForKey(name);
    }
}

// The main layout must exist before the page buttons and the fighter are added to it. The data
// refreshes follow the page layouts they fill, and openWaitingPage comes last because it may swap
// the main layout for the role page.
bool MainScene::init() {
    if (!ax::Layer::init()) {
        return false;
    }
    ax::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ingame/ingameUI.plist");
    requestServerData();
    loadEffectSkeleton();
    addBackground();
    addTopButtons();
    initMainLayout();
    initPlayerInfo();
    addPageButtons();
    initDangQianJueSe();
    initJueSeLayout();
    initWuQiLayout();
    updateCharacterData();
    updateWeaponData();
    updateGoldNum();
    scheduleUpdate();
    addListeners();
    openWaitingPage();
    return true;
}

// Sends at most one request per hub: none unless getIsDengLuChengGong() holds, the user data while
// the server user ID is negative, and the leaderboards once the ID is 0 or more.
void MainScene::requestServerData() {
    GlobalParameter* gp = &global_;
    if (!gp->getIsDengLuChengGong()) {
        return;
    }
    // Fire and forget: the account client handles failures and the hub never waits.
    if (gp->getServerUserID() < 0) {
        DengLuHelper::getInstance()->requestUserData();
    } else {
        DengLuHelper::getInstance()->requestAllPaiHang();
    }
}

// Runs before this hub builds its fighter and pages, so clearing the clock can't drop an animation
// they have just registered. The skeleton and its texture are loaded under the same name so that
// they belong together.
void MainScene::loadEffectSkeleton() {
    // The previous scene's animations must not keep running (or be advanced) here.
    ax::WorldClock::getInstance()->clear();
    GlobalParameter* gp = &global_;
    gp->loadDragonArmatureData("teXiao/jinengtexiao_ske.json", "jinengtexiao");
    gp->loadDragonTexture("teXiao/jinengtexiao_tex.json", "jinengtexiao");
}

void MainScene::addBackground() {
    ScreenLayout::addBackground(this);
    if (ax::ParticleSystem* petals = ax::ParticleSystem::create("teXiao/huaban.plist")) {
        ax::Director* director = ax::Director::getInstance();
        ax::Size visible = director->getVisibleSize();
        // Emits from the middle of the top edge. At z 100 the petals are drawn over the main
        // layout and the player panel, which sit at z 1.
        petals->setPosition(director->getVisibleOrigin() +
                            ax::Vec2(visible.width / 2, visible.height));
        petals->setScale(2);
        addChild(petals, 100);
    }
}

// Takes the handler as a member pointer so that both switches share one wiring. Returns null when
// the shared helper could not build the switch, and then nothing is wired.
ax::ui::CheckBox* MainScene::addSoundSwitch(const char* icon, const ax::Vec2& position, bool off,
                                            void (MainScene::*handler)(ax::Ref*, CheckType)) {
    ax::ui::CheckBox* box = ScreenLayout::addSoundSwitch(this, icon, position, off);
    if (box) {
        box->addEventListener(
            [this, handler](ax::Ref* sender, CheckType type) { (this->*handler)(sender, type); });
    }
    return box;
}

// These three hang on the layer itself and not on the main layout, so hiding that layout for a
// page doesn't hide them.
void MainScene::addTopButtons() {
    exitButton_ = addButton(this, "gameUI/anniu_tuichu.png", ax::Vec2(1546, 1000),
                            &MainScene::btnsExitCallback, 2);
    musicSwitch_ = addSoundSwitch("gameUI/anniu_shengyin.png", ax::Vec2(1686, 1000),
                                  !MySoundManager::getMusicIsOn(), &MainScene::menuCallbacksound);
    effectsSwitch_ =
        addSoundSwitch("gameUI/anniu_yinyue.png", ax::Vec2(1826, 1000),
                       !MySoundManager::getSoundEffectIsOn(), &MainScene::menuCallbackmusic);
}

// Everything placed under mainLayout_ disappears together when a page opens, so a control that
// must stay visible on the pages belongs on the layer instead.
void MainScene::initMainLayout() {
    mainLayout_ = ax::Node::create();
    mainLayout_->setPosition(ax::Vec2::ZERO);
    addChild(mainLayout_, 1);
    levelButton_ = addButton(mainLayout_, "gameUI/anniu_guanka.png", ax::Vec2(1109, 538),
                             &MainScene::menuCallbackguanka);
    luanDouButton_ = addButton(mainLayout_, "gameUI/anniu_luandou.png", ax::Vec2(1650, 538),
                               &MainScene::menuCallbackwujin);
    // Either button is null if its image failed to load, so both are checked before scaling.
    for (ax::ui::Button* button : {levelButton_, luanDouButton_}) {
        if (button) {
            button->setScale(0.9f);
        }
    }
    // The lock is only a picture on the button. What blocks the mode is menuCallbackwujin, which
    // reads the same flag again on each click.
    if (luanDouButton_ && !store()->getBoolForKey(SavedKeys::luanDouUnlock)) {
        luanDouLock_ = ax::Sprite::create("gameUI/tubiao_guankasuo.png");
        if (luanDouLock_) {
            ax::Size size = luanDouButton_->getContentSize();
            luanDouLock_->setPosition(ax::Vec2(size.width / 2, size.height / 2));
            luanDouButton_->addChild(luanDouLock_, 5);
        }
    }
    if (ax::Sprite* notice = ax::Sprite::create("gameUI/kuangti_xitonggonggao.png")) {
        notice->setAnchorPoint(ax::Vec2(0, 0));
        notice->setPosition(ax::Director::getInstance()->getVisibleOrigin());
        mainLayout_->addChild(notice, 1);
    }
}

// Without the frame picture the whole panel is skipped and its labels stay null; updateGoldNum and
// placeGoldLabel check for that.
void MainScene::initPlayerInfo() {
    GlobalParameter* gp = &global_;
    ax::Sprite* frame = ax::Sprite::create(kPlayerFrame);
    if (!frame) {
        return;
    }
    playerInfoFrame_ = frame;
    ax::Director* director = ax::Director::getInstance();
    ax::Size visible = director->getVisibleSize();
    ax::Vec2 topLeft = director->getVisibleOrigin() + ax::Vec2(0, visible.height);
    frame->setAnchorPoint(ax::Vec2(0, 1));
    // The anchor is the frame's top-left corner: in a 1920 x 1080 area at origin (0, 0) that
    // corner lands at (50, 1050).
    frame->setPosition(topLeft + ax::Vec2(50, -30));
    addChild(frame, 1);
    ax::Size size = frame->getContentSize();

    nameLabel_ = ax::Label::createWithSystemFont(gp->getName(), "Arial", 40);
    if (nameLabel_) {
        nameLabel_->setColor(kPanelText);
        nameLabel_->setAnchorPoint(ax::Vec2(0.5f, 0.5f));
        nameLabel_->setPosition(ax::Vec2(size.width / 2, size.height - 62));
        frame->addChild(nameLabel_, 1);
    }
    if (gp->getIsDengLuChengGong()) {
        std::string format = LocalizedStrings::getStringByKey("IDString");
        // The account name is one string argument, never part of the format.
        LocalizedStrings::replaceAll(format, "%s", gp->getPlayerID());
        idLabel_ = ax::Label::createWithSystemFont(format, "Arial", 30);
        if (idLabel_) {
            idLabel_->setColor(kPanelText);
            idLabel_->setAnchorPoint(ax::Vec2(0.5f, 0.5f));
            idLabel_->setPosition(ax::Vec2(size.width / 2, size.height - 80));
            frame->addChild(idLabel_, 1);
        }
    }
    if (ax::Sprite* gold = ax::Sprite::create("gameUI/tubiao_jinbi.png")) {
        gold->setPosition(ax::Vec2(0.3f * size.width, 45));
        gold->setScale(0.7f);
        frame->addChild(gold, 1);
    }
    // Added to the frame before placeGoldLabel runs, which needs both the label's width at its
    // final scale and the frame's.
    goldLabel_ = GameCommonUtils::getNumTxetAtlax(std::to_string(gp->getGoldNum()));
    if (goldLabel_) {
        goldLabel_->setAnchorPoint(ax::Vec2(0.5f, 0.5f));
        goldLabel_->setScale(0.8f);
        frame->addChild(goldLabel_, 1);
        placeGoldLabel();
    }
}

// Keeps the right edge fixed so that the number grows to the left. With a panel 400 wide and scale
// 0.8, a label 100 wide is centred at 280 and one 200 wide at 240; both end at x 320.
void MainScene::placeGoldLabel() {
    if (!goldLabel_ || !playerInfoFrame_) {
        return;
    }
    float width = playerInfoFrame_->getContentSize().width;
    float half = goldLabel_->getContentSize().width * goldLabel_->getScale() / 2;
    goldLabel_->setPosition(ax::Vec2(0.7f * width - half + 40, 45));
}

void MainScene::updateGoldNum() {
    if (!goldLabel_) {
        return;
    }
    // A new value can change the number of digits and with them the width, so the label is placed
    // again after the text is set.
    goldLabel_->setString(std::to_string(global_.getGoldNum()));
    placeGoldLabel();
}

void MainScene::addPageButtons() {
    // The three arrays run in parallel: entry i of each describes the same button, so add or
    // reorder entries in all of them together. The buttons stand 180 apart, at x 1261, 1441 and
    // 1621.
    void (MainScene::*handlers[])(ax::Ref*, TouchType) = {&MainScene::menuCallbackjuese,
                                                          &MainScene::menuCallbackweapon,
                                                          &MainScene::menuCallbackPaiHang};
    const char* images[] = {"gameUI/anniu_juese.png", "gameUI/anniu_wuqi.png",
                            "gameUI/anniu_paihang.png"};
    // Holds the addresses of the member pointers, so the loop can store each new button in its own
    // member.
    ax::ui::Button** slots[] = {&roleButton_, &weaponButton_, &paiHangButton_};
    for (int i = 0; i < 3; ++i) {
        *slots[i] =
            addButton(mainLayout_, images[i], ax::Vec2(1261.0f + 180.0f * i, 90), handlers[i], 2);
    }
}

// Fills the left half of the main layout: platform, fighter, touch areas, particles and the two
// number frames. A missing picture or particle file leaves out just its own node.
void MainScene::initDangQianJueSe() {
    platform_ = ax::Sprite::create(kPlatform);
    if (platform_) {
        platform_->setPosition(kPlatformAt);
        platform_->runAction(swayForever());
        mainLayout_->addChild(platform_, 0);
    }
    updateMainPlayerAndWeapon();

    // Makes an invisible widget that only catches touches. Its z of 3 puts it above the fighter's
    // display at z 2, and the anchor is set explicitly so that `centre` really is the middle.
    auto area = [this](const ax::Size& size, const ax::Vec2& centre,
                       void (MainScene::*handler)(ax::Ref*, TouchType)) {
        ax::ui::Widget* widget = ax::ui::Widget::create();
        widget->setTouchEnabled(true);
        widget->setContentSize(size);
        widget->setAnchorPoint(ax::Vec2(0.5f, 0.5f));
        widget->setPosition(centre);
        widget->addTouchEventListener(
            [this, handler](ax::Ref* sender, TouchType type) { (this->*handler)(sender, type); });
        mainLayout_->addChild(widget, 3);
        return widget;
    };
    // Centred at (400, 490), the area covers x 325 to 475 and y 325 to 655. The weapon's area
    // covers x 140 to 290, so the two never overlap and each tap has one meaning.
    roleTouchArea_ =
        area(ax::Size(150, 330), kRoleAt + ax::Vec2(0, 160), &MainScene::menuCallbackjuese);
    weaponTouchArea_ = area(ax::Size(150, 150), kWeaponAt, &MainScene::menuCallbackweapon);

    if (ax::ParticleSystem* glow = ax::ParticleSystem::create("teXiao/NewParticle_1.plist")) {
        glow->setPosition(kWeaponAt);
        mainLayout_->addChild(glow, 1);
    }
    if (ax::ParticleSystem* lines = ax::ParticleSystem::create("teXiao/suduxian.plist")) {
        lines->setPosition(ax::Vec2(650, 250));
        mainLayout_->addChild(lines);
    }
    GlobalParameter* gp = &global_;
    if (ax::Sprite* power = ax::Sprite::create("gameUI/kuangti_zhanli.png")) {
        power->setPosition(kPlatformAt + ax::Vec2(-160, 0));
        mainLayout_->addChild(power, 1);
        // The offset 110 is repeated in refreshZhanDouLiLabel; change both together or the number
        // jumps at the first refresh.
        zhanDouLiLabel_ = addFrameNumber(power, gp->getZhanDouLi(), 110);
    }
    if (ax::Sprite* points = ax::Sprite::create("gameUI/kuangti_luandoujifen.png")) {
        points->setPosition(kPlatformAt + ax::Vec2(200, 0));
        mainLayout_->addChild(points, 1);
        jiFenLabel_ = addFrameNumber(points, gp->getLuanDouJiFen(), 180);
    }
}

// Can be called again at any time after the main layout exists: it takes down the display it put
// up before, then hangs up the one for the role and weapon now selected. With no role or no
// display, the pointer stays null and the platform is empty.
void MainScene::updateMainPlayerAndWeapon() {
    if (!mainLayout_) {
        return;
    }
    // Only a display still hanging here is detached; if it has moved to another parent since, it
    // is left alone.
    if (mainPlayerDisplay_ && mainPlayerDisplay_->getParent() == mainLayout_) {
        // No cleanup, because the node is used again later and cleanup would stop its actions and
        // scheduled callbacks.
        mainPlayerDisplay_->removeFromParentAndCleanup(false);
    }
    mainPlayerDisplay_ = nullptr;
    GlobalParameter* gp = &global_;
    // The displays belong to the catalogue and may still hang in a scene that is gone.
    if (GameRole* role = gp->getSelectedRole()) {
        if (ax::Node* display = role->getRoleArmatureDisplayMainStart()) {
            // A node can have only one parent, so it must leave the old one before addChild below.
            display->removeFromParentAndCleanup(false);
            role->holdWeapon(display, gp->getSelectedWeapon());
            display->setPosition(kRoleAt);
            mainLayout_->addChild(display, 2);
            mainPlayerDisplay_ = display;
        }
    }
    // The fighter holds the selected weapon (the role display puts it into his hand); a second
    // one floating beside him would show it twice.
}

// Same placement as addFrameNumber, but with the label's own scale: 120 wide at scale 0.8 gives x
// 48 + 110 = 158, so the left edge stays at 110.
void MainScene::refreshZhanDouLiLabel(ax::LabelAtlas* label) {
    if (!label) {
        return;
    }
    label->setString(std::to_string(global_.getZhanDouLi()));
    label->setPosition(ax::Vec2(label->getContentSize().width * label->getScale() / 2 + 110, 30));
}

// The number is shown both in the hub and on the role page. Either label may be null, which the
// helper skips.
void MainScene::updateZhanDouLi() {
    refreshZhanDouLiLabel(zhanDouLiLabel_);
    refreshZhanDouLiLabel(rolePage_.getJueSeZhanDouLiLabel());
}

// Binding the listeners to this node's place in the scene graph ties them to its lifetime, which
// the captured `this` relies on.
void MainScene::addListeners() {
    ax::EventDispatcher* dispatcher = ax::Director::getInstance()->getEventDispatcher();
    auto bind = [this, dispatcher](const char* name, std::function<void()> reaction) {
        // `reaction` is copied into the listener because the parameter itself is gone once bind
        // returns.
        auto* listener =
            ax::EventListenerCustom::create(name, [reaction](ax::EventCustom*) { reaction(); });
        dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    };
    bind("selectdRoleDataChanged", [this] { updateCharacterData(); });
    bind("glodNumChanged", [this] { updateGoldNum(); });
    auto* keys = ax::EventListenerKeyboard::create();
    // Reacts to the release of the Back key, so holding it down asks to exit once.
    keys->onKeyReleased = [this](ax::EventKeyboard::KeyCode code, ax::Event*) {
        if (code == ax::EventKeyboard::KeyCode::KEY_BACK) {
            showExitQueRen();
        }
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
}

// Lets another screen request that the hub opens on the role page by storing 1. The index is reset
// to 0 in every case, so a request counts for one visit only.
void MainScene::openWaitingPage() {
    GlobalParameter* gp = &global_;
    if (gp->getMainSceneWaitShowLayerIndex() == 1 && rolePage_.getJueSeLayout()) {
        rolePage_.getJueSeLayout()->setVisible(true);
        mainLayout_->setVisible(false);
    }
    gp->setMainSceneWaitShowLayerIndex(0);
}

// Holds what should wait until the transition is over: the stand animation, the menu music and the
// first guide step. showLead1 runs only while the stored value for step 1 is 0.
void MainScene::onEnterTransitionDidFinish() {
    ax::Layer::onEnterTransitionDidFinish();
    GlobalParameter* gp = &global_;
    gp->activeRoleStandAniInMainScene();
    MySoundManager::playBGMuisc("sound/menuBG.mp3", true);
    gp->setIsFirstLoad(false);
    store()->setIntegerForKey(SavedKeys::firstMainScene, 1);
    if (store()->getIntegerForKey(SavedKeys::leaderMainScene(1).c_str()) == 0) {
        showLead1();
    }
}

void MainScene::update(float) {
    // The skeletal clock is advanced by the engine's scheduler every frame; advancing it here
    // as well would play every animation of the hub at twice its speed.
    GameHelperBridge::getInstance()->pumpHostEvents();
}

// The mode must be stored before this is called. guanKa goes to the level selection, and any other
// mode straight to the battle's loading scene with the selected level already set.
void MainScene::startGame() {
    // Empties the animation clock before the next scene is created, so the clearing can't affect
    // animations that scene registers.
    ax::WorldClock::getInstance()->clear();
    GlobalParameter* gp = &global_;
    ax::Scene* next = nullptr;
    if (gp->getSelectedGameMode() != guanKa) {
        // A new series starts with no winning streak.
        gp->setLuanDouLianSheng(0);
        next = BattleExit::createLoadingScene(global_);
    } else {
        next = LevelSelectScene::createScene(global_);
    }
    if (next) {
        ax::Director::getInstance()->replaceScene(next);
    }
}

// Shared by the exit button and the Back key; the request is passed on to the host platform.
void MainScene::showExitQueRen() {
    GameHelperBridge::getInstance()->exit();
}

// ---- navigation ----

void MainScene::showRolePage() {
    // The page was built in init and is only made visible here. The second guide step follows
    // while its stored value is 0, so it needs the page to be showing already.
    mainLayout_->setVisible(false);
    if (ax::Node* page = rolePage_.getJueSeLayout()) {
        page->setVisible(true);
    }
    if (store()->getIntegerForKey(SavedKeys::leaderMainScene(2).c_str()) == 0) {
        showLead2();
    }
}

void MainScene::showWeaponPage() {
    mainLayout_->setVisible(false);
    if (ax::Node* page = weaponPage_.getWuQiLayout()) {
        page->setVisible(true);
    }
}

void MainScene::menuCallbackguanka(ax::Ref*, TouchType type) {
    if (!ButtonTouch::clicked(type)) {
        return;
    }
    // Set first, because startGame chooses the next scene by this mode.
    global_.setSelectedGameMode(guanKa);
    startGame();
}

void MainScene::menuCallbackwujin(ax::Ref*, TouchType type) {
    if (!ButtonTouch::clicked(type)) {
        return;
    }
    // Read on each click, so an unlock takes effect without rebuilding the hub. A locked click
    // shows the message and returns before the stored mode or level is touched.
    if (!store()->getBoolForKey(SavedKeys::luanDouUnlock)) {
        std::string text = LocalizedStrings::getStringByKey("luanDouSuoDingTiShi");
        LocalizedStrings::replaceAll(text, "%d", "3");
        showWarnnineInfo(text, ax::Size());
        return;
    }
    GlobalParameter* gp = &global_;
    gp->setSelectedGameMode(luanDou);
    // This mode has no level selection, so a level is drawn here, before startGame builds the
    // loading scene from global_.
    gp->setSelectedLevel(ax::Random::randomInt(6, 10));
    startGame();
}

void MainScene::menuCallbackjuese(ax::Ref*, TouchType type) {
    if (!ButtonTouch::clicked(type)) {
        return;
    }
    showRolePage();
}

void MainScene::menuCallbackweapon(ax::Ref*, TouchType type) {
    if (!ButtonTouch::clicked(type)) {
        return;
    }
    showWeaponPage();
}

void MainScene::menuCallbackPaiHang(ax::Ref*, TouchType type) {
    if (!ButtonTouch::clicked(type)) {
        return;
    }
    // Unlike the role and weapon pages, which init prepares once, this page goes through
    // initPaiHang on each click.
    mainLayout_->setVisible(false);
    initPaiHang();
}

void MainScene::menuCallbackJueseBack(ax::Ref*, TouchType type) {
    if (!ButtonTouch::clicked(type)) {
        return;
    }
    // The reverse of showRolePage: the page is hidden and not removed, so opening it again takes
    // no rebuilding.
    rolePage_.getJueSeLayout()->setVisible(false);
    mainLayout_->setVisible(true);
}

void MainScene::menuCallbackWeaponBack(ax::Ref*, TouchType type) {
    if (!ButtonTouch::clicked(type)) {
        return;
    }
    weaponPage_.getWuQiLayout()->setVisible(false);
    mainLayout_->setVisible(true);
}

void MainScene::menuCallbackJueseStart(ax::Ref*, TouchType type) {
    if (!ButtonTouch::clicked(type)) {
        return;
    }
    // Sets no mode of its own, so the start buttons of both pages use whichever mode global_
    // holds.
    startGame();
}

void MainScene::menuCallbackWeaponStart(ax::Ref*, TouchType type) {
    if (!ButtonTouch::clicked(type)) {
        return;
    }
    startGame();
}

void MainScene::btnsExitCallback(ax::Ref*, TouchType type) {
    if (!ButtonTouch::ended(type)) {
        return;
    }
    showExitQueRen();
}

// Selected means off. The music switch clicks first; the effects switch is set first, so that
// switching effects off is silent and switching them on clicks.
void MainScene::menuCallbacksound(ax::Ref*, CheckType type) {
    MySoundManager::playSoundEffect(ButtonTouch::kClickSound, false);
    MySoundManager::setMusicIsOn(type != CheckType::SELECTED);
}

void MainScene::menuCallbackmusic(ax::Ref*, CheckType type) {
    MySoundManager::setSoundEffectIsOn(type != CheckType::SELECTED);
    MySoundManager::playSoundEffect(ButtonTouch::kClickSound, false);
}

// Returns null without an image or a parent, so callers must check before using the button. A null
// handler is allowed and gives a button without a listener.
ax::ui::Button* MainScene::addButton(ax::Node* parent, const char* image, const ax::Vec2& position,
                                     void (MainScene::*handler)(ax::Ref*, TouchType), int z) {
    ax::ui::Button* button = ax::ui::Button::create(image);
    if (!button || !parent) {
        return nullptr;
    }
    button->setPosition(position);
    if (handler) {
        button->addTouchEventListener(
            [this, handler](ax::Ref* sender, TouchType type) { (this->*handler)(sender, type); });
    }
    parent->addChild(button, z);
    return button;
}

// ---- role and weapon pages ----

void MainScene::menuCallbackJueseRightarrow(ax::Ref*, TouchType type) {
    if (ButtonTouch::clicked(type)) {
        // The page object keeps track of the role on show; the handlers only forward clicks, which
        // is why buying and upgrading take no role argument.
        rolePage_.showNext();
    }
}

void MainScene::menuCallbackJueseLeftarrow(ax::Ref*, TouchType type) {
    if (ButtonTouch::clicked(type)) {
        rolePage_.showPrevious();
    }
}

void MainScene::menuCallbackJueseGouMai(ax::Ref*, TouchType type) {
    if (ButtonTouch::clicked(type)) {
        rolePage_.buyShown();
    }
}

void MainScene::menuCallbackJueseLifeup(ax::Ref*, TouchType type) {
    if (ButtonTouch::clicked(type)) {
        // The four upgrade handlers differ in the kind they pass on; the damage one also starts
        // the third guide step.
        rolePage_.tryQiangHua(QiangHuaBlood);
    }
}

void MainScene::menuCallbackJueseDamageup(ax::Ref*, TouchType type) {
    if (!ButtonTouch::clicked(type)) {
        return;
    }
    rolePage_.tryQiangHua(QiangHuaDamage);
    // The first attempt of an installation points at the start button, bought or not.
    if (store()->getIntegerForKey(SavedKeys::leaderMainScene(3).c_str()) == 0) {
        showLead3();
    }
}

void MainScene::menuCallbackJueseDefenseup(ax::Ref*, TouchType type) {
    if (ButtonTouch::clicked(type)) {
        rolePage_.tryQiangHua(QiangHuaDefense);
    }
}

void MainScene::menuCallbackJueseSpeedup(ax::Ref*, TouchType type) {
    if (ButtonTouch::clicked(type)) {
        rolePage_.tryQiangHua(QiangHuaAttackSpeed);
    }
}

void MainScene::menuCallbackWeaponRightarrow(ax::Ref*, TouchType type) {
    if (ButtonTouch::clicked(type)) {
        // The weapon handlers follow the same pattern as the role ones, with the weapon page
        // tracking what is on show.
        weaponPage_.showNext();
    }
}

void MainScene::menuCallbackWeaponLeftarrow(ax::Ref*, TouchType type) {
    if (ButtonTouch::clicked(type)) {
        weaponPage_.showPrevious();
    }
}

void MainScene::menuCallbackWeaponGouMai(ax::Ref*, TouchType type) {
    if (ButtonTouch::clicked(type)) {
        weaponPage_.buyShown();
    }
}

void MainScene::menuCallbackWeaponZhuangBei(ax::Ref*, TouchType type) {
    if (ButtonTouch::clicked(type)) {
        // Acts on the weapon being shown, which need not be the one the fighter holds at that
        // moment.
        weaponPage_.equipShown();
    }
}

// ---- leaderboard page ----

// Its buttons play no click.
void MainScene::menuCallbackBtnsInPaiHang(ax::Ref* sender, TouchType type) {
    // One handler serves all the buttons wired to it: the tag tells the leaderboard which was
    // pressed. Touch phases other than the end give null and are ignored.
    if (ax::Node* node = ButtonTouch::endedOn(sender, type)) {
        leaderboard_.press(node->getTag());
    }
}
