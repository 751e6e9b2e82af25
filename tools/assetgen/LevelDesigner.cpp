#include "LevelDesigner.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "ResourceWriter.h"

namespace assetgen {

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Good standing spots per terrain family, left (the player's side) and right (the enemies').
const std::vector<int> kLeftSpots[3] = {{160, 300, 430}, {120, 330, 560}, {140, 280, 480}};
const std::vector<int> kRightSpots[3] = {
    {1420, 1560, 1700, 1840, 1100, 980, 1240, 1620, 1500, 880},
    {1500, 1640, 1780, 1880, 1360, 1000, 1140, 1560, 1700, 920},
    {1480, 1600, 1730, 1860, 1320, 1200, 880, 1540, 1680, 760}};
// The first battles' enemy stands here instead: in the open on a hilltop, with clear sky between
// it and every born point, so a plain lob reaches it. (The first right spots lie in the valley
// beyond an overhang, where only near-vertical drops land.)
constexpr int kFirstLevels = 3;
const int kOpenSpot[3] = {1080, 1000, 1180};
// Platform centres floating over valleys, per family.
const std::vector<std::pair<int, int>> kPlatforms[3] = {{{720, 620}, {1330, 760}, {520, 760}},
                                                        {{860, 640}, {1180, 880}, {420, 800}},
                                                        {{1080, 560}, {800, 820}, {1400, 860}}};

void pointObj(Writer& w, int x, int y) {
    w.StartObject();
    w.Key("x");
    w.Int(x);
    w.Key("y");
    w.Int(y);
    w.EndObject();
}

}  // namespace

LevelDesigner::Point LevelDesigner::standAt(int family, int x) const {
    const GroundMask& m = masks_[family];
    // Step sideways out of chasms: a figure must never start above a bottomless column.
    for (int d = 0; d < 400; d += 10) {
        for (int s : {x + d, x - d}) {
            if (s < 40 || s > m.width - 40)
                continue;
            int top = m.surface(s);
            if (top > 0 && top < m.height - 120)
                return {s, top + 10};
        }
    }
    throw std::logic_error("no ground near x=" + std::to_string(x));
}

std::string LevelDesigner::storyLevel(int n) const {
    int mapType = n <= 7 ? 1 : n <= 14 ? 2 : 3;
    int fam = mapType - 1;
    int initial = std::min(5, 1 + (n - 1) / 4);
    rapidjson::StringBuffer sb;
    Writer w(sb);
    w.SetIndent(' ', 2);
    int spot = 0;
    auto enemy = [&](int slot, bool wave) {
        // Wolves first; bandits from level 5; knights from level 11; stronger with every level.
        int type = 1;
        if (n >= 5 && slot % 2 == 1)
            type = 2;
        if (n >= 11 && slot % 3 == 2)
            type = 3;
        if (n >= 17 && slot == 0)
            type = 3;
        int blood = (type == 1 ? 110 : type == 2 ? 170 : 250) + n * (type == 3 ? 16 : 12);
        int attack = (type == 1 ? 8 : type == 2 ? 11 : 14) + n;
        int weapon = type == 1 ? 10 : type == 2 ? (n + slot) % 6 : 6 + (n + slot) % 4;
        int x = kRightSpots[fam][spot++ % kRightSpots[fam].size()];
        Point p = standAt(fam, n <= kFirstLevels && slot == 0 ? kOpenSpot[fam] : x);
        w.StartObject();
        w.Key("type");
        w.Int(type);
        w.Key("posX");
        w.Int(p.x);
        w.Key("posY");
        w.Int(p.y);
        w.Key("enableMove");
        w.Int(n >= 3 && (slot % 2 == 0 || n >= 12) ? 1 : 0);
        w.Key("blood");
        w.Int(blood);
        w.Key("attack");
        w.Int(attack);
        if (!wave) {
            w.Key("defense");
            w.Int(3 + n / 2);
            w.Key("speed");
            w.Int(2 + n / 3 + slot);
            w.Key("weapon");
            w.Int(weapon);
        }
        w.Key("actions");
        w.StartArray();
        if (n >= 8 && slot == 0) {  // the leader repositions after the first exchange
            Point t = standAt(fam, kRightSpots[fam][(slot + 4) % kRightSpots[fam].size()]);
            w.StartObject();
            w.Key("huiHe");
            w.Int(2);
            w.Key("action");
            w.String("move");
            w.Key("tarX");
            w.Int(t.x);
            w.Key("tarY");
            w.Int(t.y);
            w.EndObject();
        }
        if (n >= 13 && slot == 1) {  // and a bandit flies onto the nearest platform later on
            auto [px, py] = kPlatforms[fam][0];
            w.StartObject();
            w.Key("huiHe");
            w.Int(3 + n % 2);
            w.Key("action");
            w.String("fly");
            w.Key("tarX");
            w.Int(px);
            w.Key("tarY");
            w.Int(py + 60);
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    };
    int platforms = n < 4 ? 0 : n < 10 ? 1 : n < 16 ? 2 : 3;
    int waves = n < 6 ? 0 : n < 12 ? 1 : 2;
    int waveSize = n < 15 ? 1 : 2;
    int total = initial + waves * waveSize;
    w.StartObject();
    w.Key("map");
    w.StartObject();
    w.Key("mapType");
    w.Int(mapType);
    w.Key("siDouHuiHe");
    w.Int(n < 10 ? 100 : n < 15 ? 20 : 26 - n);
    int star1 = 2 + total * 2;
    w.Key("star1");
    w.Int(star1);
    w.Key("star2");
    w.Int(star1 + 3 + total);
    w.Key("playerBornPonits");
    w.StartArray();
    Point pl = standAt(fam, kLeftSpots[fam][n % kLeftSpots[fam].size()]);
    pointObj(w, pl.x, pl.y);
    w.EndArray();
    w.Key("enemyDatas");
    w.StartArray();
    for (int i = 0; i < initial; ++i)
        enemy(i, false);
    w.EndArray();
    w.Key("waitCreateEnemyDatas");
    w.StartArray();
    for (int v = 0; v < waves; ++v) {
        w.StartObject();
        w.Key("huiHe");
        w.Int(3 + v * 3);
        w.Key("enemyDatas");
        w.StartArray();
        for (int i = 0; i < waveSize; ++i)
            enemy(initial + v * waveSize + i, true);
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
    w.Key("pingTai");
    w.StartArray();
    for (int i = 0; i < platforms; ++i) {
        auto [px, py] = kPlatforms[fam][i];
        w.StartObject();
        w.Key("x");
        w.Int(px);
        w.Key("y");
        w.Int(py);
        w.Key("angle");
        w.Int(i == 2 ? -8 : 0);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    w.EndObject();
    return std::string(sb.GetString()) + "\n";
}

std::string LevelDesigner::freeMap(int n) const {
    int mapType = 1 + (n - 1) % 3;
    int fam = mapType - 1;
    rapidjson::StringBuffer sb;
    Writer w(sb);
    w.SetIndent(' ', 2);
    w.StartObject();
    w.Key("map");
    w.StartObject();
    w.Key("mapdata");
    w.StartObject();
    w.Key("mapType");
    w.Int(mapType);
    w.Key("playerBornPonits");
    w.StartArray();
    // Seven spots spread over the whole width, shifted per map so the eight maps differ.
    int count = 6 + n % 2;
    std::vector<Point> placed;
    for (int i = 0; i < count; ++i) {
        int x = 130 + (i * 1660) / (count - 1) + ((n * 37) % 60) - 30;
        Point p = standAt(fam, std::clamp(x, 60, 1860));
        bool clash = std::any_of(placed.begin(), placed.end(),
                                 [&](const Point& q) { return std::abs(q.x - p.x) < 180; });
        if (clash)
            continue;
        placed.push_back(p);
        pointObj(w, p.x, p.y);
    }
    if (placed.size() < 5)
        throw std::logic_error("free-for-all map without five spots");
    w.EndArray();
    w.Key("pingTai");
    w.StartArray();
    for (int i = 0; i < 1 + n % 3; ++i) {
        auto [px, py] = kPlatforms[fam][i];
        w.StartObject();
        w.Key("x");
        w.Int(px);
        w.Key("y");
        w.Int(py - 45);
        w.Key("angle");
        w.Int(i == 1 ? 6 : 0);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    w.EndObject();
    w.EndObject();
    return std::string(sb.GetString()) + "\n";
}

void LevelDesigner::writeAll() {
    for (int n = 1; n <= kStoryLevels; ++n)
        out_.text("mapData/level" + std::to_string(n) + ".json", storyLevel(n));
    for (int n = 1; n <= kFreeMaps; ++n)
        out_.text("mapData/luanDou" + std::to_string(n) + ".json", freeMap(n));
}

}  // namespace assetgen
