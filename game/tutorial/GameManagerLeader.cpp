// Set-up of the tutorial's turn manager: the fixed map and fight, and the markers and monsters
// the script asks for.
#include "game/tutorial/GameManagerLeader.h"

#include "game/tutorial/LeaderBattle.h"

#include "actions/MoveBy.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "game/combat/GamePlayer.h"
#include "game/combat/PlayerDisplays.h"
#include "game/data/GameWeapon.h"
#include "game/data/GlobalParameter.h"
#include "game/terrain/GameMap.h"
#include "game/tutorial/LeaderScene.h"
#include "scene/Director.h"
#include "scene/Label.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "skeleton/Animation.h"
#include "skeleton/ArmatureDisplay.h"

namespace {

constexpr int kMarkerZ = 5;
constexpr int kFlyMarkerZ = 10;
const ax::Vec2 kPlayerStart(400, 310);
const ax::Vec2 kFirstMonster(1180, 360);
const ax::Vec2 kCloseMonster(700, 310);
const ax::Vec2 kFlyTarget(900, 240);
const ax::Vec2 kBellOffset(60, 40);
// Drawn height of the bell marker in map-layer units, a little above a combatant's.
constexpr float kBellHeight = 90;

}  // namespace

std::unique_ptr<GameManagerBattle> GameManagerLeader::makeCombatBattle() {
    return std::make_unique<LeaderBattle>(this);
}

GameManagerLeader::~GameManagerLeader() {
    // The bell's figure belongs to the weapon catalogue, which outlives the tutorial.
    removeLingDang();
}

bool GameManagerLeader::init() {
    if (!initLayers()) {
        return false;
    }
    // No level is read and the selected map type stays as it is: the fight is always the same.
    placeBackground();
    placeLeaderMap();
    buildCraterMarks();
    initPlayerGuanKa();
    initAttackHint();
    global_.clearMapsCache();
    buildHiddenCountdown();
    initMenu();
    camera_.setFollowing(true);
    cameraTarget_ = mainPlayer_;
    // A slower camera than in battle: the player follows what the script points at. It settles
    // on a fighter as soon as the map barely moves, even if he still walks: the script must not
    // wait on a camera that creeps after a drifting body.
    camera_.setFollowEase(0.04f);
    camera_.setSettleOnMovingFighter(true);
    enablePlayerControl_ = false;
    // The guided aim: the same reach at any zoom, and the dots follow every move of the finger.
    aim_.setReachFollowsZoom(false);
    aim_.setReaimOnEveryMove(true);
    registerListeners();
    startFrameLoop();
    return true;
}

void GameManagerLeader::placeBackground() {
    backgroundSprite_ = ax::Sprite::create(kBackgroundPicture);
    if (!backgroundSprite_) {
        backgroundSprite_ = ax::Sprite::create();
    }
    ax::Rect visible = ax::Director::getInstance()->getVisibleRect();
    backgroundSprite_->setPosition(visible.getMidX(), visible.getMidY());
    mapLayer_->addChild(backgroundSprite_, GameBattleZ::kBackground);
}

void GameManagerLeader::placeLeaderMap() {
    // A map of its own, not the loading screen's cache: the tutorial has no loading screen.
    mapOrigin_ = ax::Director::getInstance()->getVisibleOrigin();
    GameMap* map = GameMap::create(kMapPicture);
    if (!map) {
        return;
    }
    map->setAnchorPoint(ax::Vec2(0, 0));
    map->setPosition(mapOrigin_);
    map->setOwner(this);
    mapLayer_->addChild(map, GameBattleZ::kMaps);
    allMaps_.pushBack(map);
    mapOrigin_ = map->getPosition();
}

void GameManagerLeader::buildHiddenCountdown() {
    // The countdown runs as in battle but the tutorial never shows it.
    attackCountdown_ = 15;
    countdownLabel_ = ax::Label::createWithSystemFont("15", "Arial", 80);
    ax::Rect visible = ax::Director::getInstance()->getVisibleRect();
    countdownLabel_->setPosition(visible.getMidX(), visible.getMaxY() - 180);
    countdownLabel_->setVisible(false);
    addChild(countdownLabel_, GameBattleZ::kHeadIcons);
}

void GameManagerLeader::addLeaderCombatant(GamePlayer* player) {
    mapLayer_->addChild(player, GameBattleZ::kPlayers);
    enabledGroundNodesArr_.pushBack(player);
    players_.pushBack(player);
    allPlayers_.pushBack(player);
}

// The script's spots were chosen for the default map as first drawn; the map is art that may
// change, and a combatant buried in a hill stays there (the ground is only its outline) while
// one over a chasm falls out of the scripted fight before it starts.
ax::Vec2 GameManagerLeader::groundedSpot(const ax::Vec2& wanted) const {
    constexpr float kFooting = 20;  // half a monster's width of ground on either side
    constexpr float kSearch = 400;
    for (float dx = 0; dx <= kSearch; dx += 10) {
        for (float x : {wanted.x - dx, wanted.x + dx}) {
            if (hasGroundAt(x - kFooting, wanted.y) && hasGroundAt(x, wanted.y) &&
                hasGroundAt(x + kFooting, wanted.y)) {
                return restingOn(ax::Vec2(x, wanted.y));
            }
        }
    }
    return wanted;
}

// The body resting on the ground surface in the column of `near`: lifted out of the ground it is
// buried in, or let down onto the ground below it.
ax::Vec2 GameManagerLeader::restingOn(const ax::Vec2& near) const {
    constexpr float kReach = 1000;
    ax::Vec2 surface = near;
    if (isSolid(surface)) {
        while (isSolid(surface) && surface.y < near.y + kReach) {
            surface.y += 1;
        }
    } else {
        while (!isSolid(surface - ax::Vec2(0, 1)) && surface.y > mapOrigin_.y) {
            surface.y -= 1;
        }
    }
    // One unit of air under the body, so that it lands on the ground's outline rather than in it.
    return surface + ax::Vec2(0, GamePlayer::kBodyRadius + 1);
}

bool GameManagerLeader::hasGroundAt(float x, float belowY) const {
    // Any ground in the column will do: a monster above it falls onto it.
    for (float y = belowY + 1000; y > mapOrigin_.y; y -= 4) {
        if (isSolid(ax::Vec2(x, y))) {
            return true;
        }
    }
    return false;
}

bool GameManagerLeader::isSolid(const ax::Vec2& mapLayerPoint) const {
    if (allMaps_.empty() || !mapLayer_) {
        return false;
    }
    ax::Vec2 world = mapLayer_->convertToWorldSpace(mapLayerPoint);
    GameMap* map = allMaps_.front();
    return map->getIsInMapRange(world) && !map->getIsTransparent(world);
}

GamePlayer* GameManagerLeader::createMonster(const ax::Vec2& position) {
    GamePlayer* monster = GamePlayer::create(getCombatBattle(), Monster, GameDirection::Left, true,
                                             GameObjectType::EnemySide, "");
    if (!monster) {
        return nullptr;
    }
    monster->setPosition(groundedSpot(position));
    if (mainPlayer_) {
        monster->addAttackTarget(mainPlayer_);
    }
    addLeaderCombatant(monster);
    return monster;
}

void GameManagerLeader::initPlayerGuanKa() {
    auto* global = &global_;
    GamePlayer* player =
        GamePlayer::create(getCombatBattle(), global->getSelectedPlayer(), GameDirection::Right,
                           false, GameObjectType::PlayerSide, global->getName());
    if (player) {
        player->setPosition(groundedSpot(kPlayerStart));
        mainPlayer_ = player;
        addLeaderCombatant(player);
        // The lessons are written for the first weapon and the split skill, whatever the
        // player has equipped.
        player->setWeapon(global->getWeapon(TieLingDang));
        player->changeWeapon();
        player->addHaveSkills(SanShe);
    }
    if (GamePlayer* monster = createMonster(kFirstMonster)) {
        aimTargetPosition_ = monster->getPosition();
    }
    sortAttackSequence();
}

void GameManagerLeader::createEnemy1() {
    GamePlayer* middle = nullptr;
    for (int i = 0; i < 3; ++i) {
        GamePlayer* monster =
            createMonster(ax::Vec2(1080 + 100 * static_cast<float>(i), kFirstMonster.y));
        if (monster && i == 1) {
            aimTargetPosition_ = monster->getPosition();
            middle = monster;
        }
    }
    sortAttackSequence();
    if (middle) {
        showNewGroup(middle->getPosition());
    }
}

// The speech that announces a new group is said while the camera brings it in: it frames the
// group together with the player, centred between them.
void GameManagerLeader::showNewGroup(const ax::Vec2& groupCentre) {
    if (!mainPlayer_ || !mapLayer_) {
        return;
    }
    if (!groupStage_) {
        groupStage_ = ax::Node::create();
        mapLayer_->addChild(groupStage_);
    }
    groupStage_->setPosition(mainPlayer_->getPosition().lerp(groupCentre, 0.5f));
    cameraTarget_ = groupStage_;
    camera_.setFollowing(true);
    camera_.setFollowDelay(0);
}

void GameManagerLeader::createEnemy2() {
    if (GamePlayer* monster = createMonster(kCloseMonster)) {
        aimTargetPosition_ = monster->getPosition();
    }
    sortAttackSequence();
}

void GameManagerLeader::initAttackHint() {
    GameManager::initAttackHint();
    // The tutorial has no angle-limit lines; without them the aim shows no red guide either.
    if (angleLimitLines_) {
        angleLimitLines_->removeFromParent();
        angleLimitLines_ = nullptr;
    }
}

void GameManagerLeader::showLingDang() {
    if (!mainPlayer_ || lingDang_) {
        return;
    }
    GameWeapon* weapon = global_.getWeapon(TieLingDang);
    ax::Node* figure = weapon ? weapon->getWeaponArmatureDisplay() : nullptr;
    // The marker is a holder at the spot the player walks to; the weapon's figure, shared with
    // the menus and only borrowed here, is drawn centred on it at a marker's size.
    auto* bell = ax::Node::create();
    if (figure) {
        if (figure->getParent()) {
            figure->removeFromParentAndCleanup(false);
        }
        lingDangFigure_ = figure;
        lingDangScale_ = figure->getScale();
        lingDangPosition_ = figure->getPosition();
        figure->setPosition(ax::Vec2());
        if (auto* display = dynamic_cast<ax::ArmatureDisplay*>(figure)) {
            ax::Rect drawn = display->getBoundingBox();
            if (drawn.size.height > 0) {
                figure->setScale(lingDangScale_ * kBellHeight / drawn.size.height);
                drawn = display->getBoundingBox();
            }
            figure->setPosition(-ax::Vec2(drawn.getMidX(), drawn.getMidY()));
        }
        bell->addChild(figure);
    }
    bell->setPosition(mainPlayer_->getPosition() + kBellOffset);
    mapLayer_->addChild(bell, kMarkerZ);
    bell->runAction(ax::RepeatForever::create(ax::Sequence::create(
        {ax::MoveBy::create(0.5f, ax::Vec2(0, -40)), ax::MoveBy::create(0.5f, ax::Vec2(0, 40))})));
    lingDang_ = bell;
}

void GameManagerLeader::removeLingDang() {
    if (!lingDang_) {
        return;
    }
    if (lingDangFigure_) {
        // Handed back to the menus as they left it.
        lingDangFigure_->setScale(lingDangScale_);
        lingDangFigure_->setPosition(lingDangPosition_);
        lingDangFigure_->removeFromParentAndCleanup(false);
        lingDangFigure_ = nullptr;
    }
    lingDang_->removeFromParent();
    lingDang_ = nullptr;
}

ax::Vec2 GameManagerLeader::getMoveBtnPos() const {
    return moveButtonsPad_ ? moveButtonsPad_->getPosition() + ax::Vec2(30, 0) : ax::Vec2();
}

void GameManagerLeader::showFlyToPosition() {
    if (flyToMarker_) {
        return;
    }
    ax::ArmatureDisplay* marker =
        PlayerDisplays::buildArmature(global_.getSkeletons(), "tongyong2", "jinengtexiao");
    ax::Node* node = marker;
    if (marker) {
        marker->getAnimation()->play("TXfanguang2", 0);
    } else {
        node = ax::Sprite::create();
    }
    node->setName("chuansong2");
    node->setPosition(kFlyTarget);
    node->setScale(0.4f);
    mapLayer_->addChild(node, kFlyMarkerZ);
    flyToMarker_ = node;
}

void GameManagerLeader::removeFlyToPosition() {
    if (!flyToMarker_) {
        return;
    }
    if (auto* display = dynamic_cast<ax::ArmatureDisplay*>(flyToMarker_)) {
        display->dispose();
    } else {
        flyToMarker_->removeFromParent();
    }
    flyToMarker_ = nullptr;
}
