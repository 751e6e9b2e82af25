#include "battle/GameScene.h"

#include "physics/PhysicsWorld.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

GameScene* GameScene::_gameScene = nullptr;

GameScene::GameScene() = default;

GameScene::~GameScene() {
    if (_gameScene == this)
        _gameScene = nullptr;
}

ax::Scene* GameScene::createScene() {
    auto* scene = ax::Scene::createWithPhysics();
    if (!scene)
        return nullptr;
    scene->getPhysicsWorld()->setGravity(ax::Vec2(0, 0));
    scene->getPhysicsWorld()->setSubsteps(3);
    auto* layer = GameScene::create();
    if (layer)
        scene->addChild(layer);
    return scene;
}

GameScene* GameScene::create() {
    auto* layer = new GameScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool GameScene::init() {
    if (!ax::Layer::init())
        return false;
    _gameScene = this;
    return true;
}

void GameScene::update(float) {}
void GameScene::onEnterTransitionDidFinish() {
    ax::Layer::onEnterTransitionDidFinish();
}
void GameScene::updateHuiHe() {}
void GameScene::updatePlayerBar() {}
void GameScene::setSkillMenuEnable(bool) {}
void GameScene::skillMenuCallback(ax::Ref*) {}
void GameScene::addUsedSkills(ax::Sprite* icon) {
    if (icon)
        usedSkillIcons_.pushBack(icon);
}
void GameScene::clearUsedSkills() {
    usedSkillIcons_.clear();
}
void GameScene::menuCallbackDaZhao(ax::Ref*, ax::ui::Widget::TouchEventType) {}
void GameScene::pauseMenuCallback(ax::Ref*) {}
void GameScene::showExitQueRen() {}
void GameScene::menuCallbackExitQueRen(ax::Ref*, ax::ui::Widget::TouchEventType) {}
void GameScene::menuCallbacksound(ax::Ref*, ax::ui::CheckBox::EventType) {}
void GameScene::menuCallbackmusic(ax::Ref*, ax::ui::CheckBox::EventType) {}
void GameScene::menuCallbackNull(ax::Ref*, ax::ui::Widget::TouchEventType) {}
void GameScene::removeAniTextures() {}
void GameScene::gameOver(bool win) {
    isGameOver_ = true;
    isWin_ = win;
}
void GameScene::teXiaoEventHandler(const ax::ArmatureEvent&) {}
void GameScene::showGameOverLevel(float) {}
void GameScene::showGameOverLuanDou(float) {}
void GameScene::delayNextLuanDou(float) {}
void GameScene::menuCallbackGameOverGuanKa(ax::Ref*, ax::ui::Widget::TouchEventType) {}
void GameScene::menuCallbackGameOverLuanDou(ax::Ref*, ax::ui::Widget::TouchEventType) {}
int GameScene::getLevelGold(int, int) {
    return 0;
}
int GameScene::getScoreByLianShengDian(int) {
    return 0;
}
int GameScene::getScoreByWinNum(int) {
    return 0;
}
