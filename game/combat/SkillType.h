#pragma once

#include <cstdint>

// The battle skills. Skill-menu items carry these values as their tags, so they stay plain
// numbers.
enum SkillType : int32_t {
    // three projectiles at once, spread
    SanShe = 0,
    // two more projectiles on the same path, 1 s and 2 s later
    ZengShe = 1,
    // heal to full at once
    HuiXue = 2,
    // immune to damage until the combatant's next turn begins
    WuDi = 3,
    // the shot is the bamboo-copter: the combatant flies to where it lands
    ZhuQingTing = 4,
};
