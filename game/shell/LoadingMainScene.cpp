#include "game/shell/LoadingMainScene.h"

#include "actions/MoveBy.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "base/Random.h"
#include "game/data/GlobalParameter.h"
#include "game/menu/MainScene.h"
#include "scene/Director.h"
#include "scene/ProgressTimer.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "skeleton/Animation.h"
#include "skeleton/ArmatureDisplay.h"
#include "skeleton/WorldClock.h"

namespace {

ax::Vec2 fromBottomCentre(const ax::Vec2& offset) {
    ax::Director* director = ax::Director::getInstance();
    return director->getVisibleOrigin() + ax::Vec2(director->getVisibleSize().width / 2, 0) +
           offset;
}

}  // namespace

ax::Scene* LoadingMainScene::createScene() {
    ax::Scene* scene = ax::Scene::create();
    if (!scene)
        return nullptr;
    if (LoadingMainScene* layer = LoadingMainScene::create())
        scene->addChild(layer);
    return scene;
}

LoadingMainScene* LoadingMainScene::create() {
    auto* layer = new LoadingMainScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LoadingMainScene::init() {
    if (!ax::Layer::init())
        return false;
    GlobalParameter* gp = GlobalParameter::getInstance();
    gp->loadDragonArmatureData("teXiao/jinengtexiao_ske.json", "jinengtexiao");
    gp->loadDragonTexture("teXiao/jinengtexiao_tex.json", "jinengtexiao");
    ax::Director* director = ax::Director::getInstance();
    ax::Size visible = director->getVisibleSize();
    if (ax::Sprite* background = ax::Sprite::create("gameUI/beijing_jiemianbeijing.jpg")) {
        background->setPosition(director->getVisibleOrigin() +
                                ax::Vec2(visible.width / 2, visible.height / 2));
        addChild(background, 0);
    }
    addProgressBar();
    addArrival();
    elapsed_ = 0;
    scheduleUpdate();
    return true;
}

void LoadingMainScene::addProgressBar() {
    ax::Vec2 at = fromBottomCentre(ax::Vec2(0, 50));
    if (ax::Sprite* frame = ax::Sprite::create("zhuCeUI/kuangti_jindutiaowaikuang1.png")) {
        frame->setPosition(at);
        addChild(frame, 1);
    }
    ax::Sprite* bar = ax::Sprite::create("zhuCeUI/kuangti_jindutiao1.png");
    progressBar_ = bar ? ax::ProgressTimer::create(bar) : nullptr;
    if (!progressBar_)
        return;
    progressBar_->setType(ax::ProgressTimer::Type::BAR);
    progressBar_->setMidpoint(ax::Vec2(0, 0.5f));
    progressBar_->setBarChangeRate(ax::Vec2(1, 0));
    progressBar_->setPercentage(0);
    progressBar_->setPosition(at);
    addChild(progressBar_, 2);
}

ax::Node* LoadingMainScene::addRing(ax::Node* parent, const char* armature, const char* animation,
                                    const ax::Vec2& position, int z, float timeScale) {
    ax::Node* ring =
        GlobalParameter::getInstance()->buildDragonArmatureDisplay(armature, "jinengtexiao", "");
    if (!ring)
        return nullptr;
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
    ax::Vec2 p = fromBottomCentre(ax::Vec2(0, 400));
    if (ax::Sprite* platform = ax::Sprite::create("gameUI/tubiao_juesepingtai.png")) {
        platform->setScale(0.8f);
        platform->setPosition(p);
        float t = ax::Random::randomReal(0.4f, 0.6f);
        platform->runAction(ax::RepeatForever::create(ax::Sequence::create(
            {ax::MoveBy::create(t, ax::Vec2(10, 0)), ax::MoveBy::create(t, ax::Vec2(-10, 0))})));
        addChild(platform, 0);
    }
    addRing(this, "tongyong2", "TXchuansong2", p + ax::Vec2(0, 60), 1, 1.0f);
    if (ax::Node* upper = addRing(this, "tongyong1", "TXchuansong1", p + ax::Vec2(0, 110), 2, 0.3f))
        upper->setRotation(180);
    // Always the first role, whichever one is selected.
    if (GameRole* role = GlobalParameter::getInstance()->getRole(Role0)) {
        figure_ = role->buildPlayerStandAni();
        if (figure_) {
            figure_->setPosition(p + ax::Vec2(0, 70));
            addChild(figure_, 2);
        }
    }
}

void LoadingMainScene::update(float dt) {
    if (left_)
        return;
    elapsed_ += dt;
    if (elapsed_ <= kSeconds) {
        if (progressBar_)
            progressBar_->setPercentage(elapsed_ / kSeconds * 100);
        return;
    }
    if (ax::Scene* hub = MainScene::createScene()) {
        left_ = true;
        ax::Director::getInstance()->replaceScene(hub);
    }
}
