#pragma once

#include <optional>
#include <string>

#include "game/data/PlayerType.h"

// What a player buys between two story battles, spent through the same shop operations the
// hub's role and weapon pages use, so every purchase books its gold with it.
class ShopPolicy {
public:
    enum class Kind { Saver, Upgrader };

    static std::optional<Kind> parse(const std::string& name);
    static const char* name(Kind kind);

    // Spends the current gold as `kind` would after a battle; the number of purchases made.
    static int spend(Kind kind);

private:
    // A strengthening level this dear makes a role or a weapon the better buy.
    static constexpr int kDearStep = 150;

    struct Step {
        PlayerType role = PlayerType(0);
        int attribute = 0;  // blood, attack, defence, speed
        int cost = 0;       // 0 when no role is selected
    };
    static Step cheapestStep();
    static bool buyNextRole();
    static bool buyNextWeapon();
    static bool strengthenCheapest();
};
