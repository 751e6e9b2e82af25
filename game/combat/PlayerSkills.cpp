/*
 * Looks up a combatant's skills by type, where the first match decides even if a type was added
 * twice. Asking for a skill to switch on changes nothing; the caller passes the result to
 * switchOn.
 */
#include "game/combat/PlayerSkills.h"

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

void PlayerSkills::add(SkillType type) {
    if (GameSkillBase* skill = GameSkillBase::create(type)) {
        owned_.pushBack(skill);
    }
}

bool PlayerSkills::isActive(SkillType type) const {
    return firstOfType(active_, type) != nullptr;
}

bool PlayerSkills::isUsable(SkillType type, int bodyPower) const {
    GameSkillBase* skill = firstOfType(owned_, type);
    return skill && skill->getCanUseSkill(bodyPower);
}

GameSkillBase* PlayerSkills::toSwitchOn(SkillType type, int bodyPower) const {
    GameSkillBase* skill = firstOfType(owned_, type);
    // Compares the object, not its type, so the active list must hold the owned instances
    // themselves.
    if (!skill || active_.contains(skill) || !skill->getCanUseSkill(bodyPower)) {
        return nullptr;
    }
    return skill;
}
