// The figures are sized for the scales the game draws them at: a role at 0.2 and the wolf at 0.6
// in battle, next to an unscaled emoticon; roles at 1.0 under their nicknames on the loading
// screens; a role at up to 1.7 on a 1080-high screen.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ResFiles.h"

namespace {

constexpr double kRoleBattleScale = 0.2, kWolfBattleScale = 0.6, kLargestMenuScale = 1.7;
constexpr double kScreenHeight = 1080;
// Loading screens: a nickname 40 high sits 430 above the figure's feet.
constexpr double kLoadingScale = 1.0, kNameAboveFeet = 430;

std::map<std::string, double> armatureHeights(const std::string& skeleton) {
    std::map<std::string, double> heights;
    rapidjson::Document doc;
    if (!resfiles::readJson(skeleton, doc) || !doc.HasMember("armature")) {
        return heights;
    }
    for (const auto& a : doc["armature"].GetArray()) {
        heights[a["name"].GetString()] = a["aabb"]["height"].GetDouble();
    }
    return heights;
}

double subTextureHeight(const std::string& atlas, const std::string& name) {
    rapidjson::Document doc;
    if (!resfiles::readJson(atlas, doc) || !doc.HasMember("SubTexture")) {
        return 0;
    }
    for (const auto& t : doc["SubTexture"].GetArray()) {
        if (name == t["name"].GetString()) {
            return t["height"].GetDouble();
        }
    }
    return 0;
}

TEST(FigureScale, BattleAndMenuSizes) {
    resfiles::Rgba face;
    ASSERT_TRUE(resfiles::readPng("biaoqingbao/biaoqingbao_01.png", face));
    auto roles = armatureHeights("player/juese_ske.json");
    auto wolf = armatureHeights("player/moster_l_stand_001_ske.json");
    ASSERT_EQ(1u, wolf.count("juese1"));
    double wolfBattle = wolf["juese1"] * kWolfBattleScale;
    for (int f = 1; f <= 6; ++f) {
        std::string name = "juese" + std::to_string(f);
        ASSERT_EQ(1u, roles.count(name)) << name;
        double battle = roles[name] * kRoleBattleScale;
        EXPECT_GE(battle, 0.9 * face.height) << name << " is dwarfed by its emoticon";
        EXPECT_LE(roles[name] * kLargestMenuScale, kScreenHeight) << name;
        EXPECT_LE(roles[name] * kLoadingScale, kNameAboveFeet - 40)
            << name << "'s nickname runs across its face on a loading screen";
        EXPECT_NEAR(wolfBattle / battle, 1.0, 0.25) << "wolf beside " << name;
        // The bounds follow the pictures: a head is a bit over half the figure's height.
        double head = subTextureHeight("player/juese_tex.json", name + "/head");
        EXPECT_NEAR(head / roles[name], 0.6, 0.1) << name;
    }
}

}  // namespace
