#include "game/data/LevelDatas.h"

#include <algorithm>
#include <new>

#include "platform/FileUtils.h"

namespace {

std::string levelFile(int n) {
    return "mapData/level" + std::to_string(n) + ".json";
}

std::string luanDouFile(int n) {
    return "mapData/luanDou" + std::to_string(n) + ".json";
}

}  // namespace

LevelDatas* LevelDatas::getInstance() {
    static LevelDatas* instance = new (std::nothrow) LevelDatas();
    return instance;
}

const LevelData* LevelDatas::findLevel(int n) const {
    auto it = std::find_if(levels_.begin(), levels_.end(),
                           [n](const LevelData& d) { return d.level == n; });
    return it == levels_.end() ? nullptr : &*it;
}

const LuanDouLevelData* LevelDatas::findLuanDou(int n) const {
    auto it = std::find_if(luanDouLevels_.begin(), luanDouLevels_.end(),
                           [n](const LuanDouLevelData& d) { return d.index == n; });
    return it == luanDouLevels_.end() ? nullptr : &*it;
}

bool LevelDatas::loadLevelJsonData(int n) {
    LevelData d;
    if (!LevelFileParser::levelFromText(
            ax::FileUtils::getInstance()->getStringFromFile(levelFile(n)), n, d)) {
        return false;
    }
    levels_.push_back(std::move(d));
    return true;
}

bool LevelDatas::loadLuanDouLevelJsonData(int n) {
    LuanDouLevelData d;
    if (!LevelFileParser::luanDouFromText(
            ax::FileUtils::getInstance()->getStringFromFile(luanDouFile(n)), n, d)) {
        return false;
    }
    luanDouLevels_.push_back(std::move(d));
    return true;
}

LevelData LevelDatas::getLevelData(int n) {
    n = std::clamp(n, 1, kLevelCount);
    if (!findLevel(n) && !loadLevelJsonData(n)) {
        return LevelData();
    }
    return *findLevel(n);
}

LuanDouLevelData LevelDatas::getLuanDouLevelData(int n) {
    n = std::clamp(n, 1, kLuanDouMapCount);
    if (!findLuanDou(n) && !loadLuanDouLevelJsonData(n)) {
        return LuanDouLevelData();
    }
    return *findLuanDou(n);
}

void LevelDatas::clearCacheForTesting() {
    levels_.clear();
    luanDouLevels_.clear();
}
