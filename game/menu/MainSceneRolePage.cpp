#include "game/menu/MainScene.h"
#include "ui/Button.h"

// An empty role page with its back and start buttons; the role carousel, strengthening and
// buying come with the page itself.
void MainScene::initJueSeLayout() {
    jueSeLayout_ = ax::Node::create();
    jueSeLayout_->setVisible(false);
    addChild(jueSeLayout_);
    addButton(jueSeLayout_, "gameUI/anniu_fanhui.png", ax::Vec2(100, 70),
              &MainScene::menuCallbackJueseBack);
    jueSeStartButton_ = addButton(jueSeLayout_, "gameUI/anniu_kaishiyouxi.png", ax::Vec2(1750, 130),
                                  &MainScene::menuCallbackJueseStart);
}

void MainScene::updateCharacterData() {
    updateMainPlayerAndWeapon();
}

void MainScene::checkCharactorIndex(bool) {}
void MainScene::menuCallbackJueseLeftarrow(ax::Ref*, TouchType) {}
void MainScene::menuCallbackJueseRightarrow(ax::Ref*, TouchType) {}
void MainScene::menuCallbackJueseGouMai(ax::Ref*, TouchType) {}
void MainScene::menuCallbackJueseLifeup(ax::Ref*, TouchType) {}
void MainScene::menuCallbackJueseDamageup(ax::Ref*, TouchType) {}
void MainScene::menuCallbackJueseDefenseup(ax::Ref*, TouchType) {}
void MainScene::menuCallbackJueseSpeedup(ax::Ref*, TouchType) {}
void MainScene::showShengJiAni(const ax::Vec2&) {}
