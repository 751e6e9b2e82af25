// The role page: a carousel of the four playable roles with their heads above, the attribute
// panel, buying a role and strengthening the four attributes of an owned one.
#include <string>

#include "actions/DelayTime.h"
#include "actions/MoveBy.h"
#include "actions/RemoveSelf.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "game/data/GameEnums.h"
#include "game/data/GameRole.h"
#include "game/data/GlobalParameter.h"
#include "game/display/GameCommonUtils.h"
#include "game/menu/MainScene.h"
#include "game/menu/MainSceneRolePage.h"
#include "game/menu/ShopPageParts.h"
#include "scene/LabelAtlas.h"
#include "scene/ParticleSystem.h"
#include "scene/Sprite.h"
#include "ui/Button.h"

namespace {

constexpr const char* kPlatform = "gameUI/tubiao_juesepingtai.png";
constexpr const char* kGold = "gameUI/tubiao_jinbi.png";
const ax::Vec2 kPlatformAt(400, 250);
const ax::Vec2 kShownAt(400, 330);
// Where unshown roles wait when the page is built. Later moves send the leaving role to kLeftOut
// or kRightOut instead.
const ax::Vec2 kBeforeAt(150, 330);
const ax::Vec2 kAfterAt(750, 330);
const ax::Vec2 kLeftOut(100, 330);
const ax::Vec2 kRightOut(800, 330);
constexpr float kShownScale = 1.4f;
constexpr float kAsideScale = 0.7f;
constexpr float kHeadAsideScale = 0.7f;
// A name the catalogue's shared display carries while a role page shows it, so the next hub
// replaces it instead of stacking a second one.
constexpr const char* kNamePlate = "roleNamePlate";

// What differs between the four strengthening controls; the rest of their layout is shared in
// addQiangHuaControl.
struct QiangHuaControl {
    const char* caption;
    const char* icon;
    float x;
    void (MainScene::*handler)(ax::Ref*, MainScene::TouchType);
};

// The index is the attribute number that tryQiangHua casts to QiangHuaAttribute. The captions in
// build and the value and cost arrays in refresh and tryQiangHua follow the same order: life,
// attack, defense, speed. Reordering one of them alone would pair a button with another
// attribute's cost.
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

// The two moves cancel out, so each one-second round ends where it began and the platform never
// drifts.
ax::Action* swayForever() {
    return ax::RepeatForever::create(ax::Sequence::create(
        {ax::MoveBy::create(0.5f, ax::Vec2(10, 0)), ax::MoveBy::create(0.5f, ax::Vec2(-10, 0))}));
}

// Scales `node` down (never up) to at most `width` points wide.
void fitWidth(ax::Node* node, float width) {
    // The content size ignores any scale already set, so the new scale replaces the old one
    // instead of multiplying it. A node 300 wide fitted to 150 gets 0.5; a narrower one keeps the
    // scale it has.
    float own = node->getContentSize().width;
    if (own > width) {
        node->setScale(width / own);
    }
}

// A base of 120 with a bonus of 15 reads "120(+15)"; a zero bonus is still written, as "(+0)".
std::string withBonus(int base, int bonus) {
    return std::to_string(base) + "(+" + std::to_string(bonus) + ")";
}

}  // namespace

// Call it once per object: the head and display lists are appended to and not cleared first. Costs
// and price start as "0" and are filled in by refresh.
void MainSceneRolePage::build() {
    GlobalParameter* gp = &global_;
    jueSeLayout_ = ax::Node::create();
    jueSeLayout_->setVisible(false);
    // Under the player panel, which stays in view on every page.
    hub_.addChild(jueSeLayout_, 0);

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
            hub_.updateZhanDouLi();
        }
    }
    // The heads come first, because buildRoleHeads finds charactorIndex_ and buildRoleDisplays
    // places the roles around it.
    buildRoleHeads();
    buildRoleDisplays();

    roleLeftArrow_ = hub_.addButton(jueSeLayout_, "gameUI/anniu_jiantou.png", ax::Vec2(150, 500),
                                    &MainScene::menuCallbackJueseLeftarrow, 5);
    roleRightArrow_ = hub_.addButton(jueSeLayout_, "gameUI/anniu_jiantou.png", ax::Vec2(1750, 500),
                                     &MainScene::menuCallbackJueseRightarrow, 5);
    if (roleRightArrow_) {
        // Both arrows use the same picture; the negative scale mirrors this one to point the other
        // way.
        roleRightArrow_->setScaleX(-1);
    }
    hub_.addButton(jueSeLayout_, "gameUI/anniu_fanhui.png", ax::Vec2(100, 70),
                   &MainScene::menuCallbackJueseBack, 5);
    jueSeStartButton_ = hub_.addButton(jueSeLayout_, "gameUI/anniu_kaishiyouxi.png",
                                       ax::Vec2(1750, 130), &MainScene::menuCallbackJueseStart, 5);

    ax::Node* panel =
        ShopPageParts::addAttributePanel(jueSeLayout_, "gameUI/ziti_jueseshuxing.png");
    // Without the panel the carousel still works, but the attribute labels and both control groups
    // stay null, which is why refresh tests each one before use.
    if (!panel) {
        return;
    }
    const char* captions[] = {"gameUI/ziti_shengming.png", "gameUI/ziti_gongji.png",
                              "gameUI/ziti_fangyu.png", "gameUI/ziti_sudu.png"};
    const ax::Vec2 places[] = {{200, 560}, {530, 560}, {200, 450}, {530, 450}};
    for (int i = 0; i < 4; ++i) {
        roleAttrLabels_[i] = ShopPageParts::addAttributeRow(panel, captions[i], places[i]);
    }

    // Shares the panel with the buy group. Both are visible until refresh shows one and hides the
    // other by ownership.
    roleOwnedGroup_ = ax::Node::create();
    panel->addChild(roleOwnedGroup_, 2);
    for (int i = 0; i < 4; ++i) {
        addQiangHuaControl(i);
    }
    buildRoleBuyGroup(panel);
}

// `attribute` must be 0 to 3; it indexes kControls and the member arrays without a check.
void MainSceneRolePage::addQiangHuaControl(int attribute) {
    const QiangHuaControl& control = kControls[attribute];
    const float x = control.x;
    const auto handler = control.handler;
    // The four controls stand 175 apart; caption and frame are fitted to that spacing.
    if (ax::ui::Button* caption =
            hub_.addButton(roleOwnedGroup_, control.caption, ax::Vec2(x, 100), handler, 0)) {
        fitWidth(caption, 165);
    }
    // Both the caption and the framed icon above it strengthen; the icon is drawn over its
    // frame button, which takes the touch.
    qiangHuaButtons_[attribute] = hub_.addButton(roleOwnedGroup_, "gameUI/kuangti_tongyong2.png",
                                                 ax::Vec2(x, 250), handler, -1);
    if (qiangHuaButtons_[attribute]) {
        fitWidth(qiangHuaButtons_[attribute], 150);
    }
    if (ax::Sprite* icon = ax::Sprite::create(control.icon)) {
        icon->setPosition(ax::Vec2(x, 250));
        roleOwnedGroup_->addChild(icon, 0);
        if (attribute == QiangHuaDamage) {
            // This is the picture of the damage control, not the button that takes its touch,
            // which is kept in qiangHuaButtons_.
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
        // Anchored at its left edge, so a longer cost grows away from the coin. For the control at
        // x 150 the coin is centred at 120 and the digits start at 140.
        cost->setAnchorPoint(ax::Vec2(0, 0.5f));
        cost->setScale(0.6f);
        cost->setPosition(ax::Vec2(x - 10, 165));
        roleOwnedGroup_->addChild(cost, 0);
    }
}

void MainSceneRolePage::buildRoleBuyGroup(ax::Node* panel) {
    roleBuyGroup_ = ax::Node::create();
    panel->addChild(roleBuyGroup_, 2);
    roleBuyButton_ = hub_.addButton(roleBuyGroup_, "gameUI/anniu_tongyong.png", ax::Vec2(420, 130),
                                    &MainScene::menuCallbackJueseGouMai, 0);
    if (roleBuyButton_) {
        if (ax::Sprite* caption = ax::Sprite::create("gameUI/ziti_querengoumai.png")) {
            ax::Size size = roleBuyButton_->getContentSize();
            caption->setPosition(ax::Vec2(size.width / 2, size.height / 2));
            // As a child of the button, the caption follows it when it moves or scales.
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

// Sets charactorIndex_ to the selected player's place in the catalogue, or leaves it 0 when none
// matches. Other methods cast that index straight to PlayerType, so the catalogue's order must
// agree with the enum's.
void MainSceneRolePage::buildRoleHeads() {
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
            // An empty node keeps the place, so head k still belongs to role k.
            head = ax::Node::create();
        }
        // Heads stand 100 apart, at x 930, 1030, 1130 and 1230 for four roles.
        head->setPosition(ax::Vec2(930.0f + 100.0f * k, 980));
        jueSeLayout_->addChild(head);
        roleHeads_.push_back(head);
    }
    ShopPageParts::styleHeads(roleHeads_, charactorIndex_, kHeadAsideScale);
}

void MainSceneRolePage::buildRoleDisplays() {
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
        // Detaching without cleanup keeps a node's actions, so a slide cut short on an earlier
        // page could resume here and pull the display away from the place set below.
        display->stopAllActions();
        // Lets the opacity set below reach the display's children too, so an unshown role's name
        // plate vanishes with it.
        display->setCascadeOpacityEnabled(true);
        if (ax::Node* name = role->getNameSpr()) {
            name->setName(kNamePlate);
            name->setPosition(ax::Vec2(200, 200));
            display->addChild(name, 1);
        }
        bool shown = k == charactorIndex_;
        display->setOpacity(shown ? 255 : 0);
        display->setScale(shown ? kShownScale : kAsideScale);
        // With index 1, role 0 waits at x 150, role 1 stands at 400 in full view, and roles 2 and
        // 3 both wait at 750, transparent.
        display->setPosition(shown ? kShownAt : (k < charactorIndex_ ? kBeforeAt : kAfterAt));
        jueSeLayout_->addChild(display, 3);
        roleDisplays_.push_back(display);
    }
}

// Must follow every change of charactorIndex_ or of ownership. It also has an effect beyond
// display: it makes an owned role the selected one.
void MainSceneRolePage::refresh() {
    GlobalParameter* gp = &global_;
    GameRole* role = gp->getRole(static_cast<PlayerType>(charactorIndex_));
    if (role) {
        // Each pair is the base figure and the strengthening bonus, joined by withBonus.
        const int values[][2] = {{role->getBloodNum(), role->getQiangHuaBlood()},
                                 {role->getBaseDamage(), role->getQiangHuaDamage()},
                                 {role->getDefense(), role->getQiangHuaDefense()},
                                 {role->getAttackSpeed(), role->getQiangHuaAttackSpeed()}};
        const int costs[] = {role->getQiangHuaBloodNeedGold(), role->getQiangHuaDamageNeedGold(),
                             role->getQiangHuaDefenseNeedGold(),
                             role->getQiangHuaAttackSpeedNeedGold()};
        for (int i = 0; i < 4; ++i) {
            if (roleAttrLabels_[i]) {
                ShopPageParts::setAttributeValue(roleAttrLabels_[i],
                                                 withBonus(values[i][0], values[i][1]));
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
            // An unowned role is only looked at, so the earlier choice stands. As the
            // strengthening controls are visible only for an owned role, the selected role that
            // tryQiangHua works on is then the one on screen.
            gp->setSelectedPlayer(static_cast<PlayerType>(charactorIndex_));
        } else if (rolePriceLabel_) {
            rolePriceLabel_->setString(std::to_string(role->getPrice()));
        }
    }
    // Runs even when no role was found or the choice did not change.
    hub_.updateMainPlayerAndWeapon();
}

void MainSceneRolePage::checkCharactorIndex(bool forward) {
    // Expects charactorIndex_ to have moved already and works back to the role just left: after a
    // forward step from 1 to 2 the index is 2 and the previous one 1.
    int previous = forward ? charactorIndex_ - 1 : charactorIndex_ + 1;
    ShopPageParts::moveHeads(roleHeads_, charactorIndex_, previous, true, kHeadAsideScale);
}

// Stops at the last role instead of wrapping round; the refresh happens even when nothing moved.
void MainSceneRolePage::showNext() {
    int i = charactorIndex_;
    // Checks the list as well as kRoleCount, since a short catalogue gives fewer displays. With
    // four, the last step possible is from 2 to 3.
    if (i >= 0 && i < kRoleCount - 1 && i + 1 < static_cast<int>(roleDisplays_.size())) {
        ShopPageParts::slideCarousel(roleDisplays_[i], kLeftOut, kAsideScale, roleDisplays_[i + 1],
                                     kShownAt, kShownScale, true);
        // The index changes after the slide has picked its two displays and before
        // checkCharactorIndex, which derives the previous head from the new value.
        charactorIndex_ = i + 1;
        checkCharactorIndex(true);
    }
    refresh();
}

// The mirror of showNext: it stops at role 0, and the leaving role goes out to the right.
void MainSceneRolePage::showPrevious() {
    int i = charactorIndex_;
    if (i > 0 && i < static_cast<int>(roleDisplays_.size())) {
        ShopPageParts::slideCarousel(roleDisplays_[i], kRightOut, kAsideScale, roleDisplays_[i - 1],
                                     kShownAt, kShownScale, false);
        charactorIndex_ = i - 1;
        checkCharactorIndex(false);
    }
    refresh();
}

// Buys the role on screen, which need not be the selected one. On any failure the hub has already
// dealt with the message, and the page stays as it was.
void MainSceneRolePage::buyShown() {
    GlobalParameter* gp = &global_;
    auto shown = static_cast<PlayerType>(charactorIndex_);
    GameRole* role = gp->getRole(shown);
    if (!role) {
        return;
    }
    // The role and its gold are booked together and uploaded once.
    ShopResult result = gp->getShop().buyRole(shown);
    if (!hub_.showShopResult(result, role->getPrice())) {
        return;
    }
    // Once the role counts as owned, this swaps the buy group for the strengthening controls and
    // selects the new role. The hub's update comes after it, so it sees that choice.
    refresh();
    hub_.updateZhanDouLi();
}

// Works on the selected role, not on charactorIndex_. `attribute` must be 0 to 3, as it indexes
// the costs and labels unchecked.
void MainSceneRolePage::tryQiangHua(int attribute) {
    GlobalParameter* gp = &global_;
    GameRole* role = gp->getSelectedRole();
    if (!role) {
        return;
    }
    const int costs[] = {role->getQiangHuaBloodNeedGold(), role->getQiangHuaDamageNeedGold(),
                         role->getQiangHuaDefenseNeedGold(),
                         role->getQiangHuaAttackSpeedNeedGold()};
    // Taken before the shop call, so a refusal names the price this step was tried at.
    int cost = costs[attribute];
    // The level and its gold are booked together and uploaded once.
    ShopResult result =
        gp->getShop().strengthen(role->getPlayerType(), static_cast<QiangHuaAttribute>(attribute));
    // Not enough gold shows the full price, not what is missing.
    if (!hub_.showShopResult(result, cost)) {
        return;
    }
    hub_.updateZhanDouLi();
    if (ax::LabelAtlas* value = roleAttrLabels_[attribute]) {
        // The label's position is relative to its own parent, while the sparkle hangs on the page,
        // so the point goes through world space. On a page at the origin, a label at world (330,
        // 560) puts the sparkle at (430, 560).
        ax::Vec2 world = value->getParent()->convertToWorldSpace(value->getPosition());
        showShengJiAni(jueSeLayout_->convertToNodeSpace(world) + ax::Vec2(100, 0));
    }
}

// `position` is in the page's own coordinates, not the panel's. A missing effect file just means
// no sparkle; the strengthening is already booked.
void MainSceneRolePage::showShengJiAni(const ax::Vec2& position) {
    ax::ParticleSystem* sparkle = ax::ParticleSystem::create("teXiao/shengji.plist");
    if (!sparkle || !jueSeLayout_) {
        return;
    }
    sparkle->setPosition(position);
    jueSeLayout_->addChild(sparkle, 10);
    // Each sparkle removes itself after five seconds, so repeated strengthening does not pile up
    // finished effects on the page.
    sparkle->runAction(ax::Sequence::create({ax::DelayTime::create(5), ax::RemoveSelf::create()}));
}
