#pragma once

#include "base/Vec2.h"
#include "base/Vector.h"

class GameBullet;
class GamePlayer;

// How an explosion hurts combatants: reach, critical draw, sudden death, defence, same side and
// the tutorial's fixed outcomes. The bookkeeping on the victim (minimum 1, invincibility, rage,
// the damage number) is GamePlayer::beAttackedDamage.
class GameDamage {
public:
    struct Blast {
        ax::Vec2 position;  // in the combatants' space
        float radius = 0;
        int damage = 0;
        GamePlayer* owner = nullptr;  // may be null
        bool siDouMode = false;
        bool tutorial = false;
    };

    // 1 - D / (D + 80), worked out in double and stored as float.
    static float defenseFactor(int defense);
    // The damage of one hit before the victim's own rules, not yet truncated.
    static float hitDamage(int damage, bool critical, int defense, bool sameSide);
    // Whether a victim at `distance` is in reach of a blast of radius r (strictly closer than
    // r + the victim's radius).
    static bool inReach(float distance, float blastRadius, float victimRadius);

    // Damages every living combatant of `players` in reach, in list order, each with its own
    // critical draw, then updates the owner's miss counter. Returns how many were hit.
    static int explode(const Blast& blast, const ax::Vector<GamePlayer*>& players);
    // The blast of a projectile in the running battle.
    static int explode(GameBullet* bullet);
};
