#include "ShopPolicy.h"

#include "game/data/GameRole.h"
#include "game/data/GameWeapon.h"
#include "game/data/GlobalParameter.h"

namespace {
constexpr int kRoles = 4;
constexpr int kWeapons = 10;
}  // namespace

std::optional<ShopPolicy::Kind> ShopPolicy::parse(const std::string& name) {
    if (name == "saver") {
        return Kind::Saver;
    }
    if (name == "upgrader") {
        return Kind::Upgrader;
    }
    return std::nullopt;
}

const char* ShopPolicy::name(Kind kind) {
    return kind == Kind::Saver ? "saver" : "upgrader";
}

// The upgrader first takes the next role, then the next weapon, whenever the gold on hand
// covers its whole price (a bought role is taken into battle at once, as browsing to it on the
// role page does; a bought weapon is equipped); whatever is left goes into the selected role's
// cheapest strengthening level, blood before attack before defence before speed on a tie,
// until the next level costs more than the gold left.
int ShopPolicy::spend(Kind kind) {
    if (kind == Kind::Saver) {
        return 0;
    }
    int bought = 0;
    while (buyNextRole()) {
        ++bought;
    }
    while (buyNextWeapon()) {
        ++bought;
    }
    while (strengthenCheapest()) {
        ++bought;
    }
    return bought;
}

bool ShopPolicy::buyNextRole() {
    GlobalParameter* gp = GlobalParameter::getInstance();
    for (int t = 0; t < kRoles; ++t) {
        auto type = static_cast<PlayerType>(t);
        if (gp->isHavePlayer(type)) {
            continue;
        }
        GameRole* role = gp->getRole(type);
        if (!role || gp->getGoldNum() < role->getPrice() || !gp->gouMaiPlayer(type)) {
            return false;
        }
        gp->setSelectedPlayer(type);
        return true;
    }
    return false;
}

bool ShopPolicy::buyNextWeapon() {
    GlobalParameter* gp = GlobalParameter::getInstance();
    for (int t = 0; t < kWeapons; ++t) {
        auto type = static_cast<WeaponType>(t);
        if (gp->isHaveWeapon(type)) {
            continue;
        }
        GameWeapon* weapon = gp->getWeapon(type);
        if (!weapon || gp->getGoldNum() < weapon->getPrice() || !gp->gouMaiWeapon(type)) {
            return false;
        }
        gp->setSelectedWeaponType(type);
        return true;
    }
    return false;
}

bool ShopPolicy::strengthenCheapest() {
    GlobalParameter* gp = GlobalParameter::getInstance();
    GameRole* role = gp->getSelectedRole();
    if (!role) {
        return false;
    }
    const int costs[] = {role->getQiangHuaBloodNeedGold(), role->getQiangHuaDamageNeedGold(),
                         role->getQiangHuaDefenseNeedGold(),
                         role->getQiangHuaAttackSpeedNeedGold()};
    int best = 0;
    for (int a = 1; a < 4; ++a) {
        if (costs[a] < costs[best]) {
            best = a;
        }
    }
    if (gp->getGoldNum() < costs[best]) {
        return false;
    }
    return gp->qiangHuaRole(role->getPlayerType(), static_cast<QiangHuaAttribute>(best));
}
