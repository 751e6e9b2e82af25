#include "BattleWorker.h"

#include <cstdio>
#include <sstream>

#include "base/Random.h"
#include "game/battle/GameManager.h"
#include "game/battle/GameScene.h"
#include "game/data/GlobalParameter.h"
#include "game/shell/LoadingGame.h"
#include "game/shell/LogoScene.h"
#include "game/tutorial/LeaderScene.h"
#include "platform/Application.h"
#include "platform/FileUtils.h"
#include "scene/Director.h"

namespace {
constexpr float kDt = 1.0f / 60;
}

std::string BattleOutcome::toLine() const {
    std::ostringstream s;
    s << "outcome " << result << ' ' << rounds << ' ' << shots << ' ' << stars << ' ' << goldIn
      << ' ' << powerIn << ' ' << goldOut << ' ' << powerOut << ' ' << purchases << ' ' << role
      << ' ' << weapon << " end";
    return s.str();
}

bool BattleOutcome::fromLine(const std::string& line, BattleOutcome& out) {
    std::istringstream s(line);
    std::string head, tail;
    BattleOutcome o;
    s >> head >> o.result >> o.rounds >> o.shots >> o.stars >> o.goldIn >> o.powerIn >> o.goldOut >>
        o.powerOut >> o.purchases >> o.role >> o.weapon >> tail;
    if (!s || head != "outcome" || tail != "end") {
        return false;
    }
    out = o;
    return true;
}

std::string SeriesOutcome::toLine() const {
    std::ostringstream s;
    s << "series " << result << ' ' << wins << ' ' << kills << ' ' << points << ' ' << goldIn << ' '
      << goldOut << ' ' << powerIn << " end";
    return s.str();
}

bool SeriesOutcome::fromLine(const std::string& line, SeriesOutcome& out) {
    std::istringstream s(line);
    std::string head, tail;
    SeriesOutcome o;
    s >> head >> o.result >> o.wins >> o.kills >> o.points >> o.goldIn >> o.goldOut >> o.powerIn >>
        tail;
    if (!s || head != "series" || tail != "end") {
        return false;
    }
    out = o;
    return true;
}

// A fresh save stands where a new player first reaches the hub: the first launch's grant, the
// welcome gift and the tutorial's reward are in hand, and the hub's hints lead to the role page,
// where the policy may spend them before the first battle.
void BattleWorker::arriveAtHub(ShopPolicy::Kind policy) {
    GlobalParameter* gp = GlobalParameter::getInstance();
    gp->addGoldNum(LogoScene::kGiftGold);
    gp->addGoldNum(LeaderScene::kRewardGold);
    ShopPolicy::spend(policy);
}

bool BattleWorker::startGame(const BattleRequest& request) {
    ax::FileUtils::getInstance()->setWritablePath(request.dataDir);
    ax::Random::seed(request.seed);
    // The host's seeded --autoplay rules: computer turns for both sides, shots solved where
    // they are asked for and frames that wait for their textures, so a seed replays exactly.
    GameManager::setAutoplayDefault(true);
    GameManager::setSolveOnCallingThread(true);
    ax::Director::getInstance()->setFramesWaitForLoads(true);
    ax::Application* app = ax::createApplication();
    if (!app || !app->applicationDidFinishLaunching()) {
        return false;
    }
    GlobalParameter* gp = GlobalParameter::getInstance();
    gp->setSelectedPlayer(static_cast<PlayerType>(request.role));
    gp->setSelectedWeaponType(static_cast<WeaponType>(request.weapon));
    return true;
}

bool BattleWorker::resultShown() {
    GameScene* scene = GameScene::getInstance();
    return scene && scene->getResultLayer() != nullptr;
}

BattleOutcome BattleWorker::run(const BattleRequest& request) {
    BattleOutcome out;
    if (!startGame(request)) {
        return out;
    }
    ax::Director* director = ax::Director::getInstance();
    GlobalParameter* gp = GlobalParameter::getInstance();
    gp->setSelectedGameMode(guanKa);
    gp->setSelectedLevel(request.level);
    if (gp->getIsFirstLoad()) {
        arriveAtHub(request.policy);
    }
    out.goldIn = gp->getGoldNum();
    out.powerIn = gp->getZhanDouLi();
    director->replaceScene(LoadingGame::createScene(*GlobalParameter::getInstance()));

    // The result screen books stars, unlock and gold as it opens: that is the end of the battle.
    int shots = 0;
    int rounds = 0;
    for (int frame = 0; frame < kFrameBudget && !resultShown() && !director->isEnded(); ++frame) {
        director->mainLoop(kDt);
        if (GameScene* scene = GameScene::getInstance()) {
            if (GameManager* manager = scene->getGameManager()) {
                shots = manager->getAttackTiems();
                rounds = manager->getHuiHeNum();
            }
        }
    }
    out.shots = shots;
    out.rounds = rounds;
    if (resultShown()) {
        out.result = GameManager::getLastBattleResult();
        out.stars = GameScene::getInstance()->getResultStars();
    }
    out.purchases = ShopPolicy::spend(request.policy);
    out.goldOut = gp->getGoldNum();
    out.powerOut = gp->getZhanDouLi();
    out.role = static_cast<int>(gp->getSelectedPlayer());
    out.weapon = static_cast<int>(gp->getSelectedWeaponType());
    return out;
}

// The hub's free-for-all start: the mode, a level drawn from 6 to 10 (it sets what the battle
// grants the player at its start) and a new streak; then battle after battle as the game leads
// from one victory to the next, until a defeat's result screen pays the series out.
SeriesOutcome BattleWorker::runSeries(const BattleRequest& request) {
    SeriesOutcome out;
    if (!startGame(request)) {
        return out;
    }
    ax::Director* director = ax::Director::getInstance();
    GlobalParameter* gp = GlobalParameter::getInstance();
    gp->setSelectedGameMode(luanDou);
    gp->setSelectedLevel(ax::Random::randomInt(6, 10));
    gp->setLuanDouLianSheng(0);
    out.goldIn = gp->getGoldNum();
    out.powerIn = gp->getZhanDouLi();
    director->replaceScene(LoadingGame::createScene(*GlobalParameter::getInstance()));
    int budget = kFrameBudget;
    for (int frame = 0; frame < budget && !resultShown() && !director->isEnded(); ++frame) {
        director->mainLoop(kDt);
        int streak = gp->getLuanDouLianSheng();
        if (streak > out.wins) {
            out.wins = streak;
            budget = frame + kFrameBudget;
        }
        if (out.wins >= kMaxWins) {
            out.result = 0;
            out.kills = gp->getKillNumLuanDou();
            out.points = GameScene::getScoreByWinNum(out.wins);
            out.goldOut = gp->getGoldNum();
            return out;
        }
    }
    if (resultShown()) {
        out.result = 1;
        out.kills = gp->getKillNumLuanDou();
        out.points = GameScene::getInstance()->getResultPoints();
    }
    out.goldOut = gp->getGoldNum();
    return out;
}
