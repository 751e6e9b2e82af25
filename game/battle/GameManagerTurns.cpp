// The frame loop and the turn logic: whose turn, rounds, sudden death, end of battle, deaths,
// projectile bookkeeping and crater marks.
#include <algorithm>

#include "game/battle/BattleWorld.h"
#include "game/battle/GameManager.h"
#include "game/battle/GameScene.h"
#include "game/combat/GameBullet.h"
#include "game/combat/GamePlayer.h"
#include "game/data/GlobalParameter.h"
#include "game/terrain/GameMap.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "scene/EventDispatcher.h"
#include "scene/Label.h"
#include "scene/Sprite.h"

namespace {

// The tint multiplies the head picture, so white shows it unchanged and 155 of 255 dims it to
// about 61 percent.
const ax::Color3B kActiveHead(255, 255, 255);
const ax::Color3B kWaitingHead(155, 155, 155);
// Start value of attackCountdown_. The countdown label's first text, "15", is written out
// separately in startHumanTurn, so the two must change together.
constexpr float kTurnSeconds = 15;

bool isDead(GamePlayer* player) {
    return player->getPlayerStatus() == PlayerStatus::Dead;
}

// A combatant without a physics body counts as standing still. The limit is one screen pixel
// converted to map units, so slight jitter of a resting body does not hold up the turn order.
bool isMoving(GamePlayer* player) {
    auto* body = player->getPhysicsBody();
    return body && body->getVelocity().length() >= MapPixels::fromScreen(1);
}

// A null scene means the battle is neither over nor paused, so the turn logic also runs without a
// scene.
bool battleOver(const GameScene* scene) {
    return scene && scene->getIsGameOver();
}

bool battlePaused(const GameScene* scene) {
    return scene && (scene->getIsPause() || scene->getIsGameOver());
}

void setSkillMenu(GameScene* scene, bool enable) {
    if (scene) {
        scene->setSkillMenuEnable(enable);
    }
}

}  // namespace

// Static, so the result and round outlive the manager that wrote them in checkGameOver; -1 stands
// until a first battle has been decided.
int GameManager::lastBattleResult_ = -1;
int GameManager::lastBattleRound_ = 0;

void GameManager::update(float dt) {
    if (battlePaused(scene_) || !physicsWorld_ || overReported_) {
        return;
    }
    stepFrame(dt);
}

// One frame of a running battle: gravity once the combatants have settled, the camera, the
// aiming countdown, combatants and projectiles, and the maps.
void GameManager::stepFrame(float dt) {
    // Compared before this frame's dt is added. gravityEnabled_ makes the switch happen once, so a
    // later change to the world's gravity is not overwritten each frame.
    if (!gravityEnabled_ && battleTime_ > BattleWorld::standard().gravityDelay) {
        physicsWorld_->setGravity(BattleWorld::standard().gravity);
        gravityEnabled_ = true;
    }
    battleTime_ += dt;
    updateCamera(dt);
    if (isWaitTouchAttack_) {
        // Held at zero, which checkNextAttack takes as the end of the turn. The label cuts off the
        // fraction: 14.98 shows "14", and "0" stays up for the whole last second.
        attackCountdown_ = std::max(0.0f, attackCountdown_ - dt);
        if (countdownLabel_) {
            countdownLabel_->setString(std::to_string(static_cast<int>(attackCountdown_)));
        }
    }
    updatePlayersAndBullets(dt);
    // Two conditions end an attack: the attacker has reported its end and no projectile is left.
    // With the first alone, the next turn could begin while a shot is still flying.
    if (playerAttackOverReceived_ && bullets_.empty()) {
        isAttacking_ = false;
    }
    for (GameMap* map : allMaps_) {
        map->update(dt);
    }
}

void GameManager::updatePlayersAndBullets(float dt) {
    // Copies: a combatant's or projectile's step may change the lists (deaths, new shots).
    ax::Vector<GamePlayer*> players = allPlayers_;
    for (GamePlayer* player : players) {
        if (!isDead(player)) {
            player->updatePlayerLogic(dt);
        }
    }
    ax::Vector<GameBullet*> bullets = bullets_;
    for (GameBullet* bullet : bullets) {
        bullet->checkUpdate(dt);
    }
    // The list is copied and emptied before erasing, so a removeBullet call made during the loop
    // lands in the fresh list and is handled on the next frame instead of changing the list being
    // walked.
    ax::Vector<GameBullet*> finished = bulletsToErase_;
    bulletsToErase_.clear();
    for (GameBullet* bullet : finished) {
        eraseBullets(bullet);
    }
}

// Decides whether a turn may begin, go on or time out. The result is checked first, so no new turn
// starts in a decided battle. The follow delay and the big shot's animation then hold everything
// below them back.
void GameManager::checkNextAttack(float /*dt*/) {
    checkGameOver();
    if (battleOver(scene_) || overReported_) {
        return;
    }
    if (camera_.getFollowDelay() > 0 || isShowingDaZhao_) {
        return;
    }
    // Brings an index past the end of the list back to the first combatant, which keeps the
    // players_.at calls of the turn start within range.
    if (state_.attackIndex >= static_cast<int>(players_.size())) {
        state_.attackIndex = 0;
    }
    setMoveBtnsVisable(isWaitTouchAttack_ && !aim_.isAiming());
    // While the human's combatant moves, the hint is taken down and the timeout below is not
    // reached. A countdown that runs out during the move therefore takes effect once the combatant
    // stands still.
    if (mainPlayer_ && isMoving(mainPlayer_)) {
        if (isWaitTouchAttack_) {
            clearAttackHint();
        }
        return;
    }
    if (isWaitTouchAttack_ && attackRangeCircle_ && !attackRangeCircle_->isVisible()) {
        showAttackHint();
    }
    // A turn starts only when no attack is running and no human is being waited for. On timeout,
    // mainPlayerAttackOver(false) clears both flags, so the next check comes through here.
    if (!isAttacking_ && !isWaitTouchAttack_) {
        startNextTurn();
    } else if (isWaitTouchAttack_ && attackCountdown_ <= 0) {
        mainPlayerAttackOver(false);
    }
}

bool GameManager::skipDeadPlayers() {
    // At most one full pass: with everyone dead no turn starts.
    size_t tries = 0;
    // With three dead combatants and no new wave, the index advances three times and the fourth
    // test gives up. The size is read again on each pass because advanceAttackIndex may bring in
    // enemies.
    while (!players_.empty() && isDead(players_.at(static_cast<size_t>(state_.attackIndex)))) {
        if (++tries > players_.size()) {
            return false;
        }
        advanceAttackIndex();
    }
    return !players_.empty();
}

void GameManager::advanceAttackIndex() {
    if (advanceAttacker(state_, players_.size())) {
        // The wave whose round has come enters.
        checkCreateEnemys();
    }
}

// Runs at least twice for each turn. The first call that gets through sets the camera delay and
// leaves; a later one, after the delay, starts the turn. The heads are tinted again each time, so
// they follow an index that skipDeadPlayers has moved in between.
void GameManager::startNextTurn() {
    for (size_t i = 0; i < players_.size(); ++i) {
        if (auto* head = players_.at(i)->getHeadSpr()) {
            head->setColor(static_cast<int>(i) == state_.attackIndex ? kActiveHead : kWaitingHead);
        }
    }
    if (!skipDeadPlayers()) {
        return;
    }
    GamePlayer* player = players_.at(static_cast<size_t>(state_.attackIndex));
    if (isMoving(player)) {
        return;
    }
    if (!waitBeforeNextAttack_) {
        waitBeforeNextAttack_ = true;
        camera_.setFollowDelay(BattleCamera::kFollowDelay);
        camera_.setFollowing(true);
        return;
    }
    waitBeforeNextAttack_ = false;
    // Must come before getIsAutoAttack is read below, or a human whose last turn was autoplayed
    // would still count as computer-controlled.
    endAutoplayedHumanTurn();
    player->huiHeJieShu();
    if (state_.round > 1 && state_.roundChanged) {
        // The flag is used up here, so the event that updates the round counter goes out once per
        // round change. Round 1 sends none, as the counter is created showing "1".
        state_.roundChanged = false;
        getEventDispatcher()->dispatchCustomEvent(GameBattleEvents::kNextHuiHe);
    }
    currentAttacker_ = player;
    if (!player->getIsAutoAttack()) {
        startHumanTurn(player);
    } else {
        startComputerTurn(player);
    }
    // The index moves on as soon as the turn has started, so during the attack currentAttacker_,
    // not state_.attackIndex, tells who is acting.
    advanceAttackIndex();
}

void GameManager::startHumanTurn(GamePlayer* player) {
    attackMode_ = AttackMode::TouchAttack;
    isWaitTouchAttack_ = true;
    setSkillMenu(scene_, true);
    attackCountdown_ = kTurnSeconds;
    if (countdownLabel_) {
        countdownLabel_->setString("15");
        countdownLabel_->setVisible(true);
    }
    cameraTarget_ = player;
    camera_.zoomTo(BattleCamera::kHumanTurnScale);
    if (mainPlayer_) {
        mainPlayer_->playNextAttackAni();
    }
    // Comes last because the automatic turn takes back what was just set: the wait for a touch,
    // the skill menu and the countdown label.
    if (autoplay_) {
        playHumanTurnAutomatically(player);
    }
}

void GameManager::startComputerTurn(GamePlayer* player) {
    attackMode_ = AttackMode::AutoAttack;
    player->startAutoAni(state_.round);
    // isAttacking_ keeps checkNextAttack from starting another turn. Clearing
    // playerAttackOverReceived_ below matters too: if it were still set from the last attack,
    // stepFrame would end this one while no projectile is out.
    isAttacking_ = true;
    cameraTarget_ = player;
    camera_.zoomTo(BattleCamera::kComputerScale);
    playerAttackOverReceived_ = false;
    player->playNextAttackAni();
    if (countdownLabel_) {
        countdownLabel_->setVisible(false);
    }
}

void GameManager::playHumanTurnAutomatically(GamePlayer* player) {
    // Demos and soak runs: the computer behaviour plays the human's turn as well. For the turn
    // the combatant is computer-controlled and aims at every living enemy.
    isWaitTouchAttack_ = false;
    setSkillMenu(scene_, false);
    for (GamePlayer* other : players_) {
        if (other != player && other->getGameObjType() == GameObjectType::EnemySide &&
            !isDead(other) && !player->getAttackTargets().contains(other)) {
            player->addAttackTarget(other);
        }
    }
    // Remembered in autoplayedHuman_ so that endAutoplayedHumanTurn can hand control back when the
    // next turn starts.
    player->setIsAutoAttack(true);
    autoplayedHuman_ = player;
    startComputerTurn(player);
}

void GameManager::endAutoplayedHumanTurn() {
    if (autoplayedHuman_) {
        autoplayedHuman_->setIsAutoAttack(false);
        autoplayedHuman_ = nullptr;
    }
}

void GameManager::huiHeEnd() {
    closeRound(state_);
    checkCreateEnemys();
}

// The comparison must stay strict, since std::stable_sort needs a strict weak ordering. Equal
// speeds keep their list order: 5, 8, 5 becomes 8, then the first 5, then the second.
bool GameManager::sortPlayerAttack(GamePlayer* a, GamePlayer* b) {
    return a->getTotalAttackSpeed() > b->getTotalAttackSpeed();
}

void GameManager::sortAttackSequence() {
    std::vector<GamePlayer*> order = players_.data();
    std::stable_sort(order.begin(), order.end(), sortPlayerAttack);
    ax::Vector<GamePlayer*> sorted;
    for (GamePlayer* player : order) {
        sorted.pushBack(player);
    }
    players_ = sorted;
}

// True only in the human's own turn before the shot; the big move button relies on it.
bool GameManager::isEnablePlayerAttack() const {
    return attackMode_ == AttackMode::TouchAttack && isWaitTouchAttack_ && !isAttacking_;
}

void GameManager::checkGameOver() {
    if (battleOver(scene_) || overReported_) {
        return;
    }
    // The judgement needs only each combatant's side and whether it lives, in turn order. The dead
    // are included.
    std::vector<BattleFighter> order;
    order.reserve(players_.size());
    for (GamePlayer* player : players_) {
        order.push_back({player->getGameObjType(), !isDead(player)});
    }
    bool story = global_.getSelectedGameMode() != GameMode::luanDou;
    BattleResult outcome = battleResult(order, story);
    if (outcome == BattleResult::Undecided) {
        return;
    }
    int result = static_cast<int>(outcome);
    // Set before the scene is told, so the battle is reported once; from then on update and
    // checkNextAttack do nothing. The static results are also written first and can already be
    // read inside gameOver.
    overReported_ = true;
    state_.outcome = outcome;
    lastBattleResult_ = result;
    lastBattleRound_ = state_.round;
    if (scene_) {
        scene_->gameOver(result == 1);
    }
}

// Ends the wait for the human. With fired true the attack counts as running; with false the turn
// is forfeited, the combatant goes idle and the next check may start another turn.
void GameManager::mainPlayerAttackOver(bool fired) {
    isAttacking_ = fired;
    isWaitTouchAttack_ = false;
    clearAttackHint();
    setSkillMenu(scene_, false);
    if (countdownLabel_) {
        countdownLabel_->setVisible(false);
    }
    if (attackHintBox_) {
        attackHintBox_->setVisible(false);
    }
    if (!fired && mainPlayer_) {
        mainPlayer_->idle(0);
    }
}

void GameManager::playerDead(GamePlayer* player) {
    removeEnabledGroundNode(player);
    if (global_.getSelectedGameMode() == GameMode::luanDou && player != mainPlayer_) {
        auto* global = &global_;
        global->setKillNumLuanDou(global->getKillNumLuanDou() + 1);
    }
    // An attacker that dies in its own turn can no longer report the end of its attack, so the
    // flags are cleared here; otherwise the turn order would stand still.
    if (player == currentAttacker_) {
        isShowingDaZhao_ = false;
        isAttacking_ = false;
    }
}

void GameManager::addDanKeng(const ax::Vec2& position, float radius) {
    if (!mapLayer_ || !craterMarks_) {
        return;
    }
    // The position arrives in world coordinates and is converted to the map layer's space.
    // beAttacked below works the other way round, from map layer to world.
    craterMarks_->add(allMaps_, mapLayer_->convertToNodeSpace(position), radius);
}

void GameManager::beAttacked(const ax::Vec2& position, float radius) {
    ax::Vec2 world = mapLayer_->convertToWorldSpace(position);
    // A copy, so the loop stays valid if a hit changes the list of maps.
    ax::Vector<GameMap*> maps = allMaps_;
    for (GameMap* map : maps) {
        map->attacked(world, radius);
    }
}

// Only marks the projectile; updatePlayersAndBullets erases it after all projectiles have been
// stepped. A second request for the same one is ignored.
void GameManager::removeBullet(GameBullet* bullet) {
    if (!bulletsToErase_.contains(bullet)) {
        bulletsToErase_.pushBack(bullet);
    }
}

void GameManager::eraseBullets(GameBullet* bullet) {
    if (cameraTarget_ == bullet) {
        cameraTarget_ = nullptr;
        // Solved shots are not dispatched while the camera is following, so letting go here also
        // frees checkCaculateBombForceResult to go on.
        camera_.setFollowing(false);
    }
    // The list and the parent node may hold the last references. The extra one keeps the
    // projectile alive until both have let go of it.
    bullet->retain();
    bullets_.eraseObject(bullet);
    bullet->removeFromParent();
    bullet->release();
}

void GameManager::removeEnabledGroundNode(GameObjectBase* object) {
    enabledGroundNodesArr_.eraseObject(object);
}

// Gives the first map's position in the map layer's space, going through world coordinates if the
// map hangs under another node. Without maps or a layer the stored origin is returned.
ax::Vec2 GameManager::getMapBottom() const {
    if (allMaps_.empty() || !mapLayer_) {
        return mapOrigin_;
    }
    GameMap* map = allMaps_.front();
    if (map->getParent() == mapLayer_) {
        return map->getPosition();
    }
    return mapLayer_->convertToNodeSpace(map->getParent()->convertToWorldSpace(map->getPosition()));
}

void GameManager::movePlayerTo(GamePlayer* player, const ax::Vec2& mapLayerPosition) {
    // delayShowToPos gets a position in the space of the combatant's parent, so the target is
    // converted unless that parent is the map layer. A combatant without a parent is treated as
    // lying on the layer.
    ax::Node* parent = player->getParent() ? player->getParent() : mapLayer_;
    if (parent == mapLayer_) {
        player->delayShowToPos(mapLayerPosition);
        return;
    }
    player->delayShowToPos(
        parent->convertToNodeSpace(mapLayer_->convertToWorldSpace(mapLayerPosition)));
}
