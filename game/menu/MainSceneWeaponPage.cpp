// The weapon page: a carousel of the ten weapons with their icons above, the attribute panel,
// buying a weapon and equipping an owned one. Showing a weapon never equips it.
#include <string>

#include "game/data/GameArt.h"
#include "game/data/GameWeapon.h"
#include "game/data/GlobalParameter.h"
#include "game/display/GameCommonUtils.h"
#include "game/menu/MainScene.h"
#include "game/menu/MainSceneWeaponPage.h"
#include "game/menu/ShopPageParts.h"
#include "scene/Director.h"
#include "scene/LabelAtlas.h"
#include "scene/Sprite.h"
#include "ui/Button.h"

namespace {

const ax::Vec2 kPlatformAt(400, 250);
// Used only while the page is built. The slides all bring a weapon to the next position instead,
// 50 further right.
const ax::Vec2 kBuiltAt(400, 500);
// Where a weapon rests after the first move; it is built a little further left.
const ax::Vec2 kShownAt(450, 500);
const ax::Vec2 kBeforeAt(150, 500);
const ax::Vec2 kAfterAt(750, 500);
// The slides end here, 50 beyond the places where weapons wait at first, so a weapon that has been
// shown returns from x 100 or 800.
const ax::Vec2 kLeftOut(100, 500);
const ax::Vec2 kRightOut(800, 500);
// Applies to the container, on top of the display's own scale of 2: a weapon is drawn at 2 when
// shown and at 1 when aside.
constexpr float kAsideScale = 0.5f;
constexpr float kIconAsideScale = 0.6f;

// A button with a caption picture centred on it.
void addCaption(ax::ui::Button* button, const char* caption) {
    // Lets callers pass on the result of addButton without testing it.
    if (!button) {
        return;
    }
    if (ax::Sprite* picture = ax::Sprite::create(caption)) {
        ax::Size size = button->getContentSize();
        picture->setPosition(ax::Vec2(size.width / 2, size.height / 2));
        button->addChild(picture, 1);
    }
}

}  // namespace

void MainSceneWeaponPage::build() {
    wuQiLayout_ = ax::Node::create();
    wuQiLayout_->setVisible(false);
    // Under the player panel, which stays in view on every page.
    hub_.addChild(wuQiLayout_, 0);

    if (ax::Sprite* platform = ax::Sprite::create("gameUI/tubiao_juesepingtai.png")) {
        platform->setPosition(kPlatformAt);
        wuQiLayout_->addChild(platform, 0);
    }
    buildWeaponEffects();
    buildWeaponRow();

    weaponLeftArrow_ = hub_.addButton(wuQiLayout_, "gameUI/anniu_jiantou.png", ax::Vec2(200, 500),
                                      &MainScene::menuCallbackWeaponLeftarrow, 5);
    weaponRightArrow_ = hub_.addButton(wuQiLayout_, "gameUI/anniu_jiantou.png", ax::Vec2(1750, 500),
                                       &MainScene::menuCallbackWeaponRightarrow, 5);
    if (weaponRightArrow_) {
        weaponRightArrow_->setScaleX(-1);
    }
    hub_.addButton(wuQiLayout_, "gameUI/anniu_fanhui.png", ax::Vec2(100, 70),
                   &MainScene::menuCallbackWeaponBack, 5);
    weaponStartButton_ =
        hub_.addButton(wuQiLayout_, "gameUI/anniu_kaishiyouxi.png", ax::Vec2(1750, 130),
                       &MainScene::menuCallbackWeaponStart, 5);

    if (ax::Node* panel =
            ShopPageParts::addAttributePanel(wuQiLayout_, "gameUI/ziti_wuqishuxing.png")) {
        const char* captions[] = {"gameUI/ziti_shengming.png", "gameUI/ziti_gongji.png",
                                  "gameUI/ziti_fangyu.png",    "gameUI/ziti_sudu.png",
                                  "gameUI/ziti_baoji.png",     "gameUI/ziti_jiaodu.png"};
        for (int i = 0; i < 6; ++i) {
            // Three rows spread evenly over the plate, the last one clear of its lower rim.
            ax::Vec2 at(i % 2 == 0 ? 200 : 530, 600 - 98 * (i / 2));
            weaponAttrLabels_[i] = ShopPageParts::addAttributeRow(panel, captions[i], at);
        }
        buildWeaponGroups(panel);
    }
    checkWeaponIndex(false);
}

void MainSceneWeaponPage::buildWeaponEffects() {
    GlobalParameter* gp = &global_;
    struct Effect {
        const char* armature;
        const char* animation;
        float above;
        float scale;
    };
    const Effect effects[] = {{"tongyong1", "TXfanguang1", 50, 1.0f},
                              {"tongyong2", "TXfanguang2", 80, 1.8f}};
    for (const Effect& effect : effects) {
        ax::Node* display = gp->buildDragonArmatureDisplay(effect.armature, "jinengtexiao", "");
        if (!display) {
            continue;
        }
        display->setPosition(kPlatformAt + ax::Vec2(0, effect.above));
        display->setScale(effect.scale);
        GameArt::playLoop(display, effect.animation);
        wuQiLayout_->addChild(display, 1);
        weaponEffects_.push_back(display);
    }
}

void MainSceneWeaponPage::buildWeaponRow() {
    GlobalParameter* gp = &global_;
    ax::Vector<GameWeapon*> weapons = gp->getWeapons();
    int count = static_cast<int>(weapons.size());
    weaponIndex_ = 0;
    for (int j = 0; j < count; ++j) {
        if (weapons.at(j)->getWeaponType() == gp->getSelectedWeaponType()) {
            weaponIndex_ = j;
        }
    }
    float width = ax::Director::getInstance()->getVisibleSize().width;
    float left = width / 2 - 30.0f * count;
    for (int j = 0; j < count; ++j) {
        GameWeapon* weapon = weapons.at(j);
        ax::Node* icon = weapon->getIconSpr();
        if (!icon) {
            icon = ax::Node::create();
        }
        icon->setPosition(ax::Vec2(left + 60.0f * j, 980));
        wuQiLayout_->addChild(icon);
        weaponIcons_.push_back(icon);

        ax::Node* container = ax::Node::create();
        container->setCascadeOpacityEnabled(true);
        if (ax::Node* display = weapon->getWeaponArmatureDisplay()) {
            // The catalogue keeps this display across hubs; the previous hub may still hold it.
            display->removeFromParentAndCleanup(false);
            display->setPosition(ax::Vec2::ZERO);
            display->setScale(2);
            container->addChild(display);
        }
        if (ax::Node* name = weapon->getNameSpr()) {
            name->setPosition(ax::Vec2(250, 100));
            container->addChild(name, 1);
        }
        bool shown = j == weaponIndex_;
        container->setOpacity(shown ? 255 : 0);
        container->setScale(shown ? 1.0f : kAsideScale);
        container->setPosition(shown ? kBuiltAt : (j < weaponIndex_ ? kBeforeAt : kAfterAt));
        wuQiLayout_->addChild(container, 3);
        weaponDisplays_.push_back(container);
    }
    ShopPageParts::styleHeads(weaponIcons_, weaponIndex_, kIconAsideScale);
}

void MainSceneWeaponPage::buildWeaponGroups(ax::Node* panel) {
    weaponBuyGroup_ = ax::Node::create();
    weaponBuyGroup_->setPosition(ax::Vec2(300, 40));
    panel->addChild(weaponBuyGroup_, 2);
    weaponBuyButton_ = hub_.addButton(weaponBuyGroup_, "gameUI/anniu_tongyong.png",
                                      ax::Vec2(120, 90), &MainScene::menuCallbackWeaponGouMai, 0);
    addCaption(weaponBuyButton_, "gameUI/ziti_querengoumai.png");
    if (ax::Sprite* gold = ax::Sprite::create("gameUI/tubiao_jinbi.png")) {
        gold->setPosition(ax::Vec2(60, 220));
        weaponBuyGroup_->addChild(gold, 0);
    }
    weaponPriceLabel_ = GameCommonUtils::getNumTxetAtlax("0");
    if (weaponPriceLabel_) {
        weaponPriceLabel_->setAnchorPoint(ax::Vec2(0, 0.5f));
        weaponPriceLabel_->setPosition(ax::Vec2(100, 220));
        weaponBuyGroup_->addChild(weaponPriceLabel_, 0);
    }

    weaponOwnedGroup_ = ax::Node::create();
    panel->addChild(weaponOwnedGroup_, 2);
    ax::ui::Button* equip =
        hub_.addButton(weaponOwnedGroup_, "gameUI/anniu_tongyong.png", ax::Vec2(420, 130),
                       &MainScene::menuCallbackWeaponZhuangBei, 0);
    addCaption(equip, "gameUI/ziti_zhuangbei.png");
    equipButton_ = equip;
    equippedMarker_ = ax::Sprite::create("gameUI/ziti_yizhuangbei.png");
    if (equippedMarker_) {
        equippedMarker_->setPosition(ax::Vec2(420, 130));
        weaponOwnedGroup_->addChild(equippedMarker_, 0);
    }
    // A placeholder until the first refresh puts the shown weapon's description there.
    weaponInfoLabel_ = ax::Node::create();
    weaponInfoLabel_->setPosition(ax::Vec2(420, 255));
    weaponOwnedGroup_->addChild(weaponInfoLabel_, 1);
}

void MainSceneWeaponPage::refresh() {
    GlobalParameter* gp = &global_;
    GameWeapon* weapon = gp->getWeapon(static_cast<WeaponType>(weaponIndex_));
    if (!weapon) {
        return;
    }
    const std::string values[] = {
        std::to_string(weapon->getBlood()),
        std::to_string(weapon->getDamage()),
        std::to_string(weapon->getDefense()),
        std::to_string(weapon->getAttackSpeed()),
        std::to_string(weapon->getBaoJi()),
        std::to_string(weapon->getMinRotation()) + "-" + std::to_string(weapon->getMaxRotation())};
    for (int i = 0; i < 6; ++i) {
        ShopPageParts::setAttributeValue(weaponAttrLabels_[i], values[i]);
    }
    bool owned = weapon->isHave();
    if (weaponBuyGroup_) {
        weaponBuyGroup_->setVisible(!owned);
    }
    if (weaponOwnedGroup_) {
        weaponOwnedGroup_->setVisible(owned);
    }
    if (!owned) {
        if (weaponPriceLabel_) {
            weaponPriceLabel_->setString(std::to_string(weapon->getPrice()));
        }
        return;
    }
    if (weaponInfoLabel_ && weaponOwnedGroup_) {
        if (ax::Node* info = weapon->getWeaponInfo()) {
            info->setPosition(weaponInfoLabel_->getPosition());
            weaponInfoLabel_->removeFromParent();
            weaponOwnedGroup_->addChild(info, 1);
            weaponInfoLabel_ = info;
        }
    }
    bool equipped = gp->getSelectedWeaponType() == weaponIndex_;
    if (equippedMarker_) {
        equippedMarker_->setVisible(equipped);
    }
    if (equipButton_) {
        equipButton_->setVisible(!equipped);
    }
}

void MainSceneWeaponPage::checkWeaponIndex(bool forward) {
    int count = static_cast<int>(weaponIcons_.size());
    int previous = forward ? weaponIndex_ - 1 : weaponIndex_ + 1;
    bool neighbour = forward ? weaponIndex_ > 0 : weaponIndex_ < count - 1;
    ShopPageParts::moveHeads(weaponIcons_, weaponIndex_, previous, neighbour, kIconAsideScale);
}

void MainSceneWeaponPage::showNext() {
    int i = weaponIndex_;
    if (i < 0 || i + 1 >= static_cast<int>(weaponDisplays_.size())) {
        return;
    }
    ShopPageParts::slideCarousel(weaponDisplays_[i], kLeftOut, kAsideScale, weaponDisplays_[i + 1],
                                 kShownAt, 1.0f, true);
    weaponIndex_ = i + 1;
    checkWeaponIndex(true);
    refresh();
}

void MainSceneWeaponPage::showPrevious() {
    int i = weaponIndex_;
    if (i <= 0 || i >= static_cast<int>(weaponDisplays_.size())) {
        return;
    }
    ShopPageParts::slideCarousel(weaponDisplays_[i], kRightOut, kAsideScale, weaponDisplays_[i - 1],
                                 kShownAt, 1.0f, false);
    weaponIndex_ = i - 1;
    checkWeaponIndex(false);
    refresh();
}

void MainSceneWeaponPage::buyShown() {
    GlobalParameter* gp = &global_;
    GameWeapon* weapon = gp->getWeapon(static_cast<WeaponType>(weaponIndex_));
    if (!weapon || weapon->isHave()) {
        return;
    }
    // The weapon and its gold are booked together and uploaded once.
    ShopResult result = gp->getShop().buyWeapon(static_cast<WeaponType>(weaponIndex_));
    if (!hub_.showShopResult(result, weapon->getPrice())) {
        return;
    }
    refresh();
    hub_.updateZhanDouLi();
}

void MainSceneWeaponPage::equipShown() {
    GlobalParameter* gp = &global_;
    if (!gp->isHaveWeapon(static_cast<WeaponType>(weaponIndex_))) {
        return;
    }
    gp->setSelectedWeaponType(static_cast<WeaponType>(weaponIndex_));
    refresh();
    hub_.updateMainPlayerAndWeapon();
}
