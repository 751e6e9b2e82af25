// Switching a combatant's battle skills on, and what they do to it.
#include "game/combat/CombatBattle.h"
#include "game/combat/GamePlayer.h"
#include "scene/Sprite.h"
#include "skeleton/ArmatureDisplay.h"

void GamePlayer::activeSkill(SkillType type) {
    // The whole switch-on hangs on this pick against the current bodyPower_: on null nothing is
    // charged, applied or shown.
    GameSkillBase* skill = skills_.toSwitchOn(type, bodyPower_);
    if (!skill) {
        return;
    }
    addBodyPower(-skill->getNeedBodyPower());
    skills_.switchOn(skill);
    skillEffect(skill);
    showUsedSkillSpr(skill->getSkillButtonSpr(false), skill->getSkillInfoString(), 1);
    // The battle gets its own framed picture, since the plain one has already gone to the badge
    // and a node can have only one parent.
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
            // Play count 0 loops and never disposes itself, so the name lookup keeps a second
            // switch-on from stacking another copy.
            if (!getChildByName(kWuDiEffectName)) {
                displays_.addEffect(kEffectsSkeleton, "wudi", kWuDiEffectName, ax::Vec2::ZERO, 2.6f,
                                    1, "TXwudi", 0);
            }
            break;
        default:
            break;
    }
}
