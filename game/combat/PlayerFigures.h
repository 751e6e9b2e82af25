#pragma once

class GameRole;
class GameWeapon;

// A combatant's attributes before its weapon is added, how they are drawn for the human, a story
// enemy and a free-for-all rival, and the totals with a weapon. Plain values; the draws come from
// the game's random source in a fixed order.
struct PlayerFigures {
    int blood = 0;
    int attack = 0;
    int defense = 0;
    int speed = 0;
    int baoJi = 0;
    // A story enemy's figures come from the level number, and its weapon adds nothing but
    // critical chance.
    bool storyEnemy = false;

    // The role with its strengthening; nothing without a role.
    static PlayerFigures forHuman(const GameRole* role);
    static PlayerFigures forStoryEnemy(int level);
    // The player's own role with some spread; nothing without a role.
    static PlayerFigures forRival(const GameRole* role);

    // `count` random steps, each one of +8 blood, +4 attack, +1 defense or +1 speed.
    void strengthen(int count);
    // Hit points and damage with the weapon's set to these percentages of what they are; the
    // weapon's share stays the weapon's and the base takes up the difference.
    void scaleWith(const GameWeapon* weapon, int bloodPercent, int attackPercent);

    // Hit points with the weapon's blood bonus.
    int bloodWith(const GameWeapon* weapon) const;
    int totalDamage(const GameWeapon* weapon, bool bigMove) const;
    int totalDefense(const GameWeapon* weapon) const;
    int totalSpeed(const GameWeapon* weapon) const;
    int totalBaoJi(const GameWeapon* weapon) const;
};
