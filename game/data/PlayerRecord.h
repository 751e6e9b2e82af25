#pragma once

#include <array>
#include <optional>
#include <string>

// The user record the account service returns, read but not applied: every member is optional,
// and members of another type than the record defines count as absent.
struct PlayerRecord {
    std::optional<int> id;
    std::optional<std::string> nickname;
    std::optional<int> gold;
    std::optional<int> haveRoles;
    std::optional<int> jifen;
    std::optional<int> haveWeapons;
    std::optional<int> change;
    // [role 0..3][blood, damage, defense, speed]
    std::array<std::array<std::optional<int>, 4>, 4> qiangHua;

    // nullopt when the text is not a JSON object.
    static std::optional<PlayerRecord> parse(const std::string& text);
    // The record's name of a strengthening count ("qiangHuaPlayer_damage_3" is role 2's damage).
    static std::string qiangHuaField(int attribute, int role);
};
