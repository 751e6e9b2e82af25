#pragma once

#include <optional>
#include <string>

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
    static bool buyNextRole();
    static bool buyNextWeapon();
    static bool strengthenCheapest();
};
