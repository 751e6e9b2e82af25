#include <gtest/gtest.h>

#include <vector>

#include "game/battle/BattleState.h"

namespace {

constexpr GameObjectType P = GameObjectType::PlayerSide;
constexpr GameObjectType E = GameObjectType::EnemySide;

}  // namespace

// Who has won, for both modes, from how the turn order stands.
TEST(BattleStateTest, OutcomeFollowsWhoIsLeftStanding) {
    struct Case {
        const char* name;
        std::vector<BattleFighter> order;
        BattleResult story;
        BattleResult freeForAll;
    };
    const Case cases[] = {
        {"both sides standing",
         {{P, true}, {E, true}, {E, false}},
         BattleResult::Undecided,
         BattleResult::Undecided},
        {"every enemy down",
         {{P, true}, {E, false}, {E, false}},
         BattleResult::Won,
         BattleResult::Won},
        {"the player down", {{P, false}, {E, true}}, BattleResult::Lost, BattleResult::Lost},
        {"one blast took everyone",
         {{P, false}, {E, false}},
         BattleResult::Lost,
         BattleResult::Lost},
        {"nobody in the order", {}, BattleResult::Undecided, BattleResult::Lost},
        {"projectiles and ground never count",
         {{P, true}, {GameObjectType::Ground, true}},
         BattleResult::Won,
         BattleResult::Won},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(battleResult(c.order, true), c.story) << c.name;
        EXPECT_EQ(battleResult(c.order, false), c.freeForAll) << c.name;
    }
}

// The turn passes along the order; each wrap closes a round, which turns sudden death on from
// its round and keeps it on.
TEST(BattleStateTest, WrappingTheOrderClosesRoundsAndBringsSuddenDeath) {
    BattleState state;
    state.siDouRound = 3;
    EXPECT_FALSE(advanceAttacker(state, 3));
    EXPECT_FALSE(advanceAttacker(state, 3));
    EXPECT_EQ(state.attackIndex, 2);
    EXPECT_FALSE(state.roundChanged);

    EXPECT_TRUE(advanceAttacker(state, 3));
    EXPECT_EQ(state.attackIndex, 0);
    EXPECT_EQ(state.round, 2);
    EXPECT_TRUE(state.roundChanged);
    EXPECT_FALSE(state.siDou);

    closeRound(state);
    EXPECT_EQ(state.round, 3);
    EXPECT_TRUE(state.siDou) << "sudden death begins with its round";
    state.siDouRound = 100;
    closeRound(state);
    EXPECT_TRUE(state.siDou) << "once on it stays on";

    // An order that shrank below the index wraps at once.
    state.attackIndex = 5;
    EXPECT_TRUE(advanceAttacker(state, 2));
    EXPECT_EQ(state.attackIndex, 0);
}
