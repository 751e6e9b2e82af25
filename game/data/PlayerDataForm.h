#pragma once

#include <array>
#include <string>

// The player data form: the field names of the upload the game sends and of the user record the
// account service answers. The game and the service both include this header, so neither side can
// rename a field alone.
namespace PlayerDataForm {

inline constexpr const char* kId = "id";
inline constexpr const char* kPassword = "mima";
inline constexpr const char* kNickname = "nickname";
inline constexpr const char* kGold = "gold";
inline constexpr const char* kFight = "zhanDouLi";
inline constexpr const char* kJiFen = "jifen";
inline constexpr const char* kHaveRoles = "haveRoles";
inline constexpr const char* kHaveWeapons = "haveWeapons";
// The record's change counter: which of two records is newer. Absent from old records (read as
// 0) and last in the form.
inline constexpr const char* kChange = "change";

inline constexpr int kRoles = 4;
inline constexpr std::array<const char*, 4> kQiangHuaAttributes = {"blood", "damage", "defense",
                                                                   "speed"};

// The strengthening level of one attribute of one role (0-based), e.g. "qiangHuaPlayer_blood_1".
inline std::string qiangHuaField(int attribute, int role) {
    return std::string("qiangHuaPlayer_") + kQiangHuaAttributes[attribute] + "_" +
           std::to_string(role + 1);
}

}  // namespace PlayerDataForm
