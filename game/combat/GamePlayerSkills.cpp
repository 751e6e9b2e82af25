// The battle skills a combatant owns and switches on.
#include "game/combat/CombatBattle.h"
#include "game/combat/GamePlayer.h"
#include "scene/Sprite.h"
#include "skeleton/ArmatureDisplay.h"

namespace {

GameSkillBase* firstOfType(const ax::Vector<GameSkillBase*>& skills, SkillType type) {
    for (GameSkillBase* s : skills) {
        if (s->getSkillType() == type) {
            return s;
        }
    }
    return nullptr;
}

}  // namespace

void GamePlayer::addHaveSkills(SkillType type) {
    if (GameSkillBase* skill = GameSkillBase::create(type)) {
        haveSkills_.pushBack(skill);
    }
}

void GamePlayer::clearAllSkills() {
    haveSkills_.clear();
}

bool GamePlayer::getIsActiveSkill(SkillType type) const {
    return firstOfType(activeSkills_, type) != nullptr;
}

bool GamePlayer::getIsEnableSkill(SkillType type) const {
    GameSkillBase* skill = firstOfType(haveSkills_, type);
    return skill && skill->getCanUseSkill(bodyPower_);
}

void GamePlayer::clearCurrentActiveSkills() {
    activeSkills_.clear();
}

void GamePlayer::activeSkill(SkillType type) {
    GameSkillBase* skill = firstOfType(haveSkills_, type);
    if (!skill || activeSkills_.contains(skill) || !skill->getCanUseSkill(bodyPower_)) {
        return;
    }
    addBodyPower(-skill->getNeedBodyPower());
    activeSkills_.pushBack(skill);
    skillEffect(skill);
    showUsedSkillSpr(skill->getSkillButtonSpr(false), skill->getSkillInfoString(), 1);
    if (CombatBattle* battle = battle_) {
        if (ax::Sprite* framed = skill->getSkillButtonSpr(true)) {
            battle->addUsedSkills(framed);
        }
    }
}

void GamePlayer::skillEffect(GameSkillBase* skill) {
    switch (skill->getSkillType()) {
        case HuiXue:
            addBlood(totalBloodNum_);
            displays_.addEffect(kEffectsSkeleton, "huixue", "", ax::Vec2::ZERO, 2, 1, "TXhuixue",
                                1);
            break;
        case WuDi:
            wuDiHuiHe_ = 1;
            if (!getChildByName(kWuDiEffectName)) {
                displays_.addEffect(kEffectsSkeleton, "wudi", kWuDiEffectName, ax::Vec2::ZERO, 2.6f,
                                    1, "TXwudi", 0);
            }
            break;
        default:
            break;
    }
}
