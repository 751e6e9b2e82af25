#pragma once

#include "game/data/Catalogue.h"
#include "game/data/GameEnums.h"
#include "game/data/GameRole.h"
#include "game/data/GameWeapon.h"

class PlayerProfile;

// What a shop operation came to, for the page to show.
enum class ShopResult {
    Bought,
    // Roles and weapons are bought once.
    Owned,
    NotEnoughGold,
    // The thing is not in the catalogue, or a role to strengthen is not owned.
    NotForSale,
    // The store refused the booking: nothing was bought and no gold was spent.
    StoreFailed,
};

// The hub's shop: roles, weapons and strengthening levels, each one booking with the gold it
// costs (one transaction, one upload).
class Shop {
public:
    Shop(PlayerProfile& profile, const Catalogue& catalogue)
        : profile_(profile), catalogue_(catalogue) {}

    ShopResult buyRole(PlayerType type);
    ShopResult buyWeapon(WeaponType type);
    // One more level of `attribute` of an owned role, at the role's price for that level.
    ShopResult strengthen(PlayerType type, QiangHuaAttribute attribute);

private:
    GameRole* role(PlayerType type) const;
    GameWeapon* weapon(WeaponType type) const;

    PlayerProfile& profile_;
    const Catalogue& catalogue_;
};
