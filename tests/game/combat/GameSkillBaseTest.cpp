/*
 * Checks skills at two levels. The record test reads cost, caption and the condition for use
 * straight from GameSkillBase. The SkillTest cases then switch skills on through a fighter who
 * owns all five, and follow what that does to body power, hit points and the set of active skills.
 * An active skill can't be paid for twice, and it stays on until the fighter's skills are cleared,
 * as after a shot.
 */
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "game/combat/GameSkillBase.h"

namespace {

TEST(GameSkillBaseRecord, CostsArtAndUse) {
    struct Row {
        SkillType type;
        int cost;
        const char* caption;
    };
    for (Row r : {Row{SanShe, 30, "gameUI/ziti_fenliegongji.png"},
                  Row{ZengShe, 30, "gameUI/ziti_duochonggongji.png"},
                  Row{HuiXue, 70, "gameUI/ziti_jiaxue.png"}, Row{WuDi, 70, "gameUI/ziti_wudi.png"},
                  Row{ZhuQingTing, 0, "gameUI/ziti_zhuqingting.png"}}) {
        GameSkillBase* s = GameSkillBase::create(r.type);
        EXPECT_EQ(s->getNeedBodyPower(), r.cost);
        EXPECT_EQ(s->getSkillInfoString(), r.caption);
        // Exactly the cost is enough and one less is not. A free skill has no lower value to try,
        // so that check is skipped for it.
        EXPECT_TRUE(s->getCanUseSkill(r.cost));
        if (r.cost > 0) {
            EXPECT_FALSE(s->getCanUseSkill(r.cost - 1));
        }
        // A disabled skill is refused even with full body power.
        s->setIsSkillEnable(false);
        EXPECT_FALSE(s->getCanUseSkill(100));
    }
    // An unrecognised type still yields a record, with cost 0 but no button sprite, so callers
    // have to expect null from getSkillButtonSpr.
    GameSkillBase* unknown = GameSkillBase::create(static_cast<SkillType>(7));
    EXPECT_EQ(unknown->getNeedBodyPower(), 0);
    EXPECT_EQ(unknown->getSkillInfoString(), "");
    EXPECT_EQ(unknown->getSkillButtonSpr(true), nullptr);
}

class SkillTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        addMap([](int) { return 400.0f; });
        p = addPlayer(Role0, false, {400, groundY(400) + 15});
        for (SkillType t : {SanShe, ZengShe, HuiXue, WuDi, ZhuQingTing}) {
            p->addHaveSkills(t);
        }
    }
    GamePlayer* p = nullptr;
};

TEST_F(SkillTest, SwitchingOnCostsOnceAndLeavesOneMore) {
    p->setBodyPower(29);
    p->activeSkill(SanShe);
    EXPECT_FALSE(p->getIsActiveSkill(SanShe));
    EXPECT_FALSE(p->getIsEnableSkill(SanShe));
    p->setBodyPower(30);
    EXPECT_TRUE(p->getIsEnableSkill(SanShe));
    p->activeSkill(SanShe);
    EXPECT_TRUE(p->getIsActiveSkill(SanShe));
    // 30 - 30 + 1 = 1: the cost goes through the same rule that adds one to every change of body
    // power.
    EXPECT_EQ(p->getBodyPower(), 1);
    EXPECT_EQ(usedSkills_, 1);
    p->setBodyPower(100);
    p->activeSkill(SanShe);
    EXPECT_EQ(p->getBodyPower(), 100) << "the same skill twice in one turn costs once";
    EXPECT_EQ(p->getSkills().getActiveSkills().size(), 1u);
}

TEST_F(SkillTest, HealAtFullStillCosts) {
    p->setBodyPower(100);
    const int full = p->getBloodNum();
    p->activeSkill(HuiXue);
    EXPECT_EQ(p->getBloodNum(), full);
    // Healing a fighter who is already at full still costs 70: 100 - 70 + 1 = 31.
    EXPECT_EQ(p->getBodyPower(), 31);
    p->setBloodNum(10);
    // Without this the skill would still count as active and the second call would do nothing.
    // Body power is refilled as well, since 31 is below the cost.
    p->clearCurrentActiveSkills();
    p->setBodyPower(100);
    p->activeSkill(HuiXue);
    EXPECT_EQ(p->getBloodNum(), full);
}

TEST_F(SkillTest, InvincibilityLastsUntilTheNextOwnTurn) {
    p->activeSkill(WuDi);
    ASSERT_NE(p->getChildByName(GamePlayer::kWuDiEffectName), nullptr);
    const int blood = p->getBloodNum();
    // Other combatants' turns of the round: nothing gets through.
    p->beAttackedDamage(40, true);
    // A direct loss through addBlood is blocked too, not just damage from a hit.
    p->addBlood(-40);
    EXPECT_EQ(p->getBloodNum(), blood);
    // The fighter's own turn upkeep ends the protection and removes its effect node.
    p->huiHeJieShu();
    EXPECT_EQ(p->getWuDiHuiHe(), 0);
    EXPECT_EQ(p->getChildByName(GamePlayer::kWuDiEffectName), nullptr);
    p->beAttackedDamage(40, false);
    // beAttackedDamage takes a finished figure, so the full 40 comes off whatever the fighter's
    // defence.
    EXPECT_EQ(p->getBloodNum(), blood - 40);
}

TEST_F(SkillTest, WalkingKeepsSkillsAndAShotClearsThem) {
    p->activeSkill(ZengShe);
    p->move(GameDirection::Right);
    p->idle();
    EXPECT_TRUE(p->getIsActiveSkill(ZengShe));
    // Stands in for the end of a shot. Once the short wait is over the fighter is idle, his skills
    // are cleared and the count of used skills is back at 0.
    p->fireEndWaitAni(0);
    runSeconds(0.6f);
    EXPECT_EQ(p->getPlayerStatus(), PlayerStatus::Idle);
    EXPECT_FALSE(p->getIsActiveSkill(ZengShe));
    EXPECT_EQ(usedSkills_, 0);
}

}  // namespace
