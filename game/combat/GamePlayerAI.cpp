// The decisions of a computer-controlled combatant: scripted actions, attack / walk / flight at
// the start of its turn, the target, skill and big-move choice, and the requests it hands to the
// turn manager's shot solver.
#include <cmath>
#include <memory>
#include <utility>

#include "base/Angles.h"
#include "base/Random.h"
#include "game/combat/BombForceToPosition.h"
#include "game/combat/CombatBattle.h"
#include "game/combat/GameBullet.h"
#include "game/combat/GamePlayer.h"
#include "game/combat/GameSkillBase.h"
#include "game/data/GameWeapon.h"
#include "game/data/GlobalParameter.h"
#include "scene/Director.h"

namespace {

constexpr int kMinAutoAngle = 10;
constexpr int kMaxAutoAngle = 85;

bool isLuanDou() {
    return GlobalParameter::getInstance()->getSelectedGameMode() == GameMode::luanDou;
}

bool isDead(GamePlayer* player) {
    return player->getPlayerStatus() == PlayerStatus::Dead;
}

}  // namespace

void GamePlayer::addAutoActions(const PlayerAction& action) {
    autoActions_.push_back(action);
}

void GamePlayer::startAutoAni(int huiHe) {
    if (!autoActions_.empty() && autoActions_.front().huiHe == huiHe) {
        PlayerAction action = autoActions_.front();
        autoActions_.pop_front();
        if (action.action == "move") {
            autoMove(getPositionX() < action.tarX ? GameDirection::Right : GameDirection::Left);
        } else if (action.action == "fly") {
            startAutoFly(ax::Vec2(action.tarX, action.tarY));
        }
        return;
    }
    int c = ax::Random::randomInt(0, 10);
    bool luanDou = isLuanDou();
    bool forced = bulletsCollideGroundTimes_ > 4 && luanDou;
    if (!forced) {
        int threshold = enableAutoMove_ ? (luanDou ? 8 : 9) : 100;
        if (c < threshold) {
            startAttackAni();
            return;
        }
    }
    int f = ax::Random::randomInt(0, 10);
    if (!hasFlownAway_ && (forced || f > 9)) {
        hasFlownAway_ = true;
        float x = getPositionX();
        float y = getPositionY();
        ax::Vec2 target;
        target.x = static_cast<float>(x < 960 ? ax::Random::randomInt(1020, 1620)
                                              : ax::Random::randomInt(300, 900));
        bool special = GlobalParameter::getInstance()->getSelectedMapType() == 2;
        target.y = static_cast<float>(special ? ax::Random::randomInt(500, 700)
                                              : ax::Random::randomInt(400, 700));
        if (forced) {
            float sign = 1;
            if (x >= 200) {
                sign = (x > 880 || ax::Random::randomInt(0, 1) == 1) ? -1.0f : 1.0f;
            }
            float theta = static_cast<float>(ax::Random::randomInt(60, 75)) * ax::kDegToRad;
            target = ax::Vec2(std::trunc(x + std::cos(theta) * 500 * sign),
                              std::trunc(y + std::sin(theta) * 500));
        }
        autoFlyTo(target);
        return;
    }
    int g = ax::Random::randomInt(0, 1);
    ax::Vec2 world = getPlayerAtWorldPositon();
    ax::Rect visible = ax::Director::getInstance()->getVisibleRect();
    GameDirection direction;
    if (world.x < 200) {
        direction = GameDirection::Right;
    } else if (world.x > visible.getMaxX() - 200) {
        direction = GameDirection::Left;
    } else {
        direction = g == 1 ? GameDirection::Right : GameDirection::Left;
    }
    autoMove(direction);
}

void GamePlayer::chooseAttackTarget() {
    if (liveTargets_.empty()) {
        return;
    }
    if (liveTargets_.size() == 1) {
        targetIndex_ = 0;
    } else {
        int r = ax::Random::randomInt(0, 100);
        if (r <= 35) {
            for (size_t i = 0; i < liveTargets_.size(); ++i) {
                if (liveTargets_.at(i)->getGameObjType() == GameObjectType::PlayerSide) {
                    targetIndex_ = static_cast<int>(i);
                    break;
                }
            }
        } else {
            int last = static_cast<int>(liveTargets_.size()) - 1;
            for (int round = 0; round < 3; ++round) {
                for (int attempt = 0; attempt < 10; ++attempt) {
                    targetIndex_ = ax::Random::randomInt(0, last);
                    GamePlayer* pick = liveTargets_.at(static_cast<size_t>(targetIndex_));
                    if (!isDead(pick) && std::fabs(pick->getPositionX() - getPositionX()) >= 100) {
                        break;
                    }
                }
                if (liveTargets_.at(static_cast<size_t>(targetIndex_)) != lastTarget_) {
                    break;
                }
            }
        }
        // A kept index from an earlier, longer list: any live target will do.
        if (targetIndex_ < 0 || targetIndex_ >= static_cast<int>(liveTargets_.size())) {
            targetIndex_ = 0;
        }
    }
    GamePlayer* target = liveTargets_.at(static_cast<size_t>(targetIndex_));
    lastTarget_ = target;
    turnToDirection(target->getPositionX() > getPositionX() ? GameDirection::Right
                                                            : GameDirection::Left);
}

void GamePlayer::checkAI() {
    if (bodyPower_ == 0) {
        return;
    }
    std::vector<GameSkillBase*> usable;
    for (GameSkillBase* skill : haveSkills_) {
        if (skill->getNeedBodyPower() > bodyPower_) {
            continue;
        }
        if (skill->getSkillType() == HuiXue && bloodNum_ * 2 > totalBloodNum_) {
            continue;
        }
        if (skill->getSkillType() == WuDi && wuDiHuiHe_ >= 1) {
            continue;
        }
        usable.push_back(skill);
    }
    if (usable.empty()) {
        return;
    }
    if (ax::Random::randomInt(0, 10) < 3) {
        int pick = ax::Random::randomInt(0, static_cast<int>(usable.size()) - 1);
        activeSkill(usable[static_cast<size_t>(pick)]->getSkillType());
    }
    if (!enableDaZhao_ && nuQi_ > 99 && ax::Random::randomInt(0, 10) > 6) {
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
    checkAI();
    int type = weapon_ ? weapon_->getFireBulletType() : 0;
    ax::Vector<GameBullet*> bullets;
    bullets.pushBack(getFireBullet(type));
    bool split = getIsActiveSkill(SanShe);
    if (split) {
        bullets.pushBack(getFireBullet(type));
        bullets.pushBack(getFireBullet(type));
    }
    size_t index = static_cast<size_t>(targetIndex_) < liveTargets_.size()
                       ? static_cast<size_t>(targetIndex_)
                       : 0;
    ax::Vec2 aim = liveTargets_.at(index)->getPosition();
    int e = ax::Random::randomInt(0, isLuanDou() ? 60 : 10);
    if (e > 50) {
        aim.x += ax::Random::randomInt(0, 1) == 1 ? 50 : -50;
    }
    ax::Vec2 firePoint = getFirePoint();
    std::map<int, ax::Vec2> points = getAutoFirePoints(kMinAutoAngle, kMaxAutoAngle);
    auto request = std::make_unique<BombForceToPosition>(
        bullets, firePoint, std::vector<ax::Vec2>{aim}, static_cast<float>(kMinAutoAngle),
        static_cast<float>(kMaxAutoAngle), points, split);
    battle->requestSolvedShot(std::move(request));
}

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

std::map<int, ax::Vec2> GamePlayer::getAutoFirePoints(int from, int to) {
    std::map<int, ax::Vec2> points;
    bool wasEnabled = isEnableAim_;
    isEnableAim_ = true;
    for (int angle = from; angle <= to; ++angle) {
        aimToAngle(static_cast<float>(angle));
        points[angle] = getFirePoint();
    }
    isEnableAim_ = wasEnabled;
    return points;
}
