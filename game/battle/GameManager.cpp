// Construction, set-up order, listeners and teardown of the turn manager.
#include "game/battle/GameManager.h"

#include "base/Log.h"
#include "events/EventListenerCustom.h"
#include "events/EventListenerTouchAllAtOnce.h"
#include "game/battle/GameCaculateNullScene.h"
#include "game/battle/GameScene.h"
#include "game/battle/SceneBattle.h"
#include "game/combat/GameBullet.h"
#include "game/combat/GamePlayer.h"
#include "game/data/GlobalParameter.h"
#include "game/data/LevelDatas.h"
#include "game/data/MapTerrains.h"
#include "game/terrain/GameMap.h"
#include "game/terrain/GameObjectBase.h"
#include "physics/EventListenerPhysicsContact.h"
#include "physics/PhysicsWorld.h"
#include "scene/Director.h"
#include "scene/EventDispatcher.h"
#include "scene/Label.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

namespace {

constexpr float kStartScale = BattleCamera::kStartScale;
constexpr const char* kDefaultBackground = "ingame/map_slc_d_001.jpg";

}  // namespace

GameManager::GameManager(GlobalParameter& global, GameScene* scene)
    : global_(global), scene_(scene) {}

// Runs after a failed init too, so the simulation scene, its layer and its world are each checked
// before use.
GameManager::~GameManager() {
    // What outlives this battle must not reach it any more.
    for (GamePlayer* player : allPlayers_) {
        player->clearAllAttacktTargets();
        player->leaveBattle();
    }
    for (GameBullet* bullet : bullets_) {
        bullet->leaveBattle();
    }
    for (GameBullet* bullet : bulletsToErase_) {
        bullet->leaveBattle();
    }
    // The solver is told to stop before its layer and world are emptied.
    stopSolver();
    if (simulationScene_) {
        if (simulationLayer_) {
            // Children leave without cleanup here as they do in the solver's own code; the flag
            // has to stay false for a projectile that is still in use elsewhere.
            simulationLayer_->removeAllChildrenWithCleanup(false);
        }
        if (auto* world = simulationScene_->getPhysicsWorld()) {
            world->removeAllBodies();
        }
        // Balances the retain in initLayers.
        simulationScene_->release();
    }
}

std::unique_ptr<GameManagerBattle> GameManager::makeCombatBattle() {
    return std::make_unique<SceneBattle>(this);
}

// Builds the battle object on the first call and hands out the same one while it is held, so
// callers need no set-up step of their own.
CombatBattle& GameManager::getCombatBattle() {
    if (!combatBattle_) {
        combatBattle_ = makeCombatBattle();
    }
    return *combatBattle_;
}

// The order matters. The layers come first because the later steps add nodes to them, and
// chooseBackground also stores the luanDou born points, platforms and rival values, so it precedes
// the combatants' set-up.
bool GameManager::init() {
    if (!initLayers()) {
        return false;
    }
    simulateInMapLayer();
    chooseBackground();
    // Turn state starts from the member initialisers.
    placeMainMap();
    buildCraterMarks();
    if (global_.getSelectedGameMode() == GameMode::luanDou) {
        intiPlayerLuanDou();
    } else {
        initPlayerGuanKa();
    }
    initAttackHint();
    // Only now may the cache go: placeMainMap takes its map from it and places none when it is
    // empty. The placed map lives on as a child of the map layer.
    global_.clearMapsCache();
    buildCountdownLabel();
    initMenu();
    // The camera starts on the human's combatant.
    camera_.setFollowing(true);
    cameraTarget_ = mainPlayer_;
    state_.roundChanged = false;
    // Input and frame callbacks come last, when the nodes and the camera target they may work with
    // have been set.
    registerListeners();
    startFrameLoop();
    return true;
}

// The layers every battle stands on: the off-screen scene the solver flies its shots in, the map
// layer at the starting zoom with the simulation mirroring it, and the overlay above.
bool GameManager::initLayers() {
    if (!ax::Layer::init()) {
        return false;
    }
    simulationScene_ = GameCaculateNullScene::createScene();
    if (!simulationScene_) {
        return false;
    }
    // The scene is never shown and has no parent to hold it, so this reference keeps it alive
    // until the destructor.
    simulationScene_->retain();
    // The unchecked cast relies on createScene putting a GameCaculateNullScene under this tag.
    simulationLayer_ = static_cast<GameCaculateNullScene*>(
        simulationScene_->getChildByTag(GameBattleZ::kSimulationLayerTag));
    mapLayer_ = ax::Node::create();
    mapLayer_->setScale(kStartScale);
    addChild(mapLayer_, GameBattleZ::kMapLayer);
    // The camera aims at the scale the map layer already has, so the battle does not open with a
    // zoom. The overlay is a sibling of the map layer and is not scaled with it.
    camera_.setTargetScale(kStartScale);
    uiLayer_ = ax::Layer::create();
    addChild(uiLayer_, GameBattleZ::kUiLayer);
    return true;
}

void GameManager::startFrameLoop() {
    // Lower priorities are updated first, so this update follows those at the default 0. The two
    // callbacks below need different keys, as the scheduler tells them apart by name.
    scheduleUpdateWithPriority(10);
    schedule([this](float dt) { checkCaculateBombForceResult(dt); },
             "checkCaculateBombForceResult");
    schedule([this](float dt) { checkNextAttack(dt); }, "checkNextAttack");
}

void GameManager::onEnterTransitionDidFinish() {
    ax::Layer::onEnterTransitionDidFinish();
}

// Does more than pick a picture: it also copies the luanDou level's data into the members and
// records the selected map type in the global state.
void GameManager::chooseBackground() {
    auto* global = &global_;
    std::string picture = kDefaultBackground;
    int mapType = 0;
    if (global->getSelectedGameMode() == GameMode::luanDou) {
        LuanDouLevelData data =
            LevelDatas::getInstance()->getLuanDouLevelData(global->getCacheLuanDouMapIndex());
        mapType = data.mapType;
        luanDouMapType_ = data.mapType;
        luanDouBornPoints_ = data.playerBornPonits;
        luanDouPlatformPoints_ = data.pingTaiPositions;
        luanDouPlatformAngles_.assign(data.pingTaiAngles.begin(), data.pingTaiAngles.end());
        luanDouRivalBlood_ = data.rivalBlood;
        luanDouRivalAttack_ = data.rivalAttack;
    } else {
        mapType = LevelDatas::getInstance()->getLevelData(global->getSelectedLevel()).mapType;
    }
    // Every family has its own backdrop; only types 2 and 3 change how the battle plays.
    if (MapTerrains::has(mapType)) {
        picture = MapTerrains::backdrop(mapType);
    }
    // Type 2 is stored as 1 and type 3 as 2; any other, such as 1 or 4, becomes 0. The else branch
    // also overwrites what an earlier battle left there.
    if (mapType == 2) {
        global->setSelectedMapType(static_cast<MapType>(1));
    } else if (mapType == 3) {
        global->setSelectedMapType(static_cast<MapType>(2));
    } else {
        global->setSelectedMapType(static_cast<MapType>(0));
    }
    backgroundSprite_ = ax::Sprite::create(picture);
    // If the picture cannot be loaded, an empty sprite takes its place, so the calls below still
    // have a node to work on.
    if (!backgroundSprite_) {
        backgroundSprite_ = ax::Sprite::create();
    }
    backgroundSprite_->setScale(1);
    ax::Rect visible = ax::Director::getInstance()->getVisibleRect();
    backgroundSprite_->setPosition(visible.getMidX(), visible.getMidY());
    mapLayer_->addChild(backgroundSprite_, GameBattleZ::kBackground);
}

void GameManager::placeMainMap() {
    const auto& cache = global_.getMapsCache();
    // Set before the early return, so the origin is valid even when the cache holds no map.
    mapOrigin_ = ax::Director::getInstance()->getVisibleOrigin();
    if (cache.empty()) {
        return;
    }
    GameMap* map = cache.front();
    // With the anchor at the lower left, the position is the map's corner and not its centre.
    map->setAnchorPoint(ax::Vec2(0, 0));
    map->setPosition(mapOrigin_);
    map->setOwner(this);
    mapLayer_->addChild(map, GameBattleZ::kMaps);
    allMaps_.pushBack(map);
}

void GameManager::buildCraterMarks() {
    craterMarks_ = std::make_unique<CraterMarks>();
}

void GameManager::buildCountdownLabel() {
    // The number and the label's text are set separately and must start out equal.
    attackCountdown_ = 15;
    countdownLabel_ = ax::Label::createWithSystemFont("15", "Arial", 100);
    countdownLabel_->setColor(ax::Color3B(255, 0, 0));
    ax::Rect visible = ax::Director::getInstance()->getVisibleRect();
    countdownLabel_->setPosition(visible.getMidX(), visible.getMaxY() - 180);
    countdownLabel_->setVisible(false);
    // Added to the manager itself, not the map layer, so the camera's zoom leaves its size alone;
    // order 5 draws it above the overlay at 1.
    addChild(countdownLabel_, GameBattleZ::kHeadIcons);
}

void GameManager::registerListeners() {
    auto* dispatcher = getEventDispatcher();
    auto* touch = ax::EventListenerTouchAllAtOnce::create();
    touch->onTouchesBegan = [this](const std::vector<ax::Touch*>& t, ax::Event* e) {
        onTouchesBegan(t, e);
    };
    touch->onTouchesMoved = [this](const std::vector<ax::Touch*>& t, ax::Event* e) {
        onTouchesMoved(t, e);
    };
    auto ended = [this](const std::vector<ax::Touch*>& t, ax::Event*) { onTouchesEnded(t); };
    touch->onTouchesEnded = ended;
    // A cancelled touch ends like a lifted one, so an interruption by the system cannot leave a
    // gesture open.
    touch->onTouchesCancelled = ended;
    dispatcher->addEventListenerWithSceneGraphPriority(touch, this);

    auto* contact = ax::EventListenerPhysicsContact::create();
    // The handler is static and captures nothing; its result tells the physics world whether to go
    // on with the contact.
    contact->onContactBegin = [](ax::PhysicsContact& c) {
        return GameObjectBase::onContactBegin(c);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(contact, this);

    auto* attackOver = ax::EventListenerCustom::create(
        GameBattleEvents::kPlayerAttackOver, [this](ax::EventCustom*) { onPlayerAttackOver(); });
    dispatcher->addEventListenerWithSceneGraphPriority(attackOver, this);
}

bool GameManager::onContactBegin(ax::PhysicsContact& contact) {
    return GameObjectBase::onContactBegin(contact);
}
