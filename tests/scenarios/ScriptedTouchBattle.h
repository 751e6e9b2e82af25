#pragma once

// A player's touches in a story battle: the human's turns played only through the engine's input
// queue, one Director frame at a time at a fixed dt, the way the desktop host replays an --input
// script.
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "../game/battle/BattleFixture.h"
#include "base/Angles.h"
#include "events/EventListenerCustom.h"
#include "game/battle/FlightObstacles.h"
#include "game/battle/GameScene.h"
#include "game/battle/ShotRules.h"
#include "game/battle/SlingshotAim.h"
#include "game/combat/GameBullet.h"
#include "game/data/GlobalParameter.h"
#include "game/shell/LoadingGame.h"
#include "physics/PhysicsBody.h"
#include "scene/EventDispatcher.h"
#include "scene/InputQueue.h"

namespace {

constexpr int kFinger = 1;
// Touch points stay this far inside the screen, as a real finger would.
constexpr float kEdge = 20;

// One planned slingshot gesture in design points, and what the battle should make of it.
struct Drag {
    ax::Vec2 down;
    ax::Vec2 up;
    ax::Vec2 velocity;  // the launch velocity the aim formula gives for this drag
    float miss = 1e9f;  // closest predicted approach to the target, map-layer units
    float elevation = 0;
};

std::string describe(const Drag& d) {
    std::ostringstream out;
    out << "drag (" << d.down.x << ", " << d.down.y << ") -> (" << d.up.x << ", " << d.up.y
        << "), elevation " << d.elevation << ", velocity (" << d.velocity.x << ", " << d.velocity.y
        << "), predicted miss " << d.miss;
    return out.str();
}

bool isAlive(const GamePlayer* p) {
    return p->getPlayerStatus() != PlayerStatus::Dead;
}

}  // namespace

// The human's turns played only through the engine's input queue, the way the desktop host
// replays an --input script: a finger goes down near the combatant, drags and is released,
// one Director frame at a time at a fixed dt. The drag for a hit is found from the battle's own
// trajectory preview, the dots a player would watch while dragging.
class ScriptedTouchBattle : public BattleTest {
protected:
    void TearDown() override {
        leaveBattle();
        BattleTest::TearDown();
    }

    void leaveBattle() {
        if (attackOver_) {
            ax::Director::getInstance()->getEventDispatcher()->removeEventListener(attackOver_);
            attackOver_ = nullptr;
        }
        gm = nullptr;
        battleScene = nullptr;
    }

    // Ends this run of the game; the next one reads its state back from the store.
    void restartRun() {
        leaveBattle();
        ax::Director::getInstance()->reset();
        endRun();
        ax::UserDefault::destroyInstance();
    }

    // Story level `level` as `--level N --seed S` starts it: through the battle loading screen.
    void enterStoryLevel(int level, uint32_t seed) {
        ax::Random::seed(seed);
        game()->setSelectedGameMode(GameMode::guanKa);
        game()->setSelectedLevel(level);
        ax::Director::getInstance()->runWithScene(LoadingGame::createScene(*game()));
        awaitBattle(level);
    }

    // Frames until the battle the loading screen builds is running, then takes hold of it.
    void awaitBattle(int level) {
        for (int i = 0; i < 60 * 20 && !entered(); ++i) {
            pump(1);
        }
        ASSERT_TRUE(entered()) << "the battle of level " << level << " never started";
        battleScene = GameScene::getInstance();
        gm = battleScene->getGameManager();
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(gm->getMainPlayer(), nullptr);
        attackOver_ = ax::EventListenerCustom::create(GameBattleEvents::kPlayerAttackOver,
                                                      [this](ax::EventCustom*) { ++attackOvers; });
        gm->getEventDispatcher()->addEventListenerWithFixedPriority(attackOver_, 1);
    }

    static bool entered() {
        return GameScene::getInstance() && GameScene::getInstance()->isRunning();
    }

    // What the host does per frame: nothing but the Director's loop at a fixed dt.
    void pump(int n) {
        for (int i = 0; i < n; ++i) {
            ax::Director::getInstance()->mainLoop(kDt);
            ++frameCount;
        }
    }

    static ax::InputQueue* input() { return ax::Director::getInstance()->getInputQueue(); }

    ax::Vec2 worldOf(ax::Node* node) const {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }

    // The human may aim now and the picture has settled: combatant still, zoom reached.
    bool readyToAim() const {
        GamePlayer* main = gm->getMainPlayer();
        ax::PhysicsBody* body = main->getPhysicsBody();
        bool still = !body || body->getVelocity().length() < 1;
        return gm->isEnablePlayerAttack() && still &&
               std::fabs(gm->getMapLayer()->getScale() - gm->camera().getTargetScale()) < 0.01f &&
               main->getPlayerStatus() == PlayerStatus::Idle;
    }

    GamePlayer* firstLivingEnemy() const {
        for (GamePlayer* p : gm->getPlayers()) {
            if (p->getGameObjType() == GameObjectType::EnemySide && isAlive(p)) {
                return p;
            }
        }
        return nullptr;
    }

    // Whether a map-layer point lies in solid ground of any map.
    bool inGround(const ax::Vec2& mapPoint) const {
        ax::Vec2 world = gm->getMapLayer()->convertToWorldSpace(mapPoint);
        for (GameMap* map : gm->getAllMaps()) {
            if (map->getIsInMapRange(world) && !map->getIsTransparent(world)) {
                return true;
            }
        }
        return false;
    }

    // Where the flight a drag would launch ends, read from the battle's own trajectory preview
    // as the dots show it: launched with the release's nudge from the muzzle, ending at its first
    // contact with the ground or a combatant.
    std::vector<ax::Vec2> preview(const ax::Vec2& start, const ax::Vec2& velocity) {
        FlightObstacles obstacles = gm->flightObstacles();
        return gm->predictFlight(gm->getMainPlayer()->getModeBullet(), start,
                                 ShotRules::nudge(velocity), &obstacles);
    }

    // The tilt the aim reads from the combatant's body.
    int tilt() const { return static_cast<int>(gm->getMainPlayer()->getPlayerMoveDegree()); }

    // The finger for a pull of `drag` that raises the weapon `e` degrees above the body's
    // forward direction: the shot flies along the pull, so the pull's own elevation is the
    // shot's, the body's tilt taken off.
    ax::Vec2 fingerFor(const ax::Vec2& anchor, float e, float drag, bool facingRight) const {
        auto t = static_cast<float>(tilt() % 360);
        float pull = (facingRight ? e - t : e + t) * ax::kDegToRad;
        ax::Vec2 away(std::cos(pull) * drag, std::sin(pull) * drag);
        return anchor + ax::Vec2(facingRight ? -away.x : away.x, -away.y);
    }

    // The launch velocity the aim makes of a finger at `up` for a touch down at `down`.
    ax::Vec2 velocityFor(const ax::Vec2& down, const ax::Vec2& up) const {
        GamePlayer* main = gm->getMainPlayer();
        return SlingshotAim::read(down, up, tilt(), main->getMinAttackRotation(),
                                  main->getMaxAttackRotation())
            .velocity();
    }

    // How far from a combatant's centre a blast of the human's projectile still damages it.
    float blastReach(GamePlayer* enemy) const {
        return gm->getMainPlayer()->getModeBullet()->getRadious() + enemy->getRadious();
    }

    // Where the finger goes down: within reach of the range circle, above the combatant and
    // towards the target, so that a long drag downwards and away still stays on the screen.
    ax::Vec2 anchorFor(bool facingRight) const {
        ax::Size screen = ax::Director::getInstance()->getVisibleSize();
        ax::Vec2 down = worldOf(gm->getMainPlayer()) + ax::Vec2(facingRight ? 150 : -150, 250);
        down.x = std::clamp(down.x, kEdge, screen.width - kEdge);
        down.y = std::clamp(down.y, kEdge, screen.height - kEdge);
        return down;
    }

    static bool onScreen(const ax::Vec2& p) {
        ax::Size screen = ax::Director::getInstance()->getVisibleSize();
        return p.x >= kEdge && p.y >= kEdge && p.x <= screen.width - kEdge &&
               p.y <= screen.height - kEdge;
    }

    // Searches the elevations and pulls the finger can make from `anchor` for the flight that
    // ends closest to `enemy`, judged only by where the battle's own trajectory preview ends,
    // launched from the muzzle as it stands at each elevation: what a player reads off the
    // dots.
    Drag planShotAt(GamePlayer* enemy, const ax::Vec2& anchor, bool facingRight) {
        GamePlayer* main = gm->getMainPlayer();
        ax::Node* layer = gm->getMapLayer();
        ax::Vec2 target = enemy->getPhysicsBody() ? enemy->getPhysicsBody()->getPosition()
                                                  : layer->convertToNodeSpace(worldOf(enemy));
        int lo = static_cast<int>(std::ceil(main->getMinAttackRotation()));
        int hi = static_cast<int>(std::floor(main->getMaxAttackRotation()));
        std::map<int, ax::Vec2> muzzles = main->getAutoFirePoints(lo, hi);
        Drag best;
        for (int e = lo; e <= hi; ++e) {
            ax::Vec2 start = muzzles[e];
            for (float drag = 65; drag <= SlingshotAim::kMaxPull; drag += 4) {
                Drag d;
                d.down = anchor;
                d.up = fingerFor(anchor, static_cast<float>(e), drag, facingRight);
                if (!onScreen(d.up)) {
                    continue;
                }
                d.elevation = static_cast<float>(e);
                d.velocity = velocityFor(d.down, d.up);
                std::vector<ax::Vec2> dots = preview(start, d.velocity);
                d.miss = dots.empty() ? 1e9f : dots.back().distance(target);
                if (d.miss < best.miss) {
                    best = d;
                }
            }
        }
        return best;
    }

    // Moves the held finger to `to` in steps of one frame each, as a scripted gesture does.
    void dragFingerTo(const ax::Vec2& from, const ax::Vec2& to, int steps) {
        for (int i = 1; i <= steps; ++i) {
            input()->touchMoved(kFinger, from + (to - from) * (static_cast<float>(i) / steps));
            pump(1);
        }
    }

    // One shot at `enemy` played as a player does it: finger down near the combatant, a first
    // pull away from the enemy so he turns to face it, then, reading the predicted flight, the
    // pull to the drag that reaches the enemy, and release. Answers the planned drag.
    Drag shootAt(GamePlayer* enemy) {
        GamePlayer* main = gm->getMainPlayer();
        bool facingRight = worldOf(enemy).x > worldOf(main).x;
        ax::Vec2 anchor = anchorFor(facingRight);
        input()->touchBegan(kFinger, anchor);
        pump(1);
        for (int i = 0; i < 120 && main->getPlayerStatus() != PlayerStatus::Aiming; ++i) {
            pump(1);
        }
        EXPECT_EQ(main->getPlayerStatus(), PlayerStatus::Aiming)
            << "the touch at (" << anchor.x << ", " << anchor.y << ") did not start aiming";
        ax::Vec2 first = fingerFor(anchor, 45, 120, facingRight);
        dragFingerTo(anchor, first, 4);
        EXPECT_EQ(main->getDirection() == GameDirection::Right, facingRight)
            << "pulling away from the enemy did not turn the combatant to it";

        Drag d = planShotAt(enemy, anchor, facingRight);
        EXPECT_LT(d.miss, blastReach(enemy))
            << "no drag on the screen reaches the enemy; best " << describe(d);
        dragFingerTo(first, d.up, 10);
        EXPECT_TRUE(gm->aim().isValid()) << describe(d);
        EXPECT_NEAR(gm->aim().shots().main.x, d.velocity.x, 1.0f) << describe(d);
        EXPECT_NEAR(gm->aim().shots().main.y, d.velocity.y, 1.0f) << describe(d);
        input()->touchEnded(kFinger, d.up);
        pump(1);
        return d;
    }

    // Frames until the human may aim (true) or the battle ends or the budget runs out (false).
    // Like a person, the script reacts a moment after the turn came: the range circle is put
    // around the combatant in the frame after the turn starts, not in it.
    bool waitForAim(int budget) {
        constexpr int kReaction = 15;
        int settled = 0;
        for (int i = 0; i < budget; ++i) {
            if (gm->getBattleResult() >= 0) {
                return false;
            }
            settled = readyToAim() ? settled + 1 : 0;
            if (settled > kReaction) {
                return true;
            }
            pump(1);
        }
        return false;
    }

    GameScene* battleScene = nullptr;
    GameManager* gm = nullptr;
    int attackOvers = 0;
    int frameCount = 0;

private:
    ax::EventListenerCustom* attackOver_ = nullptr;
};
