#include "game/menu/MainScene.h"
#include "ui/Button.h"

// An empty weapon page with its back and start buttons; the weapon carousel, buying and
// equipping come with the page itself.
void MainScene::initWuQiLayout() {
    wuQiLayout_ = ax::Node::create();
    wuQiLayout_->setVisible(false);
    addChild(wuQiLayout_);
    addButton(wuQiLayout_, "gameUI/anniu_fanhui.png", ax::Vec2(100, 70),
              &MainScene::menuCallbackWeaponBack);
    addButton(wuQiLayout_, "gameUI/anniu_kaishiyouxi.png", ax::Vec2(1750, 130),
              &MainScene::menuCallbackWeaponStart);
}

void MainScene::updateWeaponData() {}
void MainScene::checkWeaponIndex(bool) {}
void MainScene::menuCallbackWeaponLeftarrow(ax::Ref*, TouchType) {}
void MainScene::menuCallbackWeaponRightarrow(ax::Ref*, TouchType) {}
void MainScene::menuCallbackWeaponGouMai(ax::Ref*, TouchType) {}
void MainScene::menuCallbackWeaponZhuangBei(ax::Ref*, TouchType) {}
