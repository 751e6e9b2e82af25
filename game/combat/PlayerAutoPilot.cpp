/*
 * Decides a computer combatant's moves by weighted random draws over plain values and leaves
 * carrying them out to the caller. A turn falls through from attack to flight to walk; target,
 * skill and aim are separate questions. Between calls only the script queue, the spent-flight flag
 * and the last target index persist. Adding, dropping or reordering a draw changes what a seeded
 * battle decides afterwards.
 */
#include "game/combat/PlayerAutoPilot.h"

#include <cmath>

#include "base/Angles.h"
#include "base/Random.h"

std::optional<PlayerAction> PlayerAutoPilot::takeScriptedStep(int round) {
    if (scripted_.empty() || scripted_.front().huiHe != round) {
        return std::nullopt;
    }
    // Copied first, because pop_front destroys the queued element.
    PlayerAction step = scripted_.front();
    scripted_.pop_front();
    return step;
}

PlayerAutoPilot::TurnChoice PlayerAutoPilot::chooseTurn(const TurnView& view) {
    TurnChoice choice;
    int c = ax::Random::randomInt(0, 10);
    // More than four misses in free-for-all skip the attack test, but c is drawn either way.
    bool forced = view.missedShots > 4 && view.luanDou;
    if (!forced) {
        // c runs from 0 to 10, so 9 attacks on nine draws in eleven, 8 on eight, and 100 on all of
        // them.
        int threshold = view.mayWalk ? (view.luanDou ? 8 : 9) : 100;
        if (c < threshold) {
            choice.kind = TurnKind::Attack;
            return choice;
        }
    }
    int f = ax::Random::randomInt(0, 10);
    if (!hasFlownAway_ && (forced || f > 9)) {
        hasFlownAway_ = true;
        float x = view.position.x;
        float y = view.position.y;
        ax::Vec2 target;
        target.x = static_cast<float>(x < 960 ? ax::Random::randomInt(1020, 1620)
                                              : ax::Random::randomInt(300, 900));
        target.y = static_cast<float>(view.mapType == 2 ? ax::Random::randomInt(500, 700)
                                                        : ax::Random::randomInt(400, 700));
        // A forced flight replaces the target just drawn with a point 500 away at a steep angle:
        // at 60 degrees, about 250 sideways and 433 added to y. From x below 200 it goes right,
        // above 880 left, otherwise by coin toss.
        if (forced) {
            float sign = 1;
            if (x >= 200) {
                sign = (x > 880 || ax::Random::randomInt(0, 1) == 1) ? -1.0f : 1.0f;
            }
            float theta = static_cast<float>(ax::Random::randomInt(60, 75)) * ax::kDegToRad;
            target = ax::Vec2(std::trunc(x + std::cos(theta) * 500 * sign),
                              std::trunc(y + std::sin(theta) * 500));
        }
        choice.kind = TurnKind::Fly;
        choice.flyTarget = target;
        return choice;
    }
    int g = ax::Random::randomInt(0, 1);
    choice.kind = TurnKind::Walk;
    if (view.worldX < 200) {
        choice.walk = GameDirection::Right;
    } else if (view.worldX > view.visibleMaxX - 200) {
        choice.walk = GameDirection::Left;
    } else {
        choice.walk = g == 1 ? GameDirection::Right : GameDirection::Left;
    }
    return choice;
}

int PlayerAutoPilot::chooseTarget(const std::vector<TargetView>& live, float ownX, int last) {
    if (live.size() == 1) {
        targetIndex_ = 0;
        return targetIndex_;
    }
    int r = ax::Random::randomInt(0, 100);
    if (r <= 35) {
        for (size_t i = 0; i < live.size(); ++i) {
            if (live[i].playerSide) {
                targetIndex_ = static_cast<int>(i);
                break;
            }
        }
    } else {
        int lastIndex = static_cast<int>(live.size()) - 1;
        for (int round = 0; round < 3; ++round) {
            // The tenth draw stands even if it is dead or nearer than 100, and after three rounds
            // the previous target may be taken again.
            for (int attempt = 0; attempt < 10; ++attempt) {
                targetIndex_ = ax::Random::randomInt(0, lastIndex);
                const TargetView& pick = live[static_cast<size_t>(targetIndex_)];
                if (!pick.dead && std::fabs(pick.x - ownX) >= 100) {
                    break;
                }
            }
            if (targetIndex_ != last) {
                break;
            }
        }
    }
    // A kept index from an earlier, longer list: any live target will do.
    if (targetIndex_ < 0 || targetIndex_ >= static_cast<int>(live.size())) {
        targetIndex_ = 0;
    }
    return targetIndex_;
}

PlayerAutoPilot::SkillChoice PlayerAutoPilot::chooseSkills(const std::vector<SkillView>& owned,
                                                           const FighterView& me) {
    SkillChoice choice;
    if (me.bodyPower == 0) {
        return choice;
    }
    std::vector<SkillType> usable;
    for (const SkillView& skill : owned) {
        if (skill.cost > me.bodyPower) {
            continue;
        }
        // Healing waits until blood is at most half: 50 of 100 passes, 51 does not.
        if (skill.type == HuiXue && me.blood * 2 > me.totalBlood) {
            continue;
        }
        if (skill.type == WuDi && me.wuDiHuiHe >= 1) {
            continue;
        }
        usable.push_back(skill.type);
    }
    if (usable.empty()) {
        return choice;
    }
    if (ax::Random::randomInt(0, 10) < 3) {
        int pick = ax::Random::randomInt(0, static_cast<int>(usable.size()) - 1);
        choice.skill = usable[static_cast<size_t>(pick)];
    }
    // Reached only when some skill is usable; the draw is made only if nuQi is at least 100 and
    // nothing is armed yet.
    choice.armBigMove = !me.bigMoveArmed && me.nuQi > 99 && ax::Random::randomInt(0, 10) > 6;
    return choice;
}

ax::Vec2 PlayerAutoPilot::aimPoint(const ax::Vec2& target, bool luanDou) {
    ax::Vec2 aim = target;
    // Outside free-for-all e stops at 10 and can never pass 50; inside it, 51 to 60 shift the aim,
    // ten draws in 61.
    int e = ax::Random::randomInt(0, luanDou ? 60 : 10);
    if (e > 50) {
        aim.x += ax::Random::randomInt(0, 1) == 1 ? 50 : -50;
    }
    return aim;
}
