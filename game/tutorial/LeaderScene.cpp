// Building the tutorial layer and its pieces: speech boxes, the pointing hand, the skill bar, the
// special-attack button and the used-skill icons.
#include "game/tutorial/LeaderScene.h"
#include "game/display/ButtonTouch.h"

#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/Hide.h"
#include "actions/MoveBy.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "events/EventListenerTouchOneByOne.h"
#include "game/battle/BattleWorld.h"
#include "game/combat/GamePlayer.h"
#include "game/combat/GameSkillBase.h"
#include "game/data/GlobalParameter.h"
#include "game/display/MenuItemSpriteNormalAnchor.h"
#include "game/display/MenuWithNormalAnchor.h"
#include "game/tutorial/GameManagerLeader.h"
#include "physics/PhysicsWorld.h"
#include "scene/Director.h"
#include "scene/EventDispatcher.h"
#include "scene/Label.h"
#include "scene/Scale9Sprite.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrameCache.h"
#include "ui/Button.h"

// Set by init() and cleared by the destructor of the layer it points to.
LeaderScene* LeaderScene::instance_ = nullptr;

namespace {

constexpr int kManagerZ = 0;
constexpr int kHudZ = 1;
constexpr int kSpareZ = 2;
constexpr int kDialogZ = 3;
constexpr int kHandZ = 101;
constexpr const char* kFont = "fonts/gameFont.fnt";
constexpr const char* kDialogFrame = "gameUI/kuangti_duihuakuang.png";
constexpr const char* kHandPicture = "gameUI/tubiao_shouzhi.png";
constexpr const char* kSkillFrame = "kuangti_jinengkuang.png";
const ax::Size kDialogSize(700, 200);
constexpr float kDialogTextWidth = 630;
constexpr int kSkillSlots = 5;

// An empty sprite stands in for an unknown frame name, so callers can place and add the result
// without a null check.
ax::Sprite* frameSprite(const std::string& name) {
    auto* sprite = ax::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : ax::Sprite::create();
}

}  // namespace

// A failed layer still yields the bare physics scene, so a non-null result does not prove that the
// tutorial was built.
ax::Scene* LeaderScene::createScene(GlobalParameter& global) {
    ax::Scene* scene = ax::Scene::createWithPhysics();
    if (!scene) {
        return nullptr;
    }
    ax::PhysicsWorld* world = scene->getPhysicsWorld();
    // The battle's world; the manager switches gravity on once the combatants have settled.
    BattleWorld::standard().configure(*world, false);
    LeaderScene* layer = LeaderScene::create(global);
    if (!layer) {
        return scene;
    }
    // The manager is built inside create(), before it has a world; its update() returns early
    // until this call supplies one.
    if (layer->manager_) {
        layer->manager_->setPhysicsWorld(world);
    }
    scene->addChild(layer);
    return scene;
}

LeaderScene* LeaderScene::create(GlobalParameter& global) {
    auto* layer = new LeaderScene(global);
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    // Not yet autoreleased, so a layer that failed to initialise has to be deleted by hand.
    delete layer;
    return nullptr;
}

LeaderScene::LeaderScene(GlobalParameter& global) : global_(global) {}

LeaderScene::~LeaderScene() {
    usedSkills_.clear();
    // If another tutorial layer has been initialised since, the pointer is already that one's and
    // must stay.
    if (instance_ == this) {
        instance_ = nullptr;
    }
    // The manager may outlive this layer. With its script pointer null it treats the script as
    // over, instead of calling into a destroyed scene.
    if (manager_) {
        manager_->leaveScript();
    }
}

bool LeaderScene::init() {
    if (!ax::Layer::init()) {
        return false;
    }
    loadTutorialResources();
    instance_ = this;
    leadOver_ = false;
    leaving_ = false;
    global_.setIsLeaderScene(true);
    // The manager is published before its set-up, which already creates combatants whose used
    // skills the scene shows.
    manager_ = new GameManagerLeader(global_, this);
    // On failure the pointer must be nulled along with the delete, or the destructor would call
    // leaveScript() on freed memory.
    if (!manager_->init()) {
        delete manager_;
        manager_ = nullptr;
        instance_ = nullptr;
        return false;
    }
    manager_->autorelease();
    addChild(manager_, kManagerZ);
    hudLayer_ = ax::Layer::create();
    addChild(hudLayer_, kHudZ);
    addChild(ax::Layer::create(), kSpareZ);
    dialogLayer_ = ax::Layer::create();
    addChild(dialogLayer_, kDialogZ);
    leadStep_ = 0;
    // The script's first move comes from the camera, not from a tap: the manager's
    // onCameraSettled() calls nextStep() while this wait is set, and panning is barred until then.
    leadWaitType_ = WaitCameraSettled;
    dialogPending_ = false;
    hand_ = nullptr;
    manager_->setMoveBtnsVisable(false);
    skillMenu_ = nullptr;
    // Compared with the tag of the tapped skill button, so it has to hold a SkillType value.
    requiredSkill_ = 5;
    registerTapListener();
    return true;
}

void LeaderScene::loadTutorialResources() {
    ax::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ingame/ingameUI.plist");
    GlobalParameter* gp = &global_;
    // Each name gives a skeleton and texture pair registered under that name: "bisha" loads
    // teXiao/bisha_ske.json and teXiao/bisha_tex.json.
    for (const char* name : {"jinengtexiao", "bisha", "bishashandian", "mubiao1"}) {
        std::string base = std::string("teXiao/") + name;
        gp->loadDragonArmatureData(base + "_ske.json", name);
        gp->loadDragonTexture(base + "_tex.json", name);
    }
}

// The script advances when the finger goes down, not when it lifts. Returning false leaves the
// touch unclaimed, so in steps that wait for something other than a tap it stays available to
// other listeners.
void LeaderScene::registerTapListener() {
    auto* tap = ax::EventListenerTouchOneByOne::create();
    tap->onTouchBegan = [this](ax::Touch*, ax::Event*) {
        // A tap during a speech box's delay would skip a text the player has not seen yet.
        if (dialogPending_ || leadWaitType_ != WaitTap) {
            return false;
        }
        nextStep();
        return true;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(tap, this);
}

// ---- speech boxes ----

void LeaderScene::showDialog(const std::string& text, const ax::Vec2& position, float delay) {
    // The old box goes at once, while the new one appears only after the delay; dialogPending_
    // covers the gap between them.
    dialogLayer_->removeAllChildren();
    dialogPending_ = true;
    dialogText_ = text;
    dialogPosition_ = position;
    // A second call before the first box has appeared replaces it: text A with a delay of 2
    // followed at once by text B with a delay of 1 shows only B, after one second. The timer reads
    // text and position from the members when it fires.
    unschedule("delayShowDialog");
    scheduleOnce([this](float dt) { delayShowDialog(dt); }, delay, "delayShowDialog");
}

void LeaderScene::delayShowDialog(float /*dt*/) {
    // Cleared before anything is built, so a missing frame picture or font cannot leave the script
    // refusing taps.
    dialogPending_ = false;
    ax::Scale9Sprite* box = ax::Scale9Sprite::create(kDialogFrame);
    if (!box) {
        return;
    }
    box->setContentSize(kDialogSize);
    box->setPosition(dialogPosition_);
    dialogLayer_->addChild(box);
    ax::Label* label = ax::Label::createWithBMFont(kFont, dialogText_, ax::TextHAlignment::CENTER,
                                                   kDialogTextWidth);
    if (!label) {
        return;
    }
    label->setColor(ax::Color3B(255, 0, 0));
    // Lines centred in the box, the text block hanging from near its top.
    label->setAnchorPoint(ax::Vec2(0.5f, 1));
    // In the box's own coordinates: x is 700 / 2 = 350, and y 180 lies 20 below the top edge at
    // 200. Wrapping at 630 leaves 35 free on either side.
    label->setPosition(kDialogSize.width / 2, 180);
    box->addChild(label, 1);
}

// ---- the pointing hand ----

void LeaderScene::showHand(const ax::Vec2& position) {
    if (!hand_) {
        hand_ = ax::Sprite::create(kHandPicture);
        addChild(hand_, kHandZ);
    }
    // A slide stopped in its pause, or removeHand(), leaves the shared sprite hidden.
    hand_->setVisible(true);
    hand_->setPosition(position);
    // Without this the earlier loop would keep running and its moves would add to the new ones.
    hand_->stopAllActions();
    hand_->runAction(ax::RepeatForever::create(ax::Sequence::create(
        {ax::MoveBy::create(0.5f, ax::Vec2(0, -40)), ax::MoveBy::create(0.5f, ax::Vec2(0, 40))})));
}

// Shows a drag: two seconds of sliding, then half a second hidden before the next round. MoveBy is
// relative, so the callback has to put the hand back; from x 100 with an offset of 200, the second
// round would otherwise start at 300.
void LeaderScene::showHandSlide(const ax::Vec2& start, const ax::Vec2& offset) {
    if (!hand_) {
        hand_ = ax::Sprite::create(kHandPicture);
        addChild(hand_, kHandZ);
    }
    hand_->setVisible(true);
    hand_->setPosition(start);
    handStart_ = start;
    hand_->stopAllActions();
    hand_->runAction(ax::RepeatForever::create(
        ax::Sequence::create({ax::MoveBy::create(2, offset), ax::Hide::create(),
                              ax::DelayTime::create(0.5f), ax::CallFunc::create([this] {
                                  hand_->setPosition(handStart_);
                                  hand_->setVisible(true);
                              })})));
}

// The manager also calls this when the player begins to aim. The sprite is kept for the next
// showHand(), and its actions are stopped because the slide's callback would make it visible
// again.
void LeaderScene::removeHand() {
    if (!hand_) {
        return;
    }
    hand_->stopAllActions();
    hand_->setVisible(false);
}

// ---- the skill bar ----

void LeaderScene::initSkillsMenu() {
    // The bar is rebuilt from the skills the player has now, so it has to be called again after
    // they change.
    if (skillMenu_) {
        skillMenu_->removeFromParent();
        skillMenu_ = nullptr;
    }
    GamePlayer* player = manager_ ? manager_->getMainPlayer() : nullptr;
    ax::Vector<ax::ui::MenuItem*> items;
    // The loop covers five slots whatever the player owns: with two skills, slots 0 and 1 get
    // their buttons and 2 to 4 an empty frame. Without a player all five are empty.
    for (int slot = 0; slot < kSkillSlots; ++slot) {
        GameSkillBase* skill = nullptr;
        if (player && static_cast<size_t>(slot) < player->getAllHaveSkills().size()) {
            skill = player->getAllHaveSkills().at(static_cast<size_t>(slot));
        }
        MenuItemSpriteNormalAnchor* item = nullptr;
        // A node can have only one parent, so each button state asks for its own sprite; if one is
        // missing, the slot falls back to an empty frame.
        ax::Sprite* normal = skill ? skill->getSkillButtonSpr(true) : nullptr;
        ax::Sprite* selected = skill ? skill->getSkillButtonSpr(true) : nullptr;
        ax::Sprite* disabled = skill ? skill->getSkillButtonSpr(true) : nullptr;
        if (normal && selected && disabled) {
            selected->setScale(1.2f);
            ax::Sprite* frame = frameSprite(kSkillFrame);
            ax::Size size = disabled->getContentSize();
            frame->setPosition(size.width / 2, size.height / 2);
            disabled->addChild(frame, 1);
            item = MenuItemSpriteNormalAnchor::create(
                normal, selected, disabled, [this](ax::Ref* sender) { skillMenuCallback(sender); });
            if (item) {
                // The tag is how skillMenuCallback() learns which skill was tapped.
                item->setTag(static_cast<int>(skill->getSkillType()));
            }
        } else {
            // With no callback, tapping an empty slot neither uses a skill nor moves the script.
            item = MenuItemSpriteNormalAnchor::create(frameSprite(kSkillFrame),
                                                      frameSprite(kSkillFrame),
                                                      frameSprite(kSkillFrame), nullptr);
        }
        if (item) {
            items.pushBack(item);
        }
    }
    skillMenu_ = MenuWithNormalAnchor::createWithArray(items);
    if (!skillMenu_) {
        return;
    }
    hudLayer_->addChild(skillMenu_, 1);
    skillMenu_->alignItemsHorizontallyWithPadding(15);
    ax::Rect visible = ax::Director::getInstance()->getVisibleRect();
    skillMenu_->setPosition(visible.getMidX(), visible.getMinY() + 200);
}

// Gives world coordinates, or (0, 0) when there is no bar, so initSkillsMenu() has to run first.
// Child 0 is slot 0, as the items are added in slot order.
ax::Vec2 LeaderScene::firstSkillButtonPosition() const {
    if (!skillMenu_ || skillMenu_->getChildren().empty()) {
        return ax::Vec2();
    }
    // The item's images are centred on its local origin, not on its position.
    return skillMenu_->getChildren().at(0)->convertToWorldSpace(ax::Vec2());
}

void LeaderScene::skillMenuCallback(ax::Ref* item) {
    auto* node = dynamic_cast<ax::Node*>(item);
    GamePlayer* player = manager_ ? manager_->getMainPlayer() : nullptr;
    if (!node || !player) {
        return;
    }
    int type = node->getTag();
    // The skill is activated before the script may advance, so the next step starts with it
    // already applied.
    player->activeSkill(static_cast<SkillType>(type));
    // A wrong skill is still used, but only the one the step asks for moves the script on.
    if (leadWaitType_ == WaitButton && type == requiredSkill_) {
        nextStep();
    }
}

// ---- the special-attack button ----

void LeaderScene::initDaZhaoBtn() {
    // Later calls only show the existing button again, which keeps a second button and listener
    // from being added.
    if (daZhaoButton_) {
        daZhaoButton_->setVisible(true);
        return;
    }
    daZhaoButton_ = ax::ui::Button::create("bisha_kuang.png", "bisha_kuang.png", "bisha_kuang.png",
                                           ax::ui::Widget::TextureResType::PLIST);
    if (!daZhaoButton_) {
        return;
    }
    ax::Rect visible = ax::Director::getInstance()->getVisibleRect();
    daZhaoButton_->setPosition(ax::Vec2(visible.getMaxX() - 200, visible.getMinY() + 100));
    ax::Sprite* icon = frameSprite("bisha_tubiao.png");
    ax::Size size = daZhaoButton_->getContentSize();
    icon->setPosition(size.width / 2, size.height / 2);
    daZhaoButton_->addChild(icon, 1);
    daZhaoButton_->addTouchEventListener(
        [this](ax::Ref* sender, ax::ui::Widget::TouchEventType type) {
            menuCallbackDaZhao(sender, type);
        });
    hudLayer_->addChild(daZhaoButton_, 1);
}

void LeaderScene::menuCallbackDaZhao(ax::Ref* /*sender*/, ax::ui::Widget::TouchEventType type) {
    if (!ButtonTouch::ended(type)) {
        return;
    }
    GamePlayer* player = manager_ ? manager_->getMainPlayer() : nullptr;
    if (!player) {
        return;
    }
    // The manager's startLeaderTurn() reads this flag before the turn's upkeep clears it and then
    // sets it again, so arming ahead of the turn still counts.
    player->setEnableDaZhao(true);
    // The button arms the attack at any step, but moves the script on only at step 14 while it
    // waits for a button.
    if (leadStep_ == 14 && leadWaitType_ == WaitButton) {
        nextStep();
    }
}

// ---- used-skill icons ----

void LeaderScene::addUsedSkills(ax::Sprite* icon) {
    if (!icon) {
        return;
    }
    hudLayer_->addChild(icon);
    usedSkills_.pushBack(icon);
    icon->setScale(0.5f);
    // The icon is already in the list, so n counts it and the first one lands at x 600. Content
    // size ignores scale, hence the factor 0.5: icons 100 wide advance by 50 + 20, giving 600,
    // 670, 740.
    auto n = static_cast<float>(usedSkills_.size());
    icon->setPosition(600 + (n - 1) * (icon->getContentSize().width * 0.5f + 20), 250);
}

void LeaderScene::clearUsedSkills() {
    // The list still holds its references here, so the icons stay alive while they leave the
    // layer; emptying it afterwards makes the next icon start at x 600 again.
    for (ax::Sprite* icon : usedSkills_) {
        icon->removeFromParent();
    }
    usedSkills_.clear();
}
