#include "game/menu/MainScene.h"

#include "game/data/MySoundManager.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "ui/Button.h"

ax::Scene* MainScene::createScene() {
    ax::Scene* scene = ax::Scene::create();
    if (!scene)
        return nullptr;
    if (MainScene* layer = MainScene::create())
        scene->addChild(layer);
    return scene;
}

MainScene* MainScene::create() {
    auto* layer = new MainScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

MainScene::~MainScene() = default;

bool MainScene::init() {
    if (!ax::Layer::init())
        return false;
    mainLayout_ = ax::Node::create();
    addChild(mainLayout_);
    initJueSeLayout();
    initWuQiLayout();
    return true;
}

void MainScene::onEnterTransitionDidFinish() {
    ax::Layer::onEnterTransitionDidFinish();
}

void MainScene::update(float) {}

void MainScene::startGame() {}
void MainScene::updateGoldNum() {}
void MainScene::updateZhanDouLi() {}
void MainScene::updateMainPlayerAndWeapon() {}
void MainScene::initPlayerInfo() {}
void MainScene::initDangQianJueSe() {}
void MainScene::showLead1() {}
void MainScene::showLead2() {}
void MainScene::showLead3() {}
void MainScene::removeLead() {}
void MainScene::showExitQueRen() {}

void MainScene::menuCallbackguanka(ax::Ref*, TouchType) {}
void MainScene::menuCallbackwujin(ax::Ref*, TouchType) {}
void MainScene::menuCallbackjuese(ax::Ref*, TouchType) {}
void MainScene::menuCallbackweapon(ax::Ref*, TouchType) {}
void MainScene::menuCallbackPaiHang(ax::Ref*, TouchType) {}

void MainScene::menuCallbackJueseBack(ax::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    MySoundManager::playSoundEffect(kClickSound, false);
    jueSeLayout_->setVisible(false);
    mainLayout_->setVisible(true);
}

void MainScene::menuCallbackWeaponBack(ax::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    MySoundManager::playSoundEffect(kClickSound, false);
    wuQiLayout_->setVisible(false);
    mainLayout_->setVisible(true);
}

void MainScene::menuCallbackJueseStart(ax::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    MySoundManager::playSoundEffect(kClickSound, false);
    startGame();
}

void MainScene::menuCallbackWeaponStart(ax::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    MySoundManager::playSoundEffect(kClickSound, false);
    startGame();
}

void MainScene::btnsExitCallback(ax::Ref*, TouchType) {}
void MainScene::menuCallbacksound(ax::Ref*, CheckType) {}
void MainScene::menuCallbackmusic(ax::Ref*, CheckType) {}

void MainScene::showWarnnineInfo(const std::string&, const ax::Size&) {}
void MainScene::showWarnningJinBuBuZhu(const std::string&, int) {}
void MainScene::btnsWarnningCallback(ax::Ref*, TouchType) {}

ax::ui::Button* MainScene::addButton(ax::Node* parent, const char* image, const ax::Vec2& position,
                                     void (MainScene::*handler)(ax::Ref*, TouchType), int z) {
    ax::ui::Button* button = ax::ui::Button::create(image);
    if (!button)
        return nullptr;
    button->setPosition(position);
    if (handler) {
        button->addTouchEventListener(
            [this, handler](ax::Ref* sender, TouchType type) { (this->*handler)(sender, type); });
    }
    parent->addChild(button, z);
    return button;
}
