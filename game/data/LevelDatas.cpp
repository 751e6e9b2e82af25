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

std::string fullPath(const std::string& file) {
    return ax::FileUtils::getInstance()->fullPathForFilename(file);
}

int numberOf(const LevelData& d) {
    return d.level;
}

int numberOf(const LuanDouLevelData& d) {
    return d.index;
}

// The record of number `n` kept from `path`, or null.
template <class Kept>
auto findKept(const std::vector<Kept>& kept, int n, const std::string& path)
    -> decltype(&kept.front().record) {
    auto it = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) {
        return numberOf(k.record) == n && k.path == path;
    });
    return it == kept.end() ? nullptr : &it->record;
}

}  // namespace

LevelDatas* LevelDatas::getInstance() {
    static LevelDatas* instance = new (std::nothrow) LevelDatas();
    return instance;
}

const LevelData* LevelDatas::findLevel(int n) const {
    return findKept(levels_, n, fullPath(levelFile(n)));
}

const LuanDouLevelData* LevelDatas::findLuanDou(int n) const {
    return findKept(luanDouLevels_, n, fullPath(luanDouFile(n)));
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

template <class Record, class Parse>
bool LevelDatas::load(std::vector<Kept<Record>>& kept, const std::string& file, int n,
                      Parse parse) {
    std::string path = fullPath(file);
    std::string text = ax::FileUtils::getInstance()->getStringFromFile(path.empty() ? file : path);
    Record d;
    std::string wrongType;
    bool parsed = parse(text, n, d, &wrongType);
    std::string problem = readProblem(text, parsed, wrongType);
    if (problem.empty()) {
        problem = LevelCheck::valueProblem(d);
    }
    if (!problem.empty()) {
        problems_[file] = problem;
        return false;
    }
    problems_.erase(file);
    // Instead of a record of that number read from elsewhere.
    std::erase_if(kept, [n](const Kept<Record>& k) { return numberOf(k.record) == n; });
    kept.push_back(Kept<Record>{std::move(path), std::move(d)});
    return true;
}

bool LevelDatas::loadLevelJsonData(int n) {
    return load(levels_, levelFile(n), n, &LevelFileParser::levelFromText);
}

bool LevelDatas::loadLuanDouLevelJsonData(int n) {
    return load(luanDouLevels_, luanDouFile(n), n, &LevelFileParser::luanDouFromText);
}

std::string LevelDatas::getLevelProblem(int n) {
    n = std::clamp(n, 1, kLevelCount);
    // After either half succeeds the second lookup cannot be null, since the parser stores n as
    // the record's level. A battle problem is not put in problems_: the record stays cached and
    // getLevelData still returns it.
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
    // With clamping, 0 asks for level 1 and 25 for level 20. A failed load is recognisable by
    // level 0 in the returned record.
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
