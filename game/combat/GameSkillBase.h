#pragma once

#include <string>

#include "base/Ref.h"
#include "game/combat/SkillType.h"

namespace ax {
class Sprite;
}

// One battle skill a combatant owns: its type, what it costs in body power and whether it may be
// used at all. The effects themselves belong to the combatant (GamePlayer::skillEffect) and to
// the firing code.
class GameSkillBase : public ax::Ref {
public:
    static GameSkillBase* create(SkillType type);

    SkillType getSkillType() const { return skillType_; }
    void setSkillType(SkillType v) { skillType_ = v; }
    int getNeedBodyPower() const { return needBodyPower_; }
    void setNeedBodyPower(int v) { needBodyPower_ = v; }
    bool getIsSkillEnable() const { return isSkillEnable_; }
    void setIsSkillEnable(bool v) { isSkillEnable_ = v; }
    virtual bool init(SkillType type);
    // The record itself has no effect; see GamePlayer::skillEffect.
    virtual void skillEffect() {}

    // Cost of a skill type; unknown types are free.
    static int costOf(SkillType type);

    void initSkillData();
    bool getCanUseSkill(int bodyPower) const;
    // The skill's button picture (null for an unknown type); framed, it sits centred on the
    // skill frame "kuangti_jinengkuang.png", which is what is returned.
    ax::Sprite* getSkillButtonSpr(bool framed) const;
    // File name of the caption picture; empty for an unknown type.
    std::string getSkillInfoString() const;
    // Sprite frame name of the button; empty for an unknown type.
    std::string getSkillButtonFrameName() const;

private:
    SkillType skillType_ = SanShe;
    int needBodyPower_ = 0;
    bool isSkillEnable_ = true;
};
