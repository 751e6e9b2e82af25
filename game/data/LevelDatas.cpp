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

// The record of `number` kept from `path`, or null.
template <class Kept, class Number>
auto findKept(const std::vector<Kept>& kept, Number number, const std::string& path)
    -> decltype(&kept.front().record) {
    auto it = std::find_if(kept.begin(), kept.end(),
                           [&](const Kept& k) { return number(k.record) && k.path == path; });
    return it == kept.end() ? nullptr : &it->record;
}

// Keeps `record` as read from `path`, instead of any record of that number from elsewhere.
template <class Kept, class Record, class Number>
void keep(std::vector<Kept>& kept, std::string path, Record record, Number number) {
    kept.erase(
        std::remove_if(kept.begin(), kept.end(), [&](const Kept& k) { return number(k.record); }),
        kept.end());
    kept.push_back(Kept{std::move(path), std::move(record)});
}

}  // namespace

LevelDatas* LevelDatas::getInstance() {
    static LevelDatas* instance = new (std::nothrow) LevelDatas();
    return instance;
}

const LevelData* LevelDatas::findLevel(int n) const {
    return findKept(
        levels_, [n](const LevelData& d) { return d.level == n; }, fullPath(levelFile(n)));
}

const LuanDouLevelData* LevelDatas::findLuanDou(int n) const {
    return findKept(
        luanDouLevels_, [n](const LuanDouLevelData& d) { return d.index == n; },
        fullPath(luanDouFile(n)));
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
    std::string path = fullPath(file);
    std::string text = ax::FileUtils::getInstance()->getStringFromFile(path.empty() ? file : path);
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
    keep(levels_, std::move(path), std::move(d), [n](const LevelData& k) { return k.level == n; });
    return true;
}

bool LevelDatas::loadLuanDouLevelJsonData(int n) {
    std::string file = luanDouFile(n);
    std::string path = fullPath(file);
    std::string text = ax::FileUtils::getInstance()->getStringFromFile(path.empty() ? file : path);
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
    keep(luanDouLevels_, std::move(path), std::move(d),
         [n](const LuanDouLevelData& k) { return k.index == n; });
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
