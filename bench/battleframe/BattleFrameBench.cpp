// CPU time of one headless battle frame: an autoplay story battle with 16 combatants (the
// human and 15 enemies), the shot solver on its worker thread, a fixed 1/60 s frame time and no
// renderer. Median and 99th percentile of the frame times are reported as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Random.h"
#include "game/battle/GameManager.h"
#include "game/battle/GameManagerBattle.h"
#include "game/combat/CombatBattle.h"
#include "game/combat/GamePlayer.h"
#include "game/data/GlobalParameter.h"
#include "game/data/LevelDatas.h"
#include "game/terrain/GameMap.h"
#include "physics/PhysicsWorld.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/SpriteFrameCache.h"
#include "skeleton/WorldClock.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kCombatants = 16;

// Lets the benchmark add a wave of enemies the way a level's wave list would.
class BenchManager : public GameManager {
public:
    void addWave(int count) {
        WaitCreateEnemyData wave{huiHeNum_, {}};
        for (int i = 0; i < count; ++i) {
            EnemyData e;
            e.posX = 150 + static_cast<float>(i) * 110;
            e.posY = 700;
            e.enableMove = true;
            wave.enemyDatas.push_back(e);
        }
        waitCreateEnemyDatas_.insert(waitCreateEnemyDatas_.begin(), wave);
        checkCreateEnemys();
    }
};

void BM_BattleFrame(benchmark::State& state) {
    std::string data = (std::filesystem::temp_directory_path() / "arcshot-bench-battle/").string();
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    ax::FileUtils::getInstance()->setWritablePath(data);
    ax::FileUtils::getInstance()->setSearchPaths({std::string(ARCSHOT_RES_DIR) + "/"});
    ax::Director::getInstance()->reset();
    ax::Director::getInstance()->setDesignResolutionSize(1920, 1080,
                                                         ax::Director::ResolutionPolicy::SHOW_ALL);
    ax::Random::seed(1);
    auto* global = GlobalParameter::getInstance();
    ax::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ingame/ingameUI.plist");
    for (const char* name : {"jinengtexiao", "bisha", "bishashandian", "mubiao1"}) {
        std::string base = std::string("teXiao/") + name;
        global->loadDragonArmatureData(base + "_ske.json", name);
        global->loadDragonTexture(base + "_tex.json", name);
    }
    global->setSelectedGameMode(GameMode::guanKa);
    global->setSelectedLevel(1);
    LevelData level = LevelDatas::getInstance()->getLevelData(1);
    global->cacheMap(GameMap::create("ingame/map_slc_u_001.png"));
    for (size_t i = 0; i < level.pingTaiPositions.size(); ++i) {
        global->cacheMap(GameMap::create("ingame/map_slc_t_001.png"));
    }
    GameManager::setAutoplayDefault(true);
    GameManager::setSolveOnCallingThread(false);
    ax::Scene* scene = ax::Scene::createWithPhysics();
    scene->getPhysicsWorld()->setSubsteps(3);
    auto* manager = new BenchManager();
    GameManagerBattle forward;
    forward.setManager(manager);
    CombatBattle::setCurrentOverride(&forward);
    manager->setPhysicsWorld(scene->getPhysicsWorld());
    manager->init();
    manager->autorelease();
    manager->addWave(kCombatants - static_cast<int>(manager->getPlayers().size()));
    scene->addChild(manager);
    ax::Director::getInstance()->runWithScene(scene);

    std::vector<double> frames;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        ax::WorldClock::getInstance()->advanceTime(kDt);
        ax::Director::getInstance()->mainLoop(kDt);
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(frames.begin(), frames.end());
    state.counters["combatants"] = static_cast<double>(manager->getPlayers().size());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
    state.counters["rounds"] = manager->getHuiHeNum();
    ax::Director::getInstance()->reset();
    CombatBattle::setCurrentOverride(nullptr);
    GlobalParameter::destroyInstanceForTesting();
    ax::UserDefault::destroyInstance();
    std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->Iterations(6000);
BENCHMARK_MAIN();
