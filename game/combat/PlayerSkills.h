#pragma once

#include "base/Vector.h"
#include "game/combat/GameSkillBase.h"
#include "game/combat/SkillType.h"

// The battle skills one combatant owns, and those it has switched on for the current shot.
class PlayerSkills {
public:
    void add(SkillType type);
    void clear() { owned_.clear(); }
    const ax::Vector<GameSkillBase*>& getAllHaveSkills() const { return owned_; }
    const ax::Vector<GameSkillBase*>& getActiveSkills() const { return active_; }
    bool isActive(SkillType type) const;
    // Owned and affordable with `bodyPower`.
    bool isUsable(SkillType type, int bodyPower) const;
    // The owned skill of this type if it is affordable and not on yet, else null.
    GameSkillBase* toSwitchOn(SkillType type, int bodyPower) const;
    void switchOn(GameSkillBase* skill) { active_.pushBack(skill); }
    void clearActive() { active_.clear(); }

private:
    ax::Vector<GameSkillBase*> owned_;
    ax::Vector<GameSkillBase*> active_;
};
