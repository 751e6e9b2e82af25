// The cost of one battle frame: an autoplay story battle with 16 combatants (the human and 15
// enemies), the shot solver on its worker thread and a fixed 1/60 s frame time.
//   BM_BattleFrame           headless (no renderer): frame CPU time, median and 99th percentile,
//                            with the physics world's step split out (placing bodies at their
//                            nodes, Chipmunk, writing nodes back) and the step over Chipmunk's own
//                            share as a ratio measured in the same run.
//   BM_RenderedBattleFrame   offscreen GL at 1920 x 1080, on a fresh map or after 20 or 200 craters
//                            along the ground: screens of fill per frame (pixels the triangles
//                            cover, over the screen's), stencil pixels cleared, draw calls.
//   BM_CraterFillRatio       the fill of one still frame after 200 craters over that of the same
//                            frame before them, in one run (goal: at most 1.05).
//   BM_RenderedMemory        resident memory after 1,000 and 10,000 rendered frames, and their
//                            ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/Random.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/GameManager.h"
#include "game/combat/CombatBattle.h"
#include "game/combat/GamePlayer.h"
#include "game/data/GlobalParameter.h"
#include "game/data/LevelDatas.h"
#include "game/data/PasswordVault.h"
#include "game/terrain/GameImage.h"
#include "game/terrain/GameMap.h"
#include "physics/PhysicsWorld.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "renderer/RenderSurface.h"
#include "renderer/Renderer.h"
#include "renderer/TextureCache.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/SpriteFrameCache.h"
#include "skeleton/WorldClock.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kCombatants = 16;
constexpr int kFrameWidth = 1920;
constexpr int kFrameHeight = 1080;

// Lets the benchmark add a wave of enemies the way a level's wave list would.
class BenchManager : public GameManager {
public:
    explicit BenchManager(GlobalParameter& global) : GameManager(global) {}
    void addWave(int count) {
        WaitCreateEnemyData wave{state_.round, {}};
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

    // Carves `count` craters spread over the main map's ground line, as a long battle leaves it.
    void carveCraters(int count, float radius) {
        if (allMaps_.empty()) {
            return;
        }
        GameMap* map = allMaps_.front();
        GameImage* image = map->getImage();
        float width = static_cast<float>(image->getWidth());
        float height = static_cast<float>(image->getHeight());
        for (int i = 0; i < count; ++i) {
            float x = 60 + (width - 120) * static_cast<float>(i) / static_cast<float>(count - 1);
            float y = 0;
            while (y < height && image->getIsClearAtPoint({x, y})) {
                ++y;
            }
            ax::Vec2 world = map->convertToWorldSpace(ax::Vec2(x, height - y));
            beAttacked(mapLayer_->convertToNodeSpace(world), radius);
        }
    }
};

size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// An offscreen GL surface the size of a phone's screen, made once for the whole program.
struct OffscreenGl {
    std::unique_ptr<ax::RenderSurface> surface;
    std::unique_ptr<ax::Renderer> renderer;
    std::string error;

    static OffscreenGl& get() {
        static OffscreenGl gl = [] {
            OffscreenGl g;
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            ax::RenderSurface::Options o;
            o.offscreen = true;
            o.width = kFrameWidth;
            o.height = kFrameHeight;
            o.vsync = false;
            g.surface = ax::RenderSurface::create(o, g.error);
            if (g.surface) {
                g.renderer = std::make_unique<ax::Renderer>();
                if (!g.renderer->init(g.error)) {
                    g.renderer.reset();
                }
            }
            return g;
        }();
        return gl;
    }
};

// The battle the benchmarks run, from the level's data to a running scene.
class BenchBattle {
public:
    explicit BenchBattle(ax::Renderer* renderer) {
        data_ = (std::filesystem::temp_directory_path() / "arcshot-bench-battle/").string();
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        ax::FileUtils::getInstance()->setWritablePath(data_);
        ax::FileUtils::getInstance()->setSearchPaths({std::string(ARCSHOT_RES_DIR) + "/"});
        ax::Director* director = ax::Director::getInstance();
        director->reset();
        director->setFrameSize(kFrameWidth, kFrameHeight);
        director->setDesignResolutionSize(1920, 1080, ax::Director::ResolutionPolicy::SHOW_ALL);
        director->setRenderer(renderer);
        ax::Random::seed(1);
        game_ = std::make_unique<GlobalParameter>(PasswordVault::platform());
        GlobalParameter* global = game_.get();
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
        // The computer's shot search runs inside the frame, so the frame times below include
        // computer turns: with the exact ballistic replica a search costs well under a frame.
        GameManager::setSolveOnCallingThread(true);
        scene_ = ax::Scene::createWithPhysics();
        world_ = scene_->getPhysicsWorld();
        BattleWorld::standard().configure(*world_, false);
        manager_ = new BenchManager(*global);
        manager_->setPhysicsWorld(world_);
        manager_->init();
        manager_->autorelease();
        manager_->addWave(kCombatants - static_cast<int>(manager_->getPlayers().size()));
        scene_->addChild(manager_);
        director->runWithScene(scene_);
    }

    ~BenchBattle() {
        ax::Director::getInstance()->reset();
        ax::Director::getInstance()->setRenderer(nullptr);
        game_.reset();
        ax::UserDefault::destroyInstance();
        ax::SpriteFrameCache::getInstance()->removeSpriteFrames();
        ax::TextureCache::getInstance()->removeAllTextures();
        std::filesystem::remove_all(data_);
    }

    // One frame as the desktop host runs it: the skeleton clock, the frame, the swap.
    void frame() {
        ax::WorldClock::getInstance()->advanceTime(kDt);
        ax::Director::getInstance()->mainLoop(kDt);
        if (OffscreenGl::get().surface && ax::Director::getInstance()->getRenderer()) {
            OffscreenGl::get().surface->swapBuffers();
        }
    }

    BenchManager* manager() const { return manager_; }
    ax::PhysicsWorld* world() const { return world_; }

private:
    std::string data_;
    std::unique_ptr<GlobalParameter> game_;
    ax::Scene* scene_ = nullptr;
    ax::PhysicsWorld* world_ = nullptr;
    BenchManager* manager_ = nullptr;
};

double percentile(std::vector<double> values, int p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() * static_cast<size_t>(p) / 100];
}

void BM_BattleFrame(benchmark::State& state) {
    BenchBattle battle(nullptr);
    // The world is stepped here rather than by the frame loop so that its share can be timed;
    // it runs at the same point of the frame, after the updates.
    battle.world()->setAutoStep(false);
    battle.world()->setProfiling(true);
    std::vector<double> frames, steps;
    for (auto _ : state) {
        using Clock = std::chrono::steady_clock;
        auto start = Clock::now();
        ax::WorldClock::getInstance()->advanceTime(kDt);
        ax::Director::getInstance()->mainLoop(kDt);
        auto stepStart = Clock::now();
        battle.world()->step(kDt);
        auto end = Clock::now();
        frames.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        steps.push_back(std::chrono::duration<double, std::milli>(end - stepStart).count());
    }
    const ax::PhysicsWorld::StepTimes& t = battle.world()->getStepTimes();
    double n = t.steps > 0 ? t.steps : 1;
    double total = t.syncSeconds + t.solveSeconds + t.writeBackSeconds;
    state.counters["combatants"] = static_cast<double>(battle.manager()->getPlayers().size());
    state.counters["median_ms"] = percentile(frames, 50);
    state.counters["p99_ms"] = percentile(frames, 99);
    state.counters["step_mean_ms"] = 1000 * total / n;
    state.counters["step_median_ms"] = percentile(steps, 50);
    state.counters["sync_ms"] = 1000 * t.syncSeconds / n;
    state.counters["chipmunk_ms"] = 1000 * t.solveSeconds / n;
    state.counters["writeback_ms"] = 1000 * t.writeBackSeconds / n;
    // The step over the Chipmunk steps inside it: 1 would be a world that costs nothing itself.
    state.counters["step_over_chipmunk"] = t.solveSeconds > 0 ? total / t.solveSeconds : 0;
    state.counters["placed_per_step"] = t.placedBodies / n;
    state.counters["placed_static_per_step"] = t.placedStaticBodies / n;
    state.counters["rounds"] = battle.manager()->getHuiHeNum();
}

void BM_RenderedBattleFrame(benchmark::State& state) {
    OffscreenGl& gl = OffscreenGl::get();
    if (!gl.renderer) {
        state.SkipWithError(("no offscreen GL: " + gl.error).c_str());
        return;
    }
    BenchBattle battle(gl.renderer.get());
    gl.renderer->setFillMetering(true);
    for (int i = 0; i < 30; ++i) {
        battle.frame();
    }
    auto craters = static_cast<int>(state.range(0));
    if (craters > 0) {
        battle.manager()->carveCraters(craters, 70);
    }
    double screens = 0, cleared = 0, calls = 0, maxScreens = 0;
    for (auto _ : state) {
        battle.frame();
        double fill = gl.renderer->getFillScreens();
        screens += fill;
        maxScreens = std::max(maxScreens, fill);
        cleared += gl.renderer->getStencilClearedPixels() / (double(kFrameWidth) * kFrameHeight);
        calls += gl.renderer->getDrawCalls();
    }
    gl.renderer->setFillMetering(false);
    auto n = static_cast<double>(state.iterations());
    state.counters["craters"] = craters;
    state.counters["fill_screens"] = screens / n;
    state.counters["fill_screens_max"] = maxScreens;
    state.counters["stencil_clear_screens"] = cleared / n;
    state.counters["draw_calls"] = calls / n;
}

void BM_CraterFillRatio(benchmark::State& state) {
    OffscreenGl& gl = OffscreenGl::get();
    if (!gl.renderer) {
        state.SkipWithError(("no offscreen GL: " + gl.error).c_str());
        return;
    }
    constexpr int kFrames = 10;
    constexpr double kGoal = 1.05;
    double ratio = 0, fresh = 0, marked = 0;
    for (auto _ : state) {
        BenchBattle battle(gl.renderer.get());
        for (int i = 0; i < 30; ++i) {
            battle.frame();
        }
        // The same picture twice: nothing moves, not even the camera.
        ax::Director::getInstance()->pause();
        gl.renderer->setFillMetering(true);
        auto meanFill = [&] {
            double sum = 0;
            for (int i = 0; i < kFrames; ++i) {
                battle.frame();
                sum += gl.renderer->getFillScreens();
            }
            return sum / kFrames;
        };
        fresh = meanFill();
        battle.manager()->carveCraters(200, 70);
        marked = meanFill();
        gl.renderer->setFillMetering(false);
        ratio = fresh > 0 ? marked / fresh : 0;
    }
    state.counters["fill_fresh"] = fresh;
    state.counters["fill_200_craters"] = marked;
    state.counters["craters_over_fresh"] = ratio;
    state.counters["goal_met"] = ratio <= kGoal ? 1 : 0;
}

void BM_RenderedMemory(benchmark::State& state) {
    OffscreenGl& gl = OffscreenGl::get();
    if (!gl.renderer) {
        state.SkipWithError(("no offscreen GL: " + gl.error).c_str());
        return;
    }
    for (auto _ : state) {
        BenchBattle battle(gl.renderer.get());
        size_t after1000 = 0;
        for (int i = 1; i <= 10000; ++i) {
            battle.frame();
            if (i == 1000) {
                after1000 = residentBytes();
            }
        }
        size_t after10000 = residentBytes();
        state.counters["rss_1000_mb"] = static_cast<double>(after1000) / (1 << 20);
        state.counters["rss_10000_mb"] = static_cast<double>(after10000) / (1 << 20);
        state.counters["rss_ratio"] =
            after1000 ? static_cast<double>(after10000) / static_cast<double>(after1000) : 0;
    }
}

}  // namespace

BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->Iterations(6000);
BENCHMARK(BM_RenderedBattleFrame)
    ->Arg(0)
    ->Arg(20)
    ->Arg(200)
    ->ArgName("craters")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);
BENCHMARK(BM_CraterFillRatio)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_RenderedMemory)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
