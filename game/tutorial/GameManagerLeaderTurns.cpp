// The tutorial's frame loop and turns: the walk check, the slower camera that reports when it
// settles, turns that start only while the script lets the player act, and the end of each shot.
#include <cmath>

#include "game/combat/GameBullet.h"
#include "game/combat/GamePlayer.h"
#include "game/combat/MapPixels.h"
#include "game/tutorial/GameManagerLeader.h"
#include "game/tutorial/LeaderScene.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "scene/Label.h"
#include "scene/Sprite.h"

namespace {

const ax::Color3B kActiveHead(255, 255, 255);
const ax::Color3B kWaitingHead(155, 155, 155);
constexpr float kTurnSeconds = 15;
constexpr float kBellReach = 40;
constexpr int kKillingBlood = -1000;

bool isMoving(GamePlayer* player) {
    auto* body = player->getPhysicsBody();
    return body && body->getVelocity().length() >= MapPixels::fromScreen(1);
}

}  // namespace

bool GameManagerLeader::scriptOver() const {
    LeaderScene* s = script();
    return !s || s->getLeadOver();
}

int GameManagerLeader::scriptStep() const {
    LeaderScene* s = script();
    return s ? s->getLeadStep() : 0;
}

bool GameManagerLeader::scriptWaitsForCamera() const {
    LeaderScene* s = script();
    return s && s->getLeadWaitType() == WaitCameraSettled;
}

bool GameManagerLeader::isShotStep(int step) {
    return step == 4 || step == 8 || step == 11 || step == 15;
}

void GameManagerLeader::update(float dt) {
    if (scriptOver() || !physicsWorld_) {
        return;
    }
    checkWalkToBell();
    stepFrame(dt);
}

void GameManagerLeader::checkWalkToBell() {
    if (scriptStep() != 3 || !mainPlayer_ || !lingDang_) {
        return;
    }
    if (std::fabs(mainPlayer_->getPositionX() - lingDang_->getPositionX()) < kBellReach) {
        mainPlayer_->idle(0);
        script()->nextStep();
    }
}

void GameManagerLeader::onCameraSettled() {
    if (scriptWaitsForCamera()) {
        script()->nextStep();
    }
}

void GameManagerLeader::checkNextAttack(float /*dt*/) {
    if (scriptOver()) {
        return;
    }
    if (!enablePlayerControl_) {
        clearAttackHint();
        return;
    }
    if (camera_.getFollowDelay() > 0) {
        return;
    }
    if (state_.attackIndex >= static_cast<int>(players_.size())) {
        state_.attackIndex = 0;
    }
    if (mainPlayer_ && isMoving(mainPlayer_)) {
        if (isWaitTouchAttack_) {
            clearAttackHint();
        }
        return;
    }
    if (isWaitTouchAttack_ && !scriptWaitsForCamera() && attackRangeCircle_ &&
        !attackRangeCircle_->isVisible()) {
        showAttackHint();
    }
    if (!isAttacking_ && !isWaitTouchAttack_) {
        startLeaderTurn();
    } else if (isWaitTouchAttack_ && attackCountdown_ <= 0) {
        mainPlayerAttackOver(false);
    }
}

void GameManagerLeader::startLeaderTurn() {
    if (players_.empty()) {
        return;
    }
    // The script expects the player's own shot to end each shot step: while it waits for one,
    // the turn is the player's, so no monster's projectile (dead monsters keep their place in
    // the order) can end the step instead.
    if (isShotStep(scriptStep()) && mainPlayer_) {
        long index = players_.getIndex(mainPlayer_);
        if (index >= 0) {
            state_.attackIndex = static_cast<int>(index);
        }
    }
    for (size_t i = 0; i < players_.size(); ++i) {
        if (auto* head = players_.at(i)->getHeadSpr()) {
            head->setColor(static_cast<int>(i) == state_.attackIndex ? kActiveHead : kWaitingHead);
        }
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
    // While the script waits for the camera after a shot, the next turn waits for the step the
    // camera leads to; a turn started now would run down its countdown with the controls off.
    if (scriptWaitsForCamera()) {
        return;
    }
    waitBeforeNextAttack_ = false;
    // A turn's upkeep disarms the big move; the script arms it before the turn of its shot.
    bool armed = player->getEnableDaZhao();
    player->huiHeJieShu();
    if (armed) {
        player->setEnableDaZhao(true);
    }
    currentAttacker_ = player;
    if (player->getIsAutoAttack()) {
        startLeaderComputerTurn(player);
    } else {
        startLeaderHumanTurn(player);
    }
    player->playNextAttackAni();
    ++state_.attackIndex;
    if (state_.attackIndex >= static_cast<int>(players_.size())) {
        state_.attackIndex = 0;
        ++state_.round;
    }
}

void GameManagerLeader::startLeaderHumanTurn(GamePlayer* player) {
    attackMode_ = AttackMode::TouchAttack;
    isWaitTouchAttack_ = true;
    attackCountdown_ = kTurnSeconds;
    if (countdownLabel_) {
        countdownLabel_->setString("15");
    }
    cameraTarget_ = player;
    camera_.zoomTo(BattleCamera::kHumanTurnScale);
}

void GameManagerLeader::startLeaderComputerTurn(GamePlayer* player) {
    attackMode_ = AttackMode::AutoAttack;
    // Straight to choosing a target and shooting: no walking or flying away in the tutorial.
    player->startAttackAni();
    isAttacking_ = true;
    cameraTarget_ = player;
    camera_.zoomTo(BattleCamera::kComputerScale);
    playerAttackOverReceived_ = false;
}

void GameManagerLeader::onPlayerAttackOver() {
    playerAttackOverReceived_ = true;
    LeaderScene* s = script();
    if (!s) {
        return;
    }
    int step = s->getLeadStep();
    if (step == 4 || step == 8 || step == 15) {
        s->nextStep();
        killLivingMonsters();
    } else if (step == 11) {
        s->nextStep();
    }
}

void GameManagerLeader::killLivingMonsters() {
    ax::Vector<GamePlayer*> players = players_;
    for (GamePlayer* player : players) {
        if (player->getGameObjType() == GameObjectType::EnemySide &&
            player->getPlayerStatus() != PlayerStatus::Dead) {
            player->setBloodNum(kKillingBlood);
        }
    }
}

void GameManagerLeader::buttonMenuCallback(ax::Ref* sender, ax::ui::Widget::TouchEventType type) {
    if (enablePlayerMove_) {
        walkByButton(sender, type);
    }
}
