#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "base/Vec2.h"
#include "game/combat/GameDirection.h"
#include "game/combat/SkillType.h"
#include "game/data/LevelRecords.h"

// The decisions of a computer-controlled combatant, over plain values: what to do with its
// turn, which target to take, which skill to switch on and whether to arm the big move, and
// where to aim. It keeps what those decisions remember between turns (the level's scripted
// steps, the one free flight, the target index); the combatant reads its own state into the
// views below and carries the decision out. Every draw comes from the game's random source in
// the order the rules make it, so a seeded battle decides the same way every time.
class PlayerAutoPilot {
public:
    static constexpr int kMinAngle = 10;
    static constexpr int kMaxAngle = 85;

    // The combatant and its battle as its turn starts.
    struct TurnView {
        ax::Vec2 position;  // in the combatant's parent space
        float worldX = 0;   // the same point's x on the screen
        float visibleMaxX = 0;
        bool luanDou = false;
        int missedShots = 0;  // own shots in a row that hit nobody
        bool mayWalk = true;
        int mapType = 0;
    };
    enum class TurnKind { Attack, Fly, Walk };
    struct TurnChoice {
        TurnKind kind = TurnKind::Attack;
        ax::Vec2 flyTarget;
        GameDirection walk = GameDirection::None;
    };

    // One live target as the choice sees it.
    struct TargetView {
        float x = 0;
        bool dead = false;
        bool playerSide = false;
    };

    struct SkillView {
        SkillType type;
        int cost = 0;
    };
    struct FighterView {
        int bodyPower = 0;
        int blood = 0;
        int totalBlood = 0;
        int wuDiHuiHe = 0;
        int nuQi = 0;
        bool bigMoveArmed = false;
    };
    struct SkillChoice {
        std::optional<SkillType> skill;
        bool armBigMove = false;
    };

    // The level's scripted step for this round, taken off the queue. Only the first step is
    // ever looked at: one for a round that has passed blocks the ones behind it.
    void addScriptedStep(const PlayerAction& step) { scripted_.push_back(step); }
    std::optional<PlayerAction> takeScriptedStep(int round);

    // Attack at once, fly (the free flight, or a forced one after too many misses in
    // free-for-all) or walk. A flight uses up the free one.
    TurnChoice chooseTurn(const TurnView& view);

    // The index of the target to take among `live` (not empty); `last` is the index of the
    // previous pick among them, -1 when it is not there. The index is kept for the next turn.
    int chooseTarget(const std::vector<TargetView>& live, float ownX, int last);
    int getTargetIndex() const { return targetIndex_; }

    static SkillChoice chooseSkills(const std::vector<SkillView>& owned, const FighterView& me);
    // The target itself, or in free-for-all now and then 50 pixels to one side of it.
    static ax::Vec2 aimPoint(const ax::Vec2& target, bool luanDou);

    bool getHasFlownAway() const { return hasFlownAway_; }

private:
    std::deque<PlayerAction> scripted_;
    int targetIndex_ = 0;
    bool hasFlownAway_ = false;
};
