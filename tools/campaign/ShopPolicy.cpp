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

// The upgrader strengthens the selected role: its cheapest level, blood before attack before
// defence before speed on a tie, until the next level costs more than the gold left. A role or
// a weapon gives far less per gold than the first strengthening levels (weapon 1 adds five hit
// points and two defence for 350 gold, where seven levels add 25 hit points and six attack),
// so the upgrader takes the next role, then the next weapon, only once strengthening has become
// dear (the cheapest level costs 150) and the gold on hand covers the whole price. A bought role
// is taken into battle at once, as browsing to it on the role page does; a bought weapon is
// equipped.
int ShopPolicy::spend(Kind kind) {
    if (kind == Kind::Saver) {
        return 0;
    }
    int bought = 0;
    if (cheapestStep().cost >= kDearStep) {
        while (buyNextRole()) {
            ++bought;
        }
        while (buyNextWeapon()) {
            ++bought;
        }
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

ShopPolicy::Step ShopPolicy::cheapestStep() {
    GameRole* role = GlobalParameter::getInstance()->getSelectedRole();
    if (!role) {
        return {};
    }
    const int costs[] = {role->getQiangHuaBloodNeedGold(), role->getQiangHuaDamageNeedGold(),
                         role->getQiangHuaDefenseNeedGold(),
                         role->getQiangHuaAttackSpeedNeedGold()};
    Step step{role->getPlayerType(), 0, costs[0]};
    for (int a = 1; a < 4; ++a) {
        if (costs[a] < step.cost) {
            step.attribute = a;
            step.cost = costs[a];
        }
    }
    return step;
}

bool ShopPolicy::strengthenCheapest() {
    Step step = cheapestStep();
    GlobalParameter* gp = GlobalParameter::getInstance();
    if (step.cost <= 0 || gp->getGoldNum() < step.cost) {
        return false;
    }
    return gp->qiangHuaRole(step.role, static_cast<QiangHuaAttribute>(step.attribute));
}
