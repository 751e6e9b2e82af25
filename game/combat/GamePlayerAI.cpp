// A computer-controlled combatant carries out what its automatic pilot decides: the scripted
// step or the choice of its turn, the target, skill and big move, and the requests it hands to
// the turn manager's shot solver.
#include <memory>
#include <utility>

#include "game/combat/BombForceToPosition.h"
#include "game/combat/CombatBattle.h"
#include "game/combat/GameBullet.h"
#include "game/combat/GamePlayer.h"
#include "game/combat/GameSkillBase.h"
#include "game/data/GameWeapon.h"
#include "game/data/GlobalParameter.h"
#include "scene/Director.h"

namespace {

// The same two limits bound the angles given to the shot solver and the table of muzzle positions
// passed with them, so every whole degree in the solver's range has an entry.
constexpr int kMinAutoAngle = PlayerAutoPilot::kMinAngle;
constexpr int kMaxAutoAngle = PlayerAutoPilot::kMaxAngle;

bool isLuanDou(const GlobalParameter& global) {
    return global.getSelectedGameMode() == GameMode::luanDou;
}

}  // namespace

void GamePlayer::addAutoActions(const PlayerAction& action) {
    autoPilot_.addScriptedStep(action);
}

// Begins a computer turn. A scripted step for this turn takes precedence; otherwise the pilot
// chooses from a snapshot of the current situation. Walking also leads to an attack, because
// endAutoMove calls startAttackAni.
void GamePlayer::startAutoAni(int huiHe) {
    if (std::optional<PlayerAction> step = autoPilot_.takeScriptedStep(huiHe)) {
        if (step->action == "move") {
            // tarX only sets the direction: the walk ends by its timer or for lack of footing, not
            // on reaching tarX. From x 200, a tarX of 350 walks right.
            autoMove(getPositionX() < step->tarX ? GameDirection::Right : GameDirection::Left);
        } else if (step->action == "fly") {
            // Unlike the pilot's own Fly choice below, this raises the weapon first;
            // updateAnimation calls autoFlyTo once the aiming pose is reached.
            startAutoFly(ax::Vec2(step->tarX, step->tarY));
        }
        return;
    }
    PlayerAutoPilot::TurnView view;
    view.position = getPosition();
    view.worldX = getPlayerAtWorldPositon().x;
    view.visibleMaxX = ax::Director::getInstance()->getVisibleRect().getMaxX();
    view.luanDou = isLuanDou(battle_->getGlobal());
    view.missedShots = bulletsCollideGroundTimes_;
    view.mayWalk = enableAutoMove_;
    view.mapType = static_cast<int>(battle_->getGlobal().getSelectedMapType());
    const PlayerAutoPilot::TurnChoice choice = autoPilot_.chooseTurn(view);
    switch (choice.kind) {
        case PlayerAutoPilot::TurnKind::Attack:
            startAttackAni();
            break;
        case PlayerAutoPilot::TurnKind::Fly:
            autoFlyTo(choice.flyTarget);
            break;
        case PlayerAutoPilot::TurnKind::Walk:
            autoMove(choice.walk);
            break;
    }
}

// Relies on startAttackAni having just rebuilt liveTargets_ without the dead.
void GamePlayer::chooseAttackTarget() {
    if (liveTargets_.empty()) {
        return;
    }
    std::vector<PlayerAutoPilot::TargetView> views;
    // Stays -1 when the previous target is no longer in the list. lastTarget_ is only compared
    // here, never dereferenced.
    int last = -1;
    for (GamePlayer* target : liveTargets_) {
        if (target == lastTarget_) {
            last = static_cast<int>(views.size());
        }
        // One view per live target in the same order, so the pilot's index can be used directly on
        // liveTargets_.
        views.push_back({target->getPositionX(), target->getPlayerStatus() == PlayerStatus::Dead,
                         target->getGameObjType() == GameObjectType::PlayerSide});
    }
    const int index = autoPilot_.chooseTarget(views, getPositionX(), last);
    GamePlayer* target = liveTargets_.at(static_cast<size_t>(index));
    lastTarget_ = target;
    turnToDirection(target->getPositionX() > getPositionX() ? GameDirection::Right
                                                            : GameDirection::Left);
}

void GamePlayer::checkAI() {
    std::vector<PlayerAutoPilot::SkillView> owned;
    for (GameSkillBase* skill : skills_.getAllHaveSkills()) {
        owned.push_back({skill->getSkillType(), skill->getNeedBodyPower()});
    }
    // Skill and big move are both decided from this one snapshot, before activating either can
    // change the figures.
    const PlayerAutoPilot::SkillChoice choice = PlayerAutoPilot::chooseSkills(
        owned, {bodyPower_, bloodNum_, totalBloodNum_, wuDiHuiHe_, nuQi_, enableDaZhao_});
    if (choice.skill) {
        activeSkill(*choice.skill);
    }
    if (choice.armBigMove) {
        setEnableDaZhao(true);
    }
}

void GamePlayer::atuoAttack() {
    if (!isAutoAttack_ || liveTargets_.empty()) {
        return;
    }
    CombatBattle* battle = battle_;
    if (!battle) {
        return;
    }
    // Must come before the projectiles are made: the split test below reads the skill activated
    // here.
    checkAI();
    int type = weapon_ ? weapon_->getFireBulletType() : 0;
    ax::Vector<GameBullet*> bullets;
    bullets.pushBack(getFireBullet(type));
    bool split = getIsActiveSkill(SanShe);
    if (split) {
        bullets.pushBack(getFireBullet(type));
        bullets.pushBack(getFireBullet(type));
    }
    // The list may not match the pilot's stored index, so an index out of range falls back to the
    // first target. A negative one becomes huge as size_t and does the same.
    size_t index = static_cast<size_t>(autoPilot_.getTargetIndex()) < liveTargets_.size()
                       ? static_cast<size_t>(autoPilot_.getTargetIndex())
                       : 0;
    ax::Vec2 aim = PlayerAutoPilot::aimPoint(liveTargets_.at(index)->getPosition(),
                                             isLuanDou(battle_->getGlobal()));
    ax::Vec2 firePoint = getFirePoint();
    std::map<int, ax::Vec2> points = getAutoFirePoints(kMinAutoAngle, kMaxAutoAngle);
    auto request = std::make_unique<BombForceToPosition>(
        bullets, firePoint, std::vector<ax::Vec2>{aim}, static_cast<float>(kMinAutoAngle),
        static_cast<float>(kMaxAutoAngle), points, split);
    battle->requestSolvedShot(std::move(request));
}

// Shoots a ZhuQingTing projectile at the destination itself, with no aimPoint adjustment and no
// split.
void GamePlayer::autoFlyTo(const ax::Vec2& target) {
    if (!isAutoAttack_) {
        return;
    }
    CombatBattle* battle = battle_;
    if (!battle) {
        return;
    }
    ax::Vector<GameBullet*> bullets;
    bullets.pushBack(getFireBullet(BulletType::ZhuQingTing));
    ax::Vec2 firePoint = getFirePoint();
    std::map<int, ax::Vec2> points = getAutoFirePoints(kMinAutoAngle, kMaxAutoAngle);
    auto request = std::make_unique<BombForceToPosition>(
        bullets, firePoint, std::vector<ax::Vec2>{target}, static_cast<float>(kMinAutoAngle),
        static_cast<float>(kMaxAutoAngle), points, false);
    battle->requestSolvedShot(std::move(request));
}

// Poses the weapon at each whole degree, both ends included, and records the muzzle there. The
// figure is left in the last pose; after an attack updateAnimation rewinds it.
std::map<int, ax::Vec2> GamePlayer::getAutoFirePoints(int from, int to) {
    std::map<int, ax::Vec2> points;
    bool wasEnabled = isEnableAim_;
    // aimToAngle does nothing while aiming is disabled, as it can be when the pilot flies without
    // raising the weapon; all angles would then share one muzzle point.
    isEnableAim_ = true;
    for (int angle = from; angle <= to; ++angle) {
        // The angle becomes a fraction of kMaxAimAngle: 17 of 85 shows the aiming animation at 0.2
        // of its length.
        aimToAngle(static_cast<float>(angle));
        points[angle] = getFirePoint();
    }
    isEnableAim_ = wasEnabled;
    return points;
}
