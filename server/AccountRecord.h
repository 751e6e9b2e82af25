#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace accountd {

// One player's account as the service keeps it. Strengthening counts are kept per role (1..4) and
// attribute (blood, damage, defense, speed), in the order the player data form sends them.
struct AccountRecord {
    static constexpr int kRoles = 4;
    static constexpr int kAttributes = 4;

    int64_t userId = -1;
    std::string account;
    std::string nickname;
    int64_t gold = 0;
    int64_t fight = 0;
    int64_t jifen = 0;
    int64_t haveRoles = 1;
    int64_t haveWeapons = 1;
    std::array<int64_t, kRoles * kAttributes> qiangHua{};
    // The client's change counter of the record it last uploaded (0 before any, or from a client
    // that does not send one); echoed back so a device can tell which record is newer.
    int64_t change = 0;
};

// The fields of an upload, without the credentials.
struct PlayerDataUpload {
    int64_t gold = 0;
    int64_t fight = 0;
    int64_t jifen = 0;
    int64_t haveRoles = 1;
    int64_t haveWeapons = 1;
    std::array<int64_t, AccountRecord::kRoles * AccountRecord::kAttributes> qiangHua{};
    int64_t change = 0;
};

struct BoardEntry {
    std::string nickname;
    int64_t value = 0;
    int64_t userId = 0;
};

// The names the player data form and the user record use for the sixteen strengthening fields.
std::string qiangHuaFieldName(int index);

}  // namespace accountd
