#include "game/data/LevelDatas.h"

#include <algorithm>
#include <new>

#include "game/data/LevelCheck.h"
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

namespace {

// Why `text`, read from `file`, gave no record; empty when `parsed` did.
std::string readProblem(const std::string& text, bool parsed, const std::string& wrongType) {
    if (text.empty()) {
        return "missing or empty";
    }
    if (!wrongType.empty()) {
        return wrongType;
    }
    return parsed ? std::string() : "not a level file (damaged, cut short or another kind)";
}

}  // namespace

bool LevelDatas::loadLevelJsonData(int n) {
    std::string file = levelFile(n);
    std::string text = ax::FileUtils::getInstance()->getStringFromFile(file);
    LevelData d;
    std::string wrongType;
    bool parsed = LevelFileParser::levelFromText(text, n, d, &wrongType);
    std::string problem = readProblem(text, parsed, wrongType);
    if (problem.empty()) {
        problem = LevelCheck::valueProblem(d);
    }
    if (!problem.empty()) {
        problems_[file] = problem;
        return false;
    }
    problems_.erase(file);
    levels_.push_back(std::move(d));
    return true;
}

bool LevelDatas::loadLuanDouLevelJsonData(int n) {
    std::string file = luanDouFile(n);
    std::string text = ax::FileUtils::getInstance()->getStringFromFile(file);
    LuanDouLevelData d;
    std::string wrongType;
    bool parsed = LevelFileParser::luanDouFromText(text, n, d, &wrongType);
    std::string problem = readProblem(text, parsed, wrongType);
    if (problem.empty()) {
        problem = LevelCheck::valueProblem(d);
    }
    if (!problem.empty()) {
        problems_[file] = problem;
        return false;
    }
    problems_.erase(file);
    luanDouLevels_.push_back(std::move(d));
    return true;
}

std::string LevelDatas::getLevelProblem(int n) {
    n = std::clamp(n, 1, kLevelCount);
    std::string problem = findLevel(n) || loadLevelJsonData(n)
                              ? LevelCheck::battleProblem(*findLevel(n))
                              : problems_[levelFile(n)];
    return problem.empty() ? problem : levelFile(n) + ": " + problem;
}

std::string LevelDatas::getLuanDouLevelProblem(int n) {
    n = std::clamp(n, 1, kLuanDouMapCount);
    std::string problem = findLuanDou(n) || loadLuanDouLevelJsonData(n)
                              ? LevelCheck::battleProblem(*findLuanDou(n))
                              : problems_[luanDouFile(n)];
    return problem.empty() ? problem : luanDouFile(n) + ": " + problem;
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
    problems_.clear();
}
