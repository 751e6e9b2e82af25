// The campaign and free-for-all maps make sense on the terrain pictures they name.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ResFiles.h"
#include "game/data/MapTerrains.h"

namespace {

// A terrain picture queried in map coordinates. Only fully opaque pixels (alpha 255) are ground;
// partly transparent ones count as air.
struct Terrain {
    resfiles::Rgba img;
    // Map coordinates have y up from the bottom edge; the picture's row 0 is its top.
    bool groundBelow(int x, int yUp) const {
        // The top and bottom edges count as outside too: on a 600-high picture only yUp 1 to 599
        // is searched.
        if (x < 0 || x >= img.width || yUp <= 0 || yUp >= img.height) {
            return false;
        }
        for (int y = yUp; y >= 0; --y) {
            // The row is flipped: at height 600, yUp 0 reads row 599, the bottom one.
            if (img.alpha(x, img.height - 1 - y) == 255) {
                return true;
            }
        }
        return false;
    }
    // There is no range check here, so the caller must pass a point inside the picture.
    bool inAir(int x, int yUp) const { return img.alpha(x, img.height - 1 - yUp) != 255; }
};

// Each picture is loaded on first use and then shared by the tests. An unknown type gets slot 0,
// which stays empty with width 0. The index fits only while the known types run from 1 to the
// number of keys.
const Terrain& terrain(int mapType) {
    static Terrain t[kMapTerrainKeys.size() + 1];
    Terrain& r = t[MapTerrains::has(mapType) ? mapType : 0];
    if (r.img.width == 0 && MapTerrains::has(mapType)) {
        resfiles::readPng(MapTerrains::ground(mapType), r.img);
    }
    return r;
}

void expectStandsOnGround(const Terrain& t, int x, int y, const std::string& what) {
    EXPECT_TRUE(t.groundBelow(x, y)) << what << " at (" << x << "," << y << ") has no ground below";
    // Keeps inAir() from reading outside the picture. A point that is skipped here has already
    // failed the check above, which refuses the same edges.
    if (y > 0 && y < t.img.height && x >= 0 && x < t.img.width) {
        EXPECT_TRUE(t.inAir(x, y))
            << what << " at (" << x << "," << y << ") starts inside the ground";
    }
}

// Platforms are optional. Unlike born points they may lie exactly on an edge, so x equal to the
// width passes.
void expectPlatformsInside(const rapidjson::Value& map, const Terrain& t, const std::string& file) {
    if (!map.HasMember("pingTai")) {
        return;
    }
    for (const auto& p : map["pingTai"].GetArray()) {
        int x = p["x"].GetInt(), y = p["y"].GetInt();
        EXPECT_TRUE(x >= 0 && x <= t.img.width && y >= 0 && y <= t.img.height)
            << file << " platform (" << x << "," << y << ") outside the map";
    }
}

}  // namespace

TEST(LevelFiles, StoryLevelsArePlayableOnTheirTerrain) {
    // Carried from one level to the next, so the levels must be visited in ascending order.
    int lastEnemies = 0;
    for (int n = 1; n <= 20; ++n) {
        std::string file = "mapData/level" + std::to_string(n) + ".json";
        SCOPED_TRACE(file);
        rapidjson::Document d;
        ASSERT_TRUE(resfiles::readJson(file, d));
        ASSERT_TRUE(d.IsObject() && d.HasMember("map"));
        const rapidjson::Value& m = d["map"];
        int mapType = m["mapType"].GetInt();
        ASSERT_TRUE(MapTerrains::has(mapType));
        const Terrain& t = terrain(mapType);
        // A picture that could not be read would make each position below fail, so the test stops
        // here with one clear failure.
        ASSERT_GT(t.img.width, 0);
        EXPECT_GT(m["star1"].GetInt(), 0);
        // With the check above, this demands 0 < star1 < star2; equal thresholds fail.
        EXPECT_LT(m["star1"].GetInt(), m["star2"].GetInt());
        ASSERT_GE(m["playerBornPonits"].Size(), 1u);
        for (const auto& p : m["playerBornPonits"].GetArray()) {
            expectStandsOnGround(t, p["x"].GetInt(), p["y"].GetInt(), "born point");
        }
        int enemies = 0;
        // Used for the enemies present at the start and for those in later waves, so `enemies`
        // ends up as the total for the level.
        auto checkEnemy = [&](const rapidjson::Value& e) {
            ++enemies;
            EXPECT_TRUE(e["type"].GetInt() >= 1 && e["type"].GetInt() <= 3);
            EXPECT_GT(e["blood"].GetInt(), 0);
            EXPECT_GT(e["attack"].GetInt(), 0);
            expectStandsOnGround(t, e["posX"].GetInt(), e["posY"].GetInt(), "enemy");
            for (const auto& a : e["actions"].GetArray()) {
                std::string act = a["action"].GetString();
                EXPECT_TRUE(act == "move" || act == "fly") << act;
            }
        };
        ASSERT_GE(m["enemyDatas"].Size(), 1u);
        for (const auto& e : m["enemyDatas"].GetArray()) {
            checkEnemy(e);
        }
        // Starting at 0 forces the first wave to round 1 or later. The comparison is strict:
        // rounds 2, 4, 4 fail at the third wave.
        int lastRound = 0;
        for (const auto& w : m["waitCreateEnemyDatas"].GetArray()) {
            EXPECT_GT(w["huiHe"].GetInt(), lastRound) << "wave rounds must increase";
            lastRound = w["huiHe"].GetInt();
            for (const auto& e : w["enemyDatas"].GetArray()) {
                checkEnemy(e);
            }
        }
        // Equal counts are allowed: 3, 3, 5 passes, while 5 followed by 4 fails.
        EXPECT_GE(enemies, lastEnemies) << "difficulty never drops in enemy count";
        lastEnemies = enemies;
        expectPlatformsInside(m, t, file);
    }
}

TEST(LevelFiles, FreeForAllMapsHaveFiveSeparatedBornPoints) {
    for (int n = 1; n <= 8; ++n) {
        std::string file = "mapData/luanDou" + std::to_string(n) + ".json";
        SCOPED_TRACE(file);
        rapidjson::Document d;
        ASSERT_TRUE(resfiles::readJson(file, d));
        ASSERT_TRUE(d.HasMember("map") && d["map"].HasMember("mapdata"));
        const rapidjson::Value& m = d["map"]["mapdata"];
        // An unknown mapType yields the empty picture, on which each born point fails its ground
        // check.
        const Terrain& t = terrain(m["mapType"].GetInt());
        const auto& born = m["playerBornPonits"];
        ASSERT_GE(born.Size(), 5u);
        for (rapidjson::SizeType i = 0; i < born.Size(); ++i) {
            expectStandsOnGround(t, born[i]["x"].GetInt(), born[i]["y"].GetInt(), "born point");
            // Comparing only with earlier points tests each pair once and no point with itself:
            // five points make ten pairs.
            for (rapidjson::SizeType j = 0; j < i; ++j) {
                double dx = born[i]["x"].GetInt() - born[j]["x"].GetInt();
                double dy = born[i]["y"].GetInt() - born[j]["y"].GetInt();
                // The distance is a straight line, so points 90 apart across and 120 apart in
                // height are exactly 150 apart and pass.
                EXPECT_GE(std::hypot(dx, dy), 150) << "born points " << i << " and " << j;
            }
        }
        expectPlatformsInside(m, t, file);
    }
}
