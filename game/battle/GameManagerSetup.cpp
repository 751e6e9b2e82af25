// Placing platforms and combatants for a story level or a free-for-all battle, enemy waves and
// the head icons.
#include "base/Random.h"
#include "game/battle/GameManager.h"
#include "game/combat/GamePlayer.h"
#include "game/data/GameRole.h"
#include "game/data/GlobalParameter.h"
#include "game/data/LevelDatas.h"
#include "game/terrain/GameMap.h"
#include "scene/Director.h"
#include "scene/Sprite.h"

namespace {

const ax::Color3B kWaitingHead(155, 155, 155);
constexpr float kHeadSpacing = 130;

ax::Vec2 versusPosition() {
    ax::Rect visible = ax::Director::getInstance()->getVisibleRect();
    return {visible.getMidX(), visible.getMaxY() - 70};
}

// Removes and returns a point chosen uniformly among `points`.
ax::Vec2 takeRandomPoint(std::vector<ax::Vec2>& points) {
    // The list must not be empty, since the upper limit would then be -1. Callers check this
    // before each draw.
    int index = ax::Random::randomInt(0, static_cast<int>(points.size()) - 1);
    ax::Vec2 point = points[static_cast<size_t>(index)];
    points.erase(points.begin() + index);
    return point;
}

}  // namespace

bool GameManager::autoplayDefault_ = false;

// Platform i takes cache entry i + 1, so entry 0 is never placed and a cache of five serves at
// most four points; further points are ignored. The maps are the cache's own objects, not copies,
// so position, rotation and owner stay set on them. A point without an angle gets 0.
void GameManager::placePlatforms(const std::vector<ax::Vec2>& points,
                                 const std::vector<float>& angles, const ax::Vec2& anchor) {
    const auto& cache = global_.getMapsCache();
    for (size_t i = 0; i < points.size() && i + 1 < cache.size(); ++i) {
        GameMap* map = cache[i + 1];
        float angle = i < angles.size() ? angles[i] : 0;
        map->setAnchorPoint(anchor);
        map->setPosition(points[i]);
        map->setRotation(angle);
        map->setOwner(this);
        mapLayer_->addChild(map, GameBattleZ::kMaps);
        allMaps_.pushBack(map);
    }
}

// Enters a fighter in the map layer, the ground nodes and both player lists, which later steps
// such as sorting and head icons rely on.
void GameManager::addCombatant(GamePlayer* player, bool human) {
    mapLayer_->addChild(player, GameBattleZ::kPlayers);
    enabledGroundNodesArr_.pushBack(player);
    players_.pushBack(player);
    allPlayers_.pushBack(player);
    // The last skill number is included in the loop: a human gets 0 to 4, five skills, and the
    // others 0 to 2, three skills.
    int lastSkill = human ? 4 : 2;
    for (int skill = 0; skill <= lastSkill; ++skill) {
        player->addHaveSkills(static_cast<SkillType>(skill));
    }
}

// Sets mainPlayer_ as well as returning the player. If creation fails it returns null and leaves
// mainPlayer_ as it was, so callers must allow for null.
GamePlayer* GameManager::createMainPlayer(const ax::Vec2& position) {
    auto* global = &global_;
    GamePlayer* player =
        GamePlayer::create(getCombatBattle(), global->getSelectedPlayer(), GameDirection::Right,
                           false, GameObjectType::PlayerSide, global->getName());
    if (!player) {
        return nullptr;
    }
    mainPlayer_ = player;
    player->setPosition(position);
    addCombatant(player, true);
    return player;
}

// Gives the direction in which a fighter at x looks at the main player. With him at 500, one at
// 700 faces left and one at 300 faces right; equal positions, or no main player, give left. If
// turnMain is set, a fighter on his left also turns him left, and later ones on his right do not
// turn him back.
GameDirection GameManager::facingMainPlayer(float x, bool turnMain) {
    if (!mainPlayer_ || x >= mainPlayer_->getPositionX()) {
        return GameDirection::Left;
    }
    if (turnMain) {
        mainPlayer_->turnToDirection(GameDirection::Left);
    }
    return GameDirection::Right;
}

// Blood, attack, movement and actions always come from the record; defence, speed and weapon only
// with wholeRecord. An enemy that cannot be created is skipped without a trace in the lists.
void GameManager::addLevelEnemy(const EnemyData& e, GameDirection facing, bool wholeRecord) {
    GamePlayer* enemy = GamePlayer::create(getCombatBattle(), e.playerType, facing, true,
                                           GameObjectType::EnemySide, "");
    if (!enemy) {
        return;
    }
    enemy->setPosition(ax::Vec2(e.posX, e.posY) + mapOrigin_);
    enemy->resetPlayerInitBlood(e.blood);
    enemy->resetPlayerInitAttack(e.attack);
    if (wholeRecord) {
        enemy->resetPlayerInitDefense(e.defense);
        enemy->resetPlayerInitSpeed(e.speed);
        enemy->setWeapon(global_.getWeapon(static_cast<WeaponType>(e.weapon)));
        enemy->changeWeapon();
    }
    enemy->setEnableAutoMove(e.enableMove);
    for (const PlayerAction& action : e.actions) {
        enemy->addAutoActions(action);
    }
    // Without a main player the enemy joins with no attack target from here.
    if (mainPlayer_) {
        enemy->addAttackTarget(mainPlayer_);
    }
    addCombatant(enemy, false);
}

// Builds a story level. The main player must come before the enemies, because their facing and
// their attack target are both taken from mainPlayer_.
void GameManager::initPlayerGuanKa() {
    auto* global = &global_;
    LevelData level = LevelDatas::getInstance()->getLevelData(global->getSelectedLevel());
    state_.siDouRound = level.siDouHuiHe;
    std::vector<float> angles(level.pingTaiAngles.begin(), level.pingTaiAngles.end());
    placePlatforms(level.pingTaiPositions, angles, ax::Vec2(0.5f, 0.5f));
    // A level without a birth point puts the player at the map origin.
    ax::Vec2 born = level.playerBornPonits.empty() ? ax::Vec2() : level.playerBornPonits[0];
    createMainPlayer(born + mapOrigin_);
    // Later waves are only stored here; checkCreateEnemys brings them in when their round comes.
    waitCreateEnemyDatas_ = level.waitCreateEnemyDatas;
    for (const EnemyData& e : level.enemyDatas) {
        addLevelEnemy(e, facingMainPlayer(e.posX, true), true);
    }
    sortAttackSequence();
    createEnemyNums_ = countEnemies();
    layoutHeadIcons(false);
}

// Builds a free-for-all with the main player and up to four rivals at random birth points. Without
// birth points only the platforms are placed.
void GameManager::intiPlayerLuanDou() {
    auto* global = &global_;
    placePlatforms(luanDouPlatformPoints_, luanDouPlatformAngles_, ax::Vec2(0.5f, 0));
    // A copy, because takeRandomPoint erases what it draws. That keeps two fighters off the same
    // list entry and leaves luanDouBornPoints_ whole.
    std::vector<ax::Vec2> born = luanDouBornPoints_;
    if (born.empty()) {
        return;
    }
    GamePlayer* main = createMainPlayer(takeRandomPoint(born) + mapOrigin_);
    // Rivals are strengthened as often as the player's selected role, or not at all when no role
    // is selected.
    int strengthening =
        global->getSelectedRole() ? global->getSelectedRole()->getTotalQiangHuaTimes() : 0;
    const auto& names = global->getLuanDouNames();
    const auto& types = global->getLuanDouPlayerTypes();
    const auto& weapons = global->getLuanDouWeaponTypes();
    std::vector<GamePlayer*> rivals;
    // Points and types can end the loop early: four birth points leave three for rivals once the
    // main player has drawn his. A rival that fails to be created still uses up its point and its
    // turn.
    for (size_t i = 0; i < 4 && !born.empty() && i < types.size(); ++i) {
        ax::Vec2 point = takeRandomPoint(born) + mapOrigin_;
        GameDirection facing = facingMainPlayer(point.x, true);
        std::string name = i < names.size() ? names[i] : "";
        GamePlayer* rival = GamePlayer::create(getCombatBattle(), types[i], facing, true,
                                               GameObjectType::EnemySide, name);
        if (!rival) {
            continue;
        }
        rival->initQiangHuaTimes(strengthening);
        rival->setPosition(point);
        if (main) {
            rival->addAttackTarget(main);
        }
        // Past the end of the weapon list a rival keeps the weapon it was made with.
        if (i < weapons.size()) {
            rival->setWeapon(global->getWeapon(weapons[i]));
            rival->changeWeapon();
        }
        rival->scaleRivalFigures(luanDouRivalBlood_, luanDouRivalAttack_);
        addCombatant(rival, false);
        rivals.push_back(rival);
    }
    sortAttackSequence();
    // All fight all.
    for (GamePlayer* rival : rivals) {
        for (GamePlayer* other : rivals) {
            if (other != rival) {
                rival->addAttackTarget(other);
            }
        }
    }
    layoutHeadIcons(false);
}

// Only the front wave is compared, and only for an exact round match, so waves must be stored in
// round order: one whose round was missed would hold back those behind it. Each call brings in one
// wave at most.
void GameManager::checkCreateEnemys() {
    if (waitCreateEnemyDatas_.empty() || waitCreateEnemyDatas_.front().huiHe != state_.round) {
        return;
    }
    // Copied first, because erasing the front entry destroys it while its enemies are still
    // needed.
    WaitCreateEnemyData wave = waitCreateEnemyDatas_.front();
    waitCreateEnemyDatas_.erase(waitCreateEnemyDatas_.begin());
    // A wave's enemies keep the defence, speed and weapon they are made with, and the main
    // player does not turn to them.
    for (const EnemyData& e : wave.enemyDatas) {
        addLevelEnemy(e, facingMainPlayer(e.posX, false), false);
    }
    sortAttackSequence();
    // A fresh count over players_, so it covers the new wave together with the enemies already
    // there.
    createEnemyNums_ = countEnemies();
    layoutHeadIcons(true);
}

int GameManager::countEnemies() const {
    int count = 0;
    for (GamePlayer* player : players_) {
        if (player->getGameObjType() == GameObjectType::EnemySide) {
            ++count;
        }
    }
    return count;
}

// Lines up the heads on both sides of the VS icon, which is made once and reused. With
// enemiesOnly, as for a new wave, the player's side is left alone and heads already shown keep
// their colour.
void GameManager::layoutHeadIcons(bool enemiesOnly) {
    ax::Vec2 centre = versusPosition();
    if (!versusIcon_) {
        versusIcon_ = ax::Sprite::createWithSpriteFrameName("tubiao_VS.png");
        if (versusIcon_) {
            versusIcon_->setPosition(centre);
            addChild(versusIcon_, GameBattleZ::kHeadIcons);
        }
    }
    int own = 0;
    int enemies = 0;
    for (GamePlayer* player : players_) {
        ax::Sprite* head = player->getHeadSpr();
        if (!head) {
            continue;
        }
        bool enemy = player->getGameObjType() == GameObjectType::EnemySide;
        if (!enemy && enemiesOnly) {
            continue;
        }
        // Slots count only players that have a head, so a missing one leaves no gap. The first
        // head of the player's side sits 130 left of the centre and the second enemy 260 to the
        // right.
        int slot = enemy ? ++enemies : ++own;
        float dx = (enemy ? 1.0f : -1.0f) * static_cast<float>(slot) * kHeadSpacing;
        head->setPosition(centre + ax::Vec2(dx, 0));
        if (!head->getParent()) {
            addChild(head, GameBattleZ::kHeadIcons);
            head->setColor(kWaitingHead);
        } else if (!enemiesOnly) {
            head->setColor(kWaitingHead);
        }
    }
}
