// The role page: a carousel of the four playable roles with their heads above, the attribute
// panel, buying a role and strengthening the four attributes of an owned one.
#include <string>

#include "actions/DelayTime.h"
#include "actions/EaseExponentialOut.h"
#include "actions/FadeTo.h"
#include "actions/MoveBy.h"
#include "actions/MoveTo.h"
#include "actions/RemoveSelf.h"
#include "actions/RepeatForever.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "game/data/GameEnums.h"
#include "game/data/GameRole.h"
#include "game/data/GlobalParameter.h"
#include "game/data/LocalizedStrings.h"
#include "game/data/SavedKeys.h"
#include "game/display/ButtonTouch.h"
#include "game/display/GameCommonUtils.h"
#include "game/menu/MainScene.h"
#include "platform/UserDefault.h"
#include "scene/LabelAtlas.h"
#include "scene/ParticleSystem.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "ui/Button.h"

namespace {

constexpr const char* kPlatform = "gameUI/tubiao_juesepingtai.png";
constexpr const char* kGold = "gameUI/tubiao_jinbi.png";
const ax::Vec2 kPlatformAt(400, 250);
const ax::Vec2 kShownAt(400, 330);
const ax::Vec2 kBeforeAt(150, 330);
const ax::Vec2 kAfterAt(750, 330);
const ax::Vec2 kLeftOut(100, 330);
const ax::Vec2 kRightOut(800, 330);
constexpr float kShownScale = 1.4f;
constexpr float kAttributePlateWidth = 720;
// An attribute row, from its place: the plate runs from kPlateLeft for kPlateWidth; the caption
// picture stands kPlateInset inside its left end at kCaptionHeight, the value kValueGap after it.
constexpr float kPlateLeft = -90;
constexpr float kPlateWidth = 320;
constexpr float kPlateInset = 12;
constexpr float kCaptionHeight = 50;
constexpr float kValueGap = 10;
constexpr float kValueScale = 0.9f;
constexpr float kAsideScale = 0.7f;
constexpr float kHeadAsideScale = 0.7f;
const ax::Color3B kRed(255, 0, 0);
// A name the catalogue's shared display carries while a role page shows it, so the next hub
// replaces it instead of stacking a second one.
constexpr const char* kNamePlate = "roleNamePlate";

struct QiangHuaControl {
    const char* caption;
    const char* icon;
    float x;
    void (MainScene::*handler)(ax::Ref*, MainScene::TouchType);
};

const QiangHuaControl kControls[] = {
    {"gameUI/ziti_qianghuashengming.png", "gameUI/tubiao_shengming.png", 150,
     &MainScene::menuCallbackJueseLifeup},
    {"gameUI/ziti_qianghuagongji.png", "gameUI/tubiao_gongjitubiao.png", 325,
     &MainScene::menuCallbackJueseDamageup},
    {"gameUI/ziti_qianghuafangyu.png", "gameUI/tubiao_fangyutubiao.png", 500,
     &MainScene::menuCallbackJueseDefenseup},
    {"gameUI/ziti_qianghuasudu.png", "gameUI/tubiao_sudutubiao.png", 675,
     &MainScene::menuCallbackJueseSpeedup},
};

ax::Action* swayForever() {
    return ax::RepeatForever::create(ax::Sequence::create(
        {ax::MoveBy::create(0.5f, ax::Vec2(10, 0)), ax::MoveBy::create(0.5f, ax::Vec2(-10, 0))}));
}

ax::UserDefault* store() {
    return ax::UserDefault::getInstance();
}

// Scales `node` down (never up) to at most `width` points wide.
void fitWidth(ax::Node* node, float width) {
    float own = node->getContentSize().width;
    if (own > width) {
        node->setScale(width / own);
    }
}

std::string withBonus(int base, int bonus) {
    return std::to_string(base) + "(+" + std::to_string(bonus) + ")";
}

}  // namespace

void MainScene::initJueSeLayout() {
    GlobalParameter* gp = &global_;
    jueSeLayout_ = ax::Node::create();
    jueSeLayout_->setVisible(false);
    // Under the player panel, which stays in view on every page.
    addChild(jueSeLayout_, 0);

    if (ax::Sprite* platform = ax::Sprite::create(kPlatform)) {
        platform->setPosition(kPlatformAt);
        platform->runAction(swayForever());
        jueSeLayout_->addChild(platform, 0);
    }
    if (ax::Sprite* power = ax::Sprite::create("gameUI/kuangti_zhanli.png")) {
        power->setPosition(kPlatformAt);
        jueSeLayout_->addChild(power, 1);
        jueSeZhanDouLiLabel_ = GameCommonUtils::getNumTxetAtlax(std::to_string(gp->getZhanDouLi()));
        if (jueSeZhanDouLiLabel_) {
            jueSeZhanDouLiLabel_->setAnchorPoint(ax::Vec2(0.5f, 0.5f));
            jueSeZhanDouLiLabel_->setScale(0.8f);
            power->addChild(jueSeZhanDouLiLabel_, 1);
            updateZhanDouLi();
        }
    }
    buildRoleHeads();
    buildRoleDisplays();

    roleLeftArrow_ = addButton(jueSeLayout_, "gameUI/anniu_jiantou.png", ax::Vec2(150, 500),
                               &MainScene::menuCallbackJueseLeftarrow, 5);
    roleRightArrow_ = addButton(jueSeLayout_, "gameUI/anniu_jiantou.png", ax::Vec2(1750, 500),
                                &MainScene::menuCallbackJueseRightarrow, 5);
    if (roleRightArrow_) {
        roleRightArrow_->setScaleX(-1);
    }
    addButton(jueSeLayout_, "gameUI/anniu_fanhui.png", ax::Vec2(100, 70),
              &MainScene::menuCallbackJueseBack, 5);
    jueSeStartButton_ = addButton(jueSeLayout_, "gameUI/anniu_kaishiyouxi.png", ax::Vec2(1750, 130),
                                  &MainScene::menuCallbackJueseStart, 5);

    ax::Node* panel = addAttributePanel(jueSeLayout_, "gameUI/ziti_jueseshuxing.png");
    if (!panel) {
        return;
    }
    const char* captions[] = {"gameUI/ziti_shengming.png", "gameUI/ziti_gongji.png",
                              "gameUI/ziti_fangyu.png", "gameUI/ziti_sudu.png"};
    const ax::Vec2 places[] = {{200, 560}, {530, 560}, {200, 450}, {530, 450}};
    for (int i = 0; i < 4; ++i) {
        roleAttrLabels_[i] = addAttributeRow(panel, captions[i], places[i]);
    }

    roleOwnedGroup_ = ax::Node::create();
    panel->addChild(roleOwnedGroup_, 2);
    for (int i = 0; i < 4; ++i) {
        addQiangHuaControl(i, kControls[i].x, kControls[i].handler);
    }
    buildRoleBuyGroup(panel);
}

ax::Node* MainScene::addAttributePanel(ax::Node* page, const char* title) {
    ax::Scale9Sprite* frame = ax::Scale9Sprite::create("gameUI/kuangti_dakuangti.png");
    if (!frame) {
        return nullptr;
    }
    frame->setContentSize(ax::Size(841, 780));
    frame->setPosition(ax::Vec2(1255, 530));
    page->addChild(frame, 2);
    if (ax::Sprite* plate = ax::Sprite::create("gameUI/kuangti_tongyong1.png")) {
        plate->setPosition(ax::Vec2(420, 500));
        plate->setScaleY(0.8f);
        // Wide enough to hold both columns of attribute rows (plates from x 110 to 760) with a
        // margin inside its rim.
        float width = plate->getContentSize().width;
        if (width > 0) {
            plate->setScaleX(kAttributePlateWidth / width);
        }
        frame->addChild(plate, 0);
    }
    if (ax::Sprite* heading = ax::Sprite::create(title)) {
        heading->setPosition(ax::Vec2(415, 700));
        frame->addChild(heading, 1);
    }
    return frame;
}

ax::LabelAtlas* MainScene::addAttributeRow(ax::Node* panel, const char* caption,
                                           const ax::Vec2& at) {
    // One node per row at its place, holding plate, caption and value in row coordinates.
    ax::Node* row = ax::Node::create();
    row->setPosition(at);
    row->setName("attributeRow");
    panel->addChild(row, 1);
    if (ax::Sprite* plate = ax::Sprite::create("gameUI/kuangti_shuxing.png")) {
        // Two columns 330 apart: the plate is fitted to 320 x 60 whatever the art's size.
        ax::Size own = plate->getContentSize();
        if (own.width > 0 && own.height > 0) {
            plate->setScale(kPlateWidth / own.width, 60 / own.height);
        }
        plate->setPosition(ax::Vec2(kPlateLeft + kPlateWidth / 2, 0));
        plate->setName("plate");
        row->addChild(plate, 0);
    }
    // The caption inside the plate's left end, the value after it: they never share a pixel.
    float captionRight = kPlateLeft + kPlateInset;
    if (ax::Sprite* name = ax::Sprite::create(caption)) {
        ax::Size own = name->getContentSize();
        if (own.height > 0) {
            name->setScale(kCaptionHeight / own.height);
        }
        name->setAnchorPoint(ax::Vec2(0, 0.5f));
        name->setPosition(ax::Vec2(captionRight, 0));
        name->setName("caption");
        row->addChild(name, 1);
        captionRight += own.width * name->getScale();
    }
    ax::LabelAtlas* value = GameCommonUtils::getNumTxetAtlax("0");
    if (value) {
        value->setAnchorPoint(ax::Vec2(0, 0.5f));
        value->setPosition(ax::Vec2(captionRight + kValueGap, 0));
        value->setScale(kValueScale);
        value->setColor(kRed);
        value->setName("value");
        row->addChild(value, 1);
    }
    return value;
}

void MainScene::setAttributeValue(ax::LabelAtlas* value, const std::string& text) {
    if (!value) {
        return;
    }
    value->setString(text);
    // As large as reads well, smaller only when a long value would run past the plate's end.
    float room = kPlateLeft + kPlateWidth - kPlateInset - value->getPositionX();
    float width = value->getContentSize().width;
    value->setScale(width > 0 && width * kValueScale > room ? room / width : kValueScale);
}

void MainScene::addQiangHuaControl(int attribute, float x,
                                   void (MainScene::*handler)(ax::Ref*, TouchType)) {
    const QiangHuaControl& control = kControls[attribute];
    // The four controls stand 175 apart; caption and frame are fitted to that spacing.
    if (ax::ui::Button* caption =
            addButton(roleOwnedGroup_, control.caption, ax::Vec2(x, 100), handler, 0)) {
        fitWidth(caption, 165);
    }
    // Both the caption and the framed icon above it strengthen; the icon is drawn over its
    // frame button, which takes the touch.
    qiangHuaButtons_[attribute] =
        addButton(roleOwnedGroup_, "gameUI/kuangti_tongyong2.png", ax::Vec2(x, 250), handler, -1);
    if (qiangHuaButtons_[attribute]) {
        fitWidth(qiangHuaButtons_[attribute], 150);
    }
    if (ax::Sprite* icon = ax::Sprite::create(control.icon)) {
        icon->setPosition(ax::Vec2(x, 250));
        roleOwnedGroup_->addChild(icon, 0);
        if (attribute == QiangHuaDamage) {
            damageUpButton_ = icon;
        }
    }
    if (ax::Sprite* gold = ax::Sprite::create(kGold)) {
        gold->setScale(0.5f);
        gold->setPosition(ax::Vec2(x - 30, 165));
        roleOwnedGroup_->addChild(gold, 0);
    }
    qiangHuaCostLabels_[attribute] = GameCommonUtils::getNumTxetAtlax("0");
    if (ax::LabelAtlas* cost = qiangHuaCostLabels_[attribute]) {
        cost->setAnchorPoint(ax::Vec2(0, 0.5f));
        cost->setScale(0.6f);
        cost->setPosition(ax::Vec2(x - 10, 165));
        roleOwnedGroup_->addChild(cost, 0);
    }
}

void MainScene::buildRoleBuyGroup(ax::Node* panel) {
    roleBuyGroup_ = ax::Node::create();
    panel->addChild(roleBuyGroup_, 2);
    roleBuyButton_ = addButton(roleBuyGroup_, "gameUI/anniu_tongyong.png", ax::Vec2(420, 130),
                               &MainScene::menuCallbackJueseGouMai, 0);
    if (roleBuyButton_) {
        if (ax::Sprite* caption = ax::Sprite::create("gameUI/ziti_querengoumai.png")) {
            ax::Size size = roleBuyButton_->getContentSize();
            caption->setPosition(ax::Vec2(size.width / 2, size.height / 2));
            roleBuyButton_->addChild(caption, 1);
        }
    }
    if (ax::Sprite* gold = ax::Sprite::create(kGold)) {
        gold->setPosition(ax::Vec2(360, 270));
        roleBuyGroup_->addChild(gold, 0);
    }
    rolePriceLabel_ = GameCommonUtils::getNumTxetAtlax("0");
    if (rolePriceLabel_) {
        rolePriceLabel_->setAnchorPoint(ax::Vec2(0, 0.5f));
        rolePriceLabel_->setPosition(ax::Vec2(400, 270));
        roleBuyGroup_->addChild(rolePriceLabel_, 0);
    }
}

void MainScene::buildRoleHeads() {
    GlobalParameter* gp = &global_;
    const auto& roles = gp->getRoles();
    charactorIndex_ = 0;
    for (int k = 0; k < static_cast<int>(roles.size()) && k < kRoleCount; ++k) {
        GameRole* role = roles.at(k);
        if (role->getPlayerType() == gp->getSelectedPlayer()) {
            charactorIndex_ = k;
        }
        ax::Node* head = role->getRoleHeadSprite();
        if (!head) {
            head = ax::Node::create();
        }
        head->setPosition(ax::Vec2(930.0f + 100.0f * k, 980));
        jueSeLayout_->addChild(head);
        roleHeads_.push_back(head);
    }
    styleHeads(roleHeads_, charactorIndex_, kHeadAsideScale);
}

void MainScene::buildRoleDisplays() {
    const auto& roles = global_.getRoles();
    for (int k = 0; k < static_cast<int>(roles.size()) && k < kRoleCount; ++k) {
        GameRole* role = roles.at(k);
        ax::Node* display = role->getRoleArmatureDisplay();
        if (!display) {
            display = ax::Node::create();
        } else {
            // The catalogue keeps this display across hubs; the previous hub may still hold it.
            display->removeFromParentAndCleanup(false);
            display->removeChildByName(kNamePlate);
        }
        display->stopAllActions();
        display->setCascadeOpacityEnabled(true);
        if (ax::Node* name = role->getNameSpr()) {
            name->setName(kNamePlate);
            name->setPosition(ax::Vec2(200, 200));
            display->addChild(name, 1);
        }
        bool shown = k == charactorIndex_;
        display->setOpacity(shown ? 255 : 0);
        display->setScale(shown ? kShownScale : kAsideScale);
        display->setPosition(shown ? kShownAt : (k < charactorIndex_ ? kBeforeAt : kAfterAt));
        jueSeLayout_->addChild(display, 3);
        roleDisplays_.push_back(display);
    }
}

void MainScene::styleHeads(const std::vector<ax::Node*>& heads, int shown, float otherScale) {
    for (int k = 0; k < static_cast<int>(heads.size()); ++k) {
        ax::Node* head = heads[k];
        head->stopAllActions();
        if (k == shown) {
            head->setLocalZOrder(k + 20);
            head->setColor(ax::Color3B(255, 255, 255));
            head->setScale(1.0f);
        } else {
            // Heads nearer the shown one are drawn on top.
            head->setLocalZOrder(k < shown ? k + 10 : 10 - k);
            head->setColor(ax::Color3B(200, 200, 200));
            head->setScale(otherScale);
        }
    }
}

void MainScene::moveHeads(const std::vector<ax::Node*>& heads, int shown, int previous,
                          bool animatePrevious, float otherScale) {
    for (int k = 0; k < static_cast<int>(heads.size()); ++k) {
        ax::Node* head = heads[k];
        // A head still growing or shrinking from an earlier tap takes only the newest change.
        head->stopAllActions();
        if (k == shown) {
            head->setLocalZOrder(20);
            head->setColor(ax::Color3B(255, 255, 255));
            head->runAction(ax::ScaleTo::create(0.5f, 1.0f));
            continue;
        }
        head->setColor(ax::Color3B(200, 200, 200));
        head->setLocalZOrder(k < shown ? k + 10 : 10 - k);
        if (k == previous && animatePrevious) {
            head->runAction(ax::ScaleTo::create(0.5f, otherScale));
        } else {
            head->setScale(otherScale);
        }
    }
}

void MainScene::slideCarousel(ax::Node* leaving, const ax::Vec2& leaveTo, float leaveScale,
                              ax::Node* coming, const ax::Vec2& comeTo, float comeScale,
                              bool easeIn) {
    constexpr float kTime = 0.5f;
    leaving->stopAllActions();
    coming->stopAllActions();
    leaving->runAction(
        ax::Spawn::create({ax::ScaleTo::create(kTime, leaveScale),
                           ax::MoveTo::create(kTime, leaveTo), ax::FadeTo::create(kTime, 0)}));
    ax::FiniteTimeAction* move = ax::MoveTo::create(kTime, comeTo);
    if (easeIn) {
        move = ax::EaseExponentialOut::create(static_cast<ax::ActionInterval*>(move));
    }
    coming->runAction(ax::Spawn::create(
        {ax::ScaleTo::create(kTime, comeScale), move, ax::FadeTo::create(kTime, 255)}));
}

void MainScene::updateCharacterData() {
    GlobalParameter* gp = &global_;
    GameRole* role = gp->getRole(static_cast<PlayerType>(charactorIndex_));
    if (role) {
        const int values[][2] = {{role->getBloodNum(), role->getQiangHuaBlood()},
                                 {role->getBaseDamage(), role->getQiangHuaDamage()},
                                 {role->getDefense(), role->getQiangHuaDefense()},
                                 {role->getAttackSpeed(), role->getQiangHuaAttackSpeed()}};
        const int costs[] = {role->getQiangHuaBloodNeedGold(), role->getQiangHuaDamageNeedGold(),
                             role->getQiangHuaDefenseNeedGold(),
                             role->getQiangHuaAttackSpeedNeedGold()};
        for (int i = 0; i < 4; ++i) {
            if (roleAttrLabels_[i]) {
                setAttributeValue(roleAttrLabels_[i], withBonus(values[i][0], values[i][1]));
            }
            if (qiangHuaCostLabels_[i]) {
                qiangHuaCostLabels_[i]->setString(std::to_string(costs[i]));
            }
        }
        // Showing an owned role is choosing it for the next battle.
        bool owned = gp->isHavePlayer(static_cast<PlayerType>(charactorIndex_));
        if (roleBuyGroup_) {
            roleBuyGroup_->setVisible(!owned);
        }
        if (roleOwnedGroup_) {
            roleOwnedGroup_->setVisible(owned);
        }
        if (owned) {
            gp->setSelectedPlayer(static_cast<PlayerType>(charactorIndex_));
        } else if (rolePriceLabel_) {
            rolePriceLabel_->setString(std::to_string(role->getPrice()));
        }
    }
    updateMainPlayerAndWeapon();
}

void MainScene::checkCharactorIndex(bool forward) {
    int previous = forward ? charactorIndex_ - 1 : charactorIndex_ + 1;
    moveHeads(roleHeads_, charactorIndex_, previous, true, kHeadAsideScale);
}

void MainScene::menuCallbackJueseRightarrow(ax::Ref*, TouchType type) {
    if (!ButtonTouch::clicked(type)) {
        return;
    }
    int i = charactorIndex_;
    if (i >= 0 && i < kRoleCount - 1 && i + 1 < static_cast<int>(roleDisplays_.size())) {
        slideCarousel(roleDisplays_[i], kLeftOut, kAsideScale, roleDisplays_[i + 1], kShownAt,
                      kShownScale, true);
        charactorIndex_ = i + 1;
        checkCharactorIndex(true);
    }
    updateCharacterData();
}

void MainScene::menuCallbackJueseLeftarrow(ax::Ref*, TouchType type) {
    if (!ButtonTouch::clicked(type)) {
        return;
    }
    int i = charactorIndex_;
    if (i > 0 && i < static_cast<int>(roleDisplays_.size())) {
        slideCarousel(roleDisplays_[i], kRightOut, kAsideScale, roleDisplays_[i - 1], kShownAt,
                      kShownScale, false);
        charactorIndex_ = i - 1;
        checkCharactorIndex(false);
    }
    updateCharacterData();
}

void MainScene::menuCallbackJueseGouMai(ax::Ref*, TouchType type) {
    if (!ButtonTouch::clicked(type)) {
        return;
    }
    GlobalParameter* gp = &global_;
    auto shown = static_cast<PlayerType>(charactorIndex_);
    GameRole* role = gp->getRole(shown);
    if (!role) {
        return;
    }
    // The role and its gold are booked together and uploaded once.
    ShopResult result = gp->getShop().buyRole(shown);
    if (result == ShopResult::NotEnoughGold) {
        showWarnningJinBuBuZhu(LocalizedStrings::getStringByKey("GouMaiJinBiBuZhu"),
                               role->getPrice());
        return;
    }
    if (result == ShopResult::StoreFailed) {
        showWarnnineInfo(LocalizedStrings::getStringByKey("gouMaiBaoCunShiBai"), ax::Size());
        return;
    }
    if (result != ShopResult::Bought) {
        return;
    }
    updateCharacterData();
    updateZhanDouLi();
}

void MainScene::tryQiangHua(int attribute) {
    GlobalParameter* gp = &global_;
    GameRole* role = gp->getSelectedRole();
    if (!role) {
        return;
    }
    const int costs[] = {role->getQiangHuaBloodNeedGold(), role->getQiangHuaDamageNeedGold(),
                         role->getQiangHuaDefenseNeedGold(),
                         role->getQiangHuaAttackSpeedNeedGold()};
    int cost = costs[attribute];
    // The level and its gold are booked together and uploaded once.
    ShopResult result =
        gp->getShop().strengthen(role->getPlayerType(), static_cast<QiangHuaAttribute>(attribute));
    if (result == ShopResult::NotEnoughGold) {
        // The full price of the level, not what is missing.
        showWarnningJinBuBuZhu(LocalizedStrings::getStringByKey("GouMaiJinBiBuZhu"), cost);
        return;
    }
    if (result == ShopResult::StoreFailed) {
        showWarnnineInfo(LocalizedStrings::getStringByKey("gouMaiBaoCunShiBai"), ax::Size());
        return;
    }
    if (result != ShopResult::Bought) {
        return;
    }
    updateZhanDouLi();
    if (ax::LabelAtlas* value = roleAttrLabels_[attribute]) {
        ax::Vec2 world = value->getParent()->convertToWorldSpace(value->getPosition());
        showShengJiAni(jueSeLayout_->convertToNodeSpace(world) + ax::Vec2(100, 0));
    }
}

void MainScene::menuCallbackJueseLifeup(ax::Ref*, TouchType type) {
    if (!ButtonTouch::clicked(type)) {
        return;
    }
    tryQiangHua(QiangHuaBlood);
}

void MainScene::menuCallbackJueseDamageup(ax::Ref*, TouchType type) {
    if (!ButtonTouch::clicked(type)) {
        return;
    }
    tryQiangHua(QiangHuaDamage);
    // The first attempt of an installation points at the start button, bought or not.
    if (store()->getIntegerForKey(SavedKeys::leaderMainScene(3).c_str()) == 0) {
        showLead3();
    }
}

void MainScene::menuCallbackJueseDefenseup(ax::Ref*, TouchType type) {
    if (!ButtonTouch::clicked(type)) {
        return;
    }
    tryQiangHua(QiangHuaDefense);
}

void MainScene::menuCallbackJueseSpeedup(ax::Ref*, TouchType type) {
    if (!ButtonTouch::clicked(type)) {
        return;
    }
    tryQiangHua(QiangHuaAttackSpeed);
}

void MainScene::showShengJiAni(const ax::Vec2& position) {
    ax::ParticleSystem* sparkle = ax::ParticleSystem::create("teXiao/shengji.plist");
    if (!sparkle || !jueSeLayout_) {
        return;
    }
    sparkle->setPosition(position);
    jueSeLayout_->addChild(sparkle, 10);
    sparkle->runAction(ax::Sequence::create({ax::DelayTime::create(5), ax::RemoveSelf::create()}));
}
