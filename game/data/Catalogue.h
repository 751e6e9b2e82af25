#pragma once

#include "base/Vector.h"
#include "game/data/GameRole.h"
#include "game/data/GameWeapon.h"

class PlayerProfile;
class SkeletonLibrary;

// Every role (0..3) and weapon (0..9) the game sells, made once and kept for the run, and the
// sums over them. Roles and weapons read ownership and book their strengthening through the
// profile, and draw their menu figures through the skeleton library, both given here.
class Catalogue {
public:
    Catalogue(PlayerProfile& profile, SkeletonLibrary& skeletons);
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    // Makes the four roles and ten weapons, in type order (their strengthening is read from the
    // store, so the profile is loaded first).
    void build();

    const ax::Vector<GameRole*>& getRoles() const { return roles_; }
    GameRole* getRole(PlayerType type) const;
    // A copy; every element retained for the copy.
    ax::Vector<GameWeapon*> getWeapons() const { return weapons_; }
    GameWeapon* getWeapon(WeaponType type) const;

    // Objects outside the list (an enemy's monster weapon, an enemy-only role) made the same way.
    GameRole* makeRole(PlayerType type) const;
    GameWeapon* makeWeapon(WeaponType type) const;

    // Re-registers every role's and then every weapon's figures; roles hold `equipped`.
    void activateFigures(const GameWeapon* equipped);
    // Combat power: the attributes of the owned roles and weapons, summed, saturating.
    int combatPower() const;
    // Every role's strengthening levels as the store holds them.
    void reloadStrengthening();

private:
    PlayerProfile& profile_;
    SkeletonLibrary& skeletons_;
    ax::Vector<GameRole*> roles_;
    ax::Vector<GameWeapon*> weapons_;
};
