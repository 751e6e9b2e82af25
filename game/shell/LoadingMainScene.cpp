#include "game/shell/LoadingMainScene.h"

#include "actions/MoveBy.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "base/Random.h"
#include "game/data/GlobalParameter.h"
#include "game/display/ScreenLayout.h"
#include "game/menu/MainScene.h"
#include "scene/Director.h"
#include "scene/ProgressTimer.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "skeleton/Animation.h"
#include "skeleton/ArmatureDisplay.h"
#include "skeleton/WorldClock.h"

ax::Scene* LoadingMainScene::createScene(GlobalParameter& global) {
    return ScreenLayout::sceneWith<LoadingMainScene>(global);
}

LoadingMainScene* LoadingMainScene::create(GlobalParameter& global) {
    auto* layer = new LoadingMainScene(global);
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LoadingMainScene::init() {
    if (!ax::Layer::init()) {
        return false;
    }
    GlobalParameter* gp = &global_;
    gp->loadDragonArmatureData("teXiao/jinengtexiao_ske.json", "jinengtexiao");
    gp->loadDragonTexture("teXiao/jinengtexiao_tex.json", "jinengtexiao");
    ScreenLayout::addBackground(this);
    progressBar_ = ScreenLayout::addLoadingBar(this, ScreenLayout::bottomCentre(ax::Vec2(0, 50)));
    addArrival();
    elapsed_ = 0;
    scheduleUpdate();
    return true;
}

ax::Node* LoadingMainScene::addRing(ax::Node* parent, const char* armature, const char* animation,
                                    const ax::Vec2& position, int z, float timeScale) {
    ax::Node* ring = global_.buildDragonArmatureDisplay(armature, "jinengtexiao", "");
    if (!ring) {
        return nullptr;
    }
    ring->setPosition(position);
    parent->addChild(ring, z);
    if (auto* display = dynamic_cast<ax::ArmatureDisplay*>(ring)) {
        ax::WorldClock::getInstance()->add(display->getArmature());
        if (ax::Animation* anim = display->getAnimation()) {
            anim->play(animation, 0);
            anim->setTimeScale(timeScale);
        }
    }
    return ring;
}

void LoadingMainScene::addArrival() {
    ax::Vec2 p = ScreenLayout::bottomCentre(ax::Vec2(0, 400));
    if (ax::Sprite* platform = ax::Sprite::create("gameUI/tubiao_juesepingtai.png")) {
        platform->setScale(0.8f);
        platform->setPosition(p);
        float t = ax::Random::randomReal(0.4f, 0.6f);
        platform->runAction(ax::RepeatForever::create(ax::Sequence::create(
            {ax::MoveBy::create(t, ax::Vec2(10, 0)), ax::MoveBy::create(t, ax::Vec2(-10, 0))})));
        addChild(platform, 0);
    }
    addRing(this, "tongyong2", "TXchuansong2", p + ax::Vec2(0, 60), 1, 1.0f);
    if (ax::Node* upper =
            addRing(this, "tongyong1", "TXchuansong1", p + ax::Vec2(0, 110), 2, 0.3f)) {
        upper->setRotation(180);
    }
    // Always the first role, whichever one is selected.
    if (GameRole* role = global_.getRole(Role0)) {
        figure_ = role->buildPlayerStandAni();
        if (figure_) {
            figure_->setPosition(p + ax::Vec2(0, 70));
            addChild(figure_, 2);
        }
    }
}

void LoadingMainScene::update(float dt) {
    if (left_) {
        return;
    }
    elapsed_ += dt;
    if (elapsed_ <= kSeconds) {
        if (progressBar_) {
            progressBar_->setPercentage(elapsed_ / kSeconds * 100);
        }
        return;
    }
    if (ax::Scene* hub = MainScene::createScene(global_)) {
        left_ = true;
        ax::Director::getInstance()->replaceScene(hub);
    }
}
