#include "LevelDesigner.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "LevelTuning.h"
#include "ResourceWriter.h"

namespace assetgen {

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

constexpr int kFamilies = LevelDesigner::kFamilies;

// Good standing spots per terrain family, left (the player's side) and right (the enemies').
// A walk of the computer's lasts five seconds and covers some 500 points: born points keep
// that far from the map's edge and from the nearest chasm, which lie beyond the enemies.
const std::vector<int> kLeftSpots[kFamilies] = {{560, 620, 680}, {560, 620, 680}, {560, 620, 680},
                                                {420, 460, 500}, {560, 600, 620}, {560, 620, 680}};
const std::vector<int> kRightSpots[kFamilies] = {
    {1420, 1560, 1700, 1840, 1100, 980, 1240, 1620, 1500, 880},
    {1500, 1640, 1780, 1880, 1360, 1000, 1140, 1560, 1700, 920},
    {1480, 1600, 1730, 1860, 1320, 1200, 880, 1540, 1680, 760},
    {1450, 1680, 1800, 1880, 1350, 1200, 1100, 1720, 1500, 1000},
    {1460, 1620, 1760, 1880, 1300, 1150, 1240, 1700, 1560, 900},
    {1540, 1700, 1850, 1400, 1250, 1080, 1180, 1650, 1780, 960}};
// The first battles' enemy stands here instead: in the open on a hilltop or the slope below it,
// with clear sky between it and every born point, so a plain lob reaches it. (The first right
// spots lie in the valley beyond an overhang, where only near-vertical drops land.)
constexpr int kFirstLevels = 3;
const int kOpenSpot[kFamilies] = {980, 1000, 1180, 1000, 1130, 1200};
// Platform centres floating over valleys, per family.
const std::vector<std::pair<int, int>> kPlatforms[kFamilies] = {
    {{720, 620}, {1330, 760}, {520, 760}},  {{860, 640}, {1180, 880}, {420, 800}},
    {{1080, 560}, {800, 820}, {1400, 860}}, {{700, 820}, {1450, 700}, {300, 600}},
    {{675, 560}, {1150, 520}, {1590, 620}}, {{1470, 560}, {800, 700}, {300, 720}}};

// The story's ground by level: bands of three levels, each on another family than the last.
int storyFamily(int n) {
    static constexpr int kBands[] = {0, 1, 2, 3, 4, 5, 3};
    return kBands[std::min(6, (n - 1) / 3)];
}

// Each free-for-all map has a ground, born spots and platforms of its own; maps on the same
// ground differ in both.
struct FreeMapPlan {
    int family;
    std::vector<int> born;
    std::vector<std::pair<int, int>> platforms;
    std::vector<int> angles;
};
const FreeMapPlan kFreeMapPlans[LevelDesigner::kFreeMaps] = {
    {0, {140, 480, 900, 1320, 1700}, {{720, 575}, {1330, 715}}, {0, 6}},
    {1, {120, 420, 700, 1000, 1500, 1800}, {{860, 595}, {1180, 835}, {420, 755}}, {0, 6, 0}},
    {2, {150, 560, 1200, 1600, 1860}, {{1080, 515}}, {0}},
    {3, {140, 420, 950, 1350, 1700}, {{700, 775}, {1450, 655}}, {-6, 0}},
    {4, {120, 330, 760, 1250, 1650, 1880}, {{675, 515}, {1150, 475}, {1590, 575}}, {0, 0, 8}},
    {5, {100, 520, 1000, 1300, 1550, 1850}, {{800, 655}, {1470, 515}}, {0, -8}},
    {0, {300, 650, 1000, 1450, 1850}, {{520, 715}, {1100, 640}, {1600, 700}}, {0, 0, -6}},
    {2, {100, 700, 1000, 1350, 1750}, {{800, 775}, {1400, 815}, {350, 700}}, {6, 0, 0}},
};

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
            if (s < 40 || s > m.width - 40) {
                continue;
            }
            int top = m.surface(s);
            if (top > 0 && top < m.height - 120) {
                return {s, top + 10};
            }
        }
    }
    throw std::logic_error("no ground near x=" + std::to_string(x));
}

std::string LevelDesigner::storyLevel(int n) const {
    int fam = storyFamily(n);
    int mapType = fam + 1;
    LevelTuning::Plan plan = LevelTuning::plan(n);
    int initial = plan.initial;
    rapidjson::StringBuffer sb;
    Writer w(sb);
    w.SetIndent(' ', 2);
    int spot = 0;
    auto enemy = [&](int slot, bool wave) {
        // Wolves first; bandits from level 5; knights from level 11; stronger with every level.
        int type = 1;
        if (n >= 5 && slot % 2 == 1) {
            type = 2;
        }
        if (n >= 11 && slot % 3 == 2) {
            type = 3;
        }
        if (n >= 17 && slot == 0) {
            type = 3;
        }
        LevelTuning::Enemy stats = LevelTuning::forType(plan.unit, type);
        if (wave) {
            stats = LevelTuning::forWave(stats);
        }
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
        // The last battle's enemies hold their ground by the rift instead of wandering into it.
        bool moves = n >= 3 && (slot % 2 == 0 || n >= 12) && n < kStoryLevels;
        w.Key("enableMove");
        w.Int(moves ? 1 : 0);
        w.Key("blood");
        w.Int(stats.blood);
        w.Key("attack");
        w.Int(stats.attack);
        w.Key("defense");
        w.Int(stats.defense);
        if (!wave) {
            w.Key("speed");
            w.Int(stats.speed + slot);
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
    int waves = plan.waves;
    int waveSize = plan.waveSize;
    w.StartObject();
    w.Key("map");
    w.StartObject();
    w.Key("mapType");
    w.Int(mapType);
    w.Key("siDouHuiHe");
    w.Int(plan.siDouHuiHe);
    w.Key("star1");
    w.Int(plan.star1);
    w.Key("star2");
    w.Int(plan.star2);
    w.Key("playerBornPonits");
    w.StartArray();
    Point pl = standAt(fam, kLeftSpots[fam][n % kLeftSpots[fam].size()]);
    pointObj(w, pl.x, pl.y);
    w.EndArray();
    w.Key("enemyDatas");
    w.StartArray();
    for (int i = 0; i < initial; ++i) {
        enemy(i, false);
    }
    w.EndArray();
    w.Key("waitCreateEnemyDatas");
    w.StartArray();
    for (int v = 0; v < waves; ++v) {
        w.StartObject();
        w.Key("huiHe");
        w.Int(LevelTuning::waveRound(v));
        w.Key("enemyDatas");
        w.StartArray();
        for (int i = 0; i < waveSize; ++i) {
            enemy(initial + v * waveSize + i, true);
        }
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
    const FreeMapPlan& plan = kFreeMapPlans[n - 1];
    int fam = plan.family;
    rapidjson::StringBuffer sb;
    Writer w(sb);
    w.SetIndent(' ', 2);
    w.StartObject();
    w.Key("map");
    w.StartObject();
    w.Key("mapdata");
    w.StartObject();
    w.Key("mapType");
    w.Int(fam + 1);
    LevelTuning::RivalFigures rivals = LevelTuning::rivalFigures();
    w.Key("rivalBlood");
    w.Int(rivals.blood);
    w.Key("rivalAttack");
    w.Int(rivals.attack);
    w.Key("playerBornPonits");
    w.StartArray();
    std::vector<Point> placed;
    for (int x : plan.born) {
        Point p = standAt(fam, x);
        bool clash = std::any_of(placed.begin(), placed.end(), [&](const Point& q) {
            return std::hypot(q.x - p.x, q.y - p.y) < 180;
        });
        if (clash) {
            continue;
        }
        placed.push_back(p);
        pointObj(w, p.x, p.y);
    }
    if (placed.size() < 5) {
        throw std::logic_error("free-for-all map without five spots");
    }
    w.EndArray();
    w.Key("pingTai");
    w.StartArray();
    for (size_t i = 0; i < plan.platforms.size(); ++i) {
        auto [px, py] = plan.platforms[i];
        w.StartObject();
        w.Key("x");
        w.Int(px);
        w.Key("y");
        w.Int(py);
        w.Key("angle");
        w.Int(plan.angles[i]);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    w.EndObject();
    w.EndObject();
    return std::string(sb.GetString()) + "\n";
}

void LevelDesigner::writeAll() {
    for (int n = 1; n <= kStoryLevels; ++n) {
        out_.text("mapData/level" + std::to_string(n) + ".json", storyLevel(n));
    }
    for (int n = 1; n <= kFreeMaps; ++n) {
        out_.text("mapData/luanDou" + std::to_string(n) + ".json", freeMap(n));
    }
}

}  // namespace assetgen
