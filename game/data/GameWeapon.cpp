/*
 * Fills a weapon's combat numbers from a constant table and derives its price, projectile type and
 * art names from the weapon number. The numbers are copied into the object once, at init, while
 * price, projectile and names are worked out from the current type on each call. Changing the type
 * alone therefore leaves the old numbers in place until initWeaponData runs again.
 */
#include "game/data/GameWeapon.h"

#include "game/data/PlayerProfile.h"

namespace {

// Rows are filled by position, so reordering these fields would silently shift the table: row 1
// reads as rotation 20 to 60, damage 15, and so on to radious 33.
struct WeaponStats {
    int minRotation, maxRotation, damage, defense, blood, baoJi, attackSpeed;
    float radious;
};

constexpr WeaponStats kWeaponStats[] = {
    {15, 75, 15, 3, 25, 5, 5, 30},   {20, 60, 15, 5, 30, 5, 5, 33},
    {15, 65, 17, 5, 30, 8, 8, 35},   {20, 70, 20, 8, 40, 5, 10, 38},
    {25, 75, 23, 10, 40, 8, 8, 40},  {10, 55, 27, 8, 35, 10, 12, 40},
    {20, 65, 30, 8, 35, 10, 12, 40}, {15, 65, 21, 12, 50, 8, 10, 42},
    {30, 85, 30, 8, 40, 8, 10, 46},  {15, 75, 30, 10, 50, 10, 10, 46},
    {0, 85, 15, 3, 20, 5, 5, 32},
};

// The common part of the three art names of weapons 0..9.
constexpr const char* kArtNames[] = {"tielingdang", "yinlingdang", "canhongjian", "zhedienu",
                                     "poyuejian",   "hanbingjian", "luoxuannu",   "gongjian",
                                     "heixiazi",    "tieshanzi"};

bool hasArt(int n) {
    return n >= 0 && n < 10;
}

}  // namespace

GameWeapon* GameWeapon::create(WeaponType type, const PlayerProfile& profile,
                               SkeletonLibrary& skeletons) {
    return ax::createAutoreleased<GameWeapon>(type, profile, skeletons);
}

bool GameWeapon::init(WeaponType type, const PlayerProfile& profile, SkeletonLibrary& skeletons) {
    profile_ = &profile;
    skeletons_ = &skeletons;
    // Must precede the next two calls: the table lookup and the figures' slot picture both depend
    // on the type.
    weaponType_ = type;
    initWeaponData();
    buildDisplays();
    return true;
}

void GameWeapon::initWeaponData() {
    int n = static_cast<int>(weaponType_);
    // Zeroed first, so a type number outside the table yields a weapon whose numbers are all 0.
    WeaponStats s{};
    if (n >= 0 && n <= 10) {
        s = kWeaponStats[n];
    }
    minRotation_ = s.minRotation;
    maxRotation_ = s.maxRotation;
    damage_ = s.damage;
    defense_ = s.defense;
    blood_ = s.blood;
    baoJi_ = s.baoJi;
    attackSpeed_ = s.attackSpeed;
    radious_ = s.radious;
}

int GameWeapon::getPrice() const {
    int n = static_cast<int>(weaponType_);
    // Weapon 3 costs 350 * 3 = 1050.
    return n >= 1 && n <= 9 ? 350 * n : 0;
}

int GameWeapon::getFireBulletType() const {
    return weaponType_ == MonsterWeapon ? 11 : static_cast<int>(weaponType_);
}

bool GameWeapon::isHave() const {
    return profile_->isHaveWeapon(weaponType_);
}

std::string GameWeapon::getWeaponArmaturePictureName() const {
    int n = static_cast<int>(weaponType_);
    // The empty result tells the figure builders to leave the slot as it is.
    return hasArt(n) ? std::string("weapon_") + kArtNames[n] : std::string();
}

std::string GameWeapon::getIconFileName() const {
    int n = static_cast<int>(weaponType_);
    return std::string("gameUI/tubiao_weapon_") + kArtNames[hasArt(n) ? n : 2] + ".png";
}

std::string GameWeapon::getNameFileName() const {
    int n = static_cast<int>(weaponType_);
    if (n == LuoXuanNu) {
        // The name picture of this weapon is filed under another spelling.
        return "gameUI/ziti_luoxuanjian.png";
    }
    return std::string("gameUI/ziti_") + kArtNames[hasArt(n) ? n : 0] + ".png";
}
