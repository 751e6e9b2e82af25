#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/Color.h"
#include "base/Rect.h"
#include "base/Vec2.h"
#include "base/Vector.h"
#include "game/battle/AimGesture.h"
#include "game/battle/AttackMode.h"
#include "game/battle/BattleCamera.h"
#include "game/battle/BattleState.h"
#include "game/battle/GameBattleEvents.h"
#include "game/battle/ShotSolver.h"
#include "game/combat/BombForceToPosition.h"
#include "game/combat/BulletType.h"
#include "game/combat/GameDirection.h"
#include "game/data/LevelRecords.h"
#include "game/terrain/CraterMarks.h"
#include "game/terrain/GameMapOwner.h"
#include "scene/Layer.h"
#include "ui/Widget.h"

class CombatBattle;
class GlobalParameter;
class GameBullet;
class GameManagerBattle;
class GameScene;
class FlightObstacles;
class GameCaculateNullScene;
class GameMap;
class GameObjectBase;
class GamePlayer;

namespace ax {
class Event;
class Label;
class Node;
class PhysicsContact;
class PhysicsWorld;
class ProgressTimer;
class Scene;
class Sprite;
class Touch;
}  // namespace ax

// Runs one battle: owns the map layer with the maps, the combatants and the projectiles, decides
// whose turn it is, counts rounds, lets waves in, detects the end, routes projectile contacts,
// marks craters, turns the human's drag into a shot, asks the shot solver for the computer's
// shots and moves the camera. One class; its definition is split over files by concern
// (turns, set-up, aiming, firing, camera, solver).
class GameManager : public ax::Layer, public GameMapOwner {
public:
    // `scene` is the battle scene that shows this battle's HUD and result; null where there is
    // none (the tutorial).
    explicit GameManager(GlobalParameter& global, GameScene* scene = nullptr);
    ~GameManager() override;

    GlobalParameter& getGlobal() { return global_; }
    GameScene* getScene() const { return scene_; }
    // The scene is going away before this manager does.
    void leaveScene() { scene_ = nullptr; }

    // ---- accessors, then the operations the tutorial's turn manager overrides ----
    AttackMode getAttackMode() const { return attackMode_; }
    void setAttackMode(AttackMode mode) { attackMode_ = mode; }
    bool getIsAttacking() const { return isAttacking_; }
    void setIsAttacking(bool attacking) { isAttacking_ = attacking; }
    bool getIsWaitTouchAttack() const { return isWaitTouchAttack_; }
    void setIsWaitTouchAttack(bool wait) { isWaitTouchAttack_ = wait; }
    GamePlayer* getMainPlayer() const { return mainPlayer_; }
    void setMainPlayer(GamePlayer* player) { mainPlayer_ = player; }
    int getHuiHeNum() const { return state_.round; }
    void setHuiHeNum(int round) { state_.round = round; }
    ax::PhysicsWorld* getPhysicsWorld() const { return physicsWorld_; }
    void setPhysicsWorld(ax::PhysicsWorld* world) {
        physicsWorld_ = world;
        simulateInMapLayer();
    }
    int getCreateEnemyNums() const { return createEnemyNums_; }
    void setCreateEnemyNums(int count) { createEnemyNums_ = count; }
    int getAttackTiems() const { return attackTiems_; }
    void setAttackTiems(int count) { attackTiems_ = count; }
    int getSiDouHuiHe() const { return state_.siDouRound; }
    void setSiDouHuiHe(int round) { state_.siDouRound = round; }
    bool getEnableSiDouMode() const { return state_.siDou; }
    void setEnableSiDouMode(bool on) { state_.siDou = on; }
    // Draws a crater mark at a world position into the maps; only the still existing ground
    // shows it.
    void addDanKeng(const ax::Vec2& position, float radius) override;
    virtual void checkGameOver();
    virtual void checkCreateEnemys();
    virtual void initPlayerGuanKa();
    virtual void initAttackHint();
    virtual void checkAttackTouch(ax::Touch* touch);
    // Ends the human's aiming phase; `fired` tells whether a shot went off.
    virtual void mainPlayerAttackOver(bool fired);
    virtual void drawPoints(const std::vector<ax::Vec2>& points);
    virtual void checkNextAttack(float dt);
    virtual void buttonMenuCallback(ax::Ref* sender, ax::ui::Widget::TouchEventType type);

    // ---- layer ----
    bool init() override;
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;

    // ---- turns ----
    void huiHeEnd();
    void sortAttackSequence();
    static bool sortPlayerAttack(GamePlayer* a, GamePlayer* b);
    bool isEnablePlayerAttack() const;
    void playerDead(GamePlayer* player);
    // A position in map-layer space: every map carves the crater.
    void beAttacked(const ax::Vec2& position, float radius);
    void removeBullet(GameBullet* bullet);
    void eraseBullets(GameBullet* bullet);
    void removeEnabledGroundNode(GameObjectBase* object);
    ax::Vec2 getMapBottom() const;
    void movePlayerTo(GamePlayer* player, const ax::Vec2& mapLayerPosition);
    bool onContactBegin(ax::PhysicsContact& contact);

    // ---- lists ----
    const ax::Vector<GameMap*>& getAllMaps() const { return allMaps_; }
    const ax::Vector<GamePlayer*>& getPlayers() const { return players_; }
    const ax::Vector<GamePlayer*>& getAllPlayers() const { return allPlayers_; }
    const ax::Vector<GameObjectBase*>& getEnabledGroundNodesArr() override {
        return enabledGroundNodesArr_;
    }
    const ax::Vector<GameBullet*>& getBullets() const { return bullets_; }
    ax::Node* getMapLayer() const { return mapLayer_; }
    ax::Node* getUiLayer() const { return uiLayer_; }
    GamePlayer* getCurrentAttacker() const { return currentAttacker_; }
    int getAttackIndex() const { return state_.attackIndex; }
    const BattleState& getBattleState() const { return state_; }
    bool getIsShowingDaZhao() const { return isShowingDaZhao_; }
    float getAttackCountdown() const { return attackCountdown_; }
    float getBattleTime() const { return battleTime_; }
    // -1 while the battle runs, else 1 won / 0 lost, as reported to the scene (also without one).
    int getBattleResult() const { return static_cast<int>(state_.outcome); }
    // The computer behaviour plays the human's turns too (the host's --autoplay).
    void setAutoplay(bool on) { autoplay_ = on; }
    bool getAutoplay() const { return autoplay_; }
    static void setAutoplayDefault(bool on) { autoplayDefault_ = on; }
    // The result of the last battle that ended in this run (-1 none, 0 lost, 1 won) and the
    // round it ended in, for hosts that report it on exit.
    static int getLastBattleResult() { return lastBattleResult_; }
    static int getLastBattleRound() { return lastBattleRound_; }

    // ---- set-up ----
    void intiPlayerLuanDou();

    // ---- aiming ----
    void initMenu();
    void setMoveBtnsVisable(bool visible);
    // The left (1) and right (2) move buttons, for a player's touch to find them.
    ax::Node* getMoveButton(int tag) const;
    void onTouchesBegan(const std::vector<ax::Touch*>& touches, ax::Event* event);
    void onTouchesMoved(const std::vector<ax::Touch*>& touches, ax::Event* event);
    void onTouchesEnded(const std::vector<ax::Touch*>& touches);
    void touchEnd(ax::Touch* touch);
    void showAttackHint();
    void clearAttackHint();
    void showAttackRedLine(bool on);
    void clearBombLines();
    void showFireBombLines(const ax::Vec2& point, const ax::Vec2& velocity);
    // The finger that aims, whether its drag shoots and the shots it sets up.
    const AimGesture& aim() const { return aim_; }

    // ---- firing ----
    void fireMainPlayerBombs();
    // One shot of the human's combatant from a world point.
    void fireBomb(const ax::Vec2& point, const ax::Vec2& velocity);
    // A given projectile of any combatant from a map-layer point.
    void fireBomb(GameBullet* bullet, const ax::Vec2& point, const ax::Vec2& velocity);
    void showDaZhaoAni(GamePlayer* player, bool isMain);
    // Shades what draws over the cut-in's layer, here and in the battle scene's HUD; white
    // takes the shade off.
    void shadeOverCutIn(const ax::Color3B& shade);
    void daZhaoAniEnd();
    void fireWaitAutoBombs();

    // ---- camera ----
    ax::Vec2 moveMap(const ax::Vec2& offset);
    // The part of a move the backdrop's edges allow.
    ax::Vec2 clampMove(const ax::Vec2& offset) const;
    // Who supplies the screen boxes of what the battle scene draws over the map (bars, skill
    // menu, buttons); the camera keeps a turn's fighters out of them and of the manager's own
    // (head icons, move pad, countdown).
    void setHudAreas(std::function<void(std::vector<ax::Rect>&)> areas) {
        hudAreas_ = std::move(areas);
    }
    std::vector<ax::Rect> hudAreas() const;
    // The combatants a turn's framing keeps clear of the HUD: the one the camera follows and
    // his target (the one a computer chose, else the nearest living opponent).
    std::vector<GamePlayer*> framedFighters() const;
    // The framed fighters as the camera rig sees them: each one's figure box and position on
    // the screen.
    std::vector<FramedFigure> framedFigures() const;
    void mapScaleAdd(float amount);
    void shakeMap();
    void shakeEnd();
    void updateCamera(float dt);
    ax::Node* getCameraTarget() const { return cameraTarget_; }
    void setCameraTarget(ax::Node* target) { cameraTarget_ = target; }
    // Following, zoom easing, pinch and shake state of the map layer's camera.
    BattleCamera& camera() { return camera_; }
    const BattleCamera& camera() const { return camera_; }

    // ---- shot solver ----
    // Queued for solving only while no search runs and no result waits; otherwise refused (false)
    // and kept as a shot that fires nothing, dispatched after the waiting results, so the turn
    // that asked still ends. A request that already carries its velocities needs no solving.
    bool pushWaitCaculateBomb(std::unique_ptr<BombForceToPosition> request);
    void startCaculateBombForce();
    void checkCaculateBombForceResult(float dt);
    // A search is running (set only once the worker has taken a request).
    bool getIsCaculating() const { return solver_.isSearching(); }
    bool isStopCaculateThread() const { return solver_.isStopping(); }
    const std::atomic<bool>& stopFlag() const { return solver_.stopFlag(); }
    // Asks the solver thread to stop (a running search ends at its next check); the turn manager
    // joins it when it goes.
    void setStopCaculateThread(bool stop) { solver_.setStopping(stop); }
    ShotSolver& shotSolver() { return solver_; }
    const ShotSolver& shotSolver() const { return solver_; }
    ax::Node* getSimulationLayer() const;
    // Solves every queued request on the calling thread.
    void solvePendingNow();
    // Headless runs that must replay exactly (a seed, a fixed frame time) solve on the main
    // thread inside startCaculateBombForce instead of on the worker, so the frame a shot is
    // fired in does not depend on thread timing.
    static void setSolveOnCallingThread(bool on);
    static bool getSolveOnCallingThread() { return solveOnCallingThread_; }
    // The trajectory preview's positions (map-layer space); with `obstacles` they end at the
    // flight's first contact.
    std::vector<ax::Vec2> predictFlight(GameBullet* bullet, const ax::Vec2& start,
                                        const ax::Vec2& velocity,
                                        const FlightObstacles* obstacles = nullptr);
    // What the human's shot can run into now: the maps' ground and the combatants it would hit.
    FlightObstacles flightObstacles() const;

    // What the combatants and projectiles of this battle are made with: this manager, as they see
    // it.
    CombatBattle& getCombatBattle();

protected:
    // The battle as combatants see it: the scene's HUD shows their used skills.
    virtual std::unique_ptr<GameManagerBattle> makeCombatBattle();
    // Runs once the camera has stopped following its target.
    virtual void onCameraSettled() {}
    // Whether touches are taken at all, and new ones going down; touches that end while they
    // are not are forgotten without effect.
    virtual bool acceptsTouches() const;
    virtual bool acceptsTouchDown() const;
    // Whether a one-finger drag may pan the map now.
    virtual bool mayPan() const { return true; }
    // Runs once a finger has taken the aim.
    virtual void onAimBegun() {}
    // A projectile was retired ("playerAttackOver").
    virtual void onPlayerAttackOver() { playerAttackOverReceived_ = true; }

    // Building: the layers every battle stands on, and the frame loop's schedules.
    bool initLayers();
    void startFrameLoop();

    void beginAim(ax::Touch* touch, const ax::Vec2& location);
    // The angle and power of the aim beside the hint box; none hides them.
    void showAimReading(const SlingshotAim* aim);
    void walkByButton(ax::Ref* sender, ax::ui::Widget::TouchEventType type);
    void stepFrame(float dt);

    // Frame loop pieces.
    void updatePlayersAndBullets(float dt);
    void startNextTurn();
    bool skipDeadPlayers();
    void startHumanTurn(GamePlayer* player);
    void startComputerTurn(GamePlayer* player);
    void advanceAttackIndex();
    void playHumanTurnAutomatically(GamePlayer* player);
    void endAutoplayedHumanTurn();

    // Set-up pieces.
    void chooseBackground();
    void placeMainMap();
    void buildCraterMarks();
    void buildCountdownLabel();
    void registerListeners();
    void placePlatforms(const std::vector<ax::Vec2>& points, const std::vector<float>& angles,
                        const ax::Vec2& anchor);
    GamePlayer* createMainPlayer(const ax::Vec2& position);
    void addCombatant(GamePlayer* player, bool human);
    void layoutHeadIcons(bool enemiesOnly);
    int countEnemies() const;

    // Firing pieces.
    void launchBullet(GameBullet* bullet, const ax::Vec2& point);
    // The direction a combatant arriving at x faces to look at the main player; with `turnMain`
    // the main player turns left to face one arriving on its left.
    GameDirection facingMainPlayer(float x, bool turnMain);
    // An enemy of the level file, facing `facing`, added to the battle with its file's blood,
    // attack, movement and scripted actions and the main player as its target; `wholeRecord`
    // (the level's starting enemies) also takes its defence, speed and weapon from the file.
    void addLevelEnemy(const EnemyData& e, GameDirection facing, bool wholeRecord);
    void fireExtraShots(GamePlayer* shooter, BulletType type, const ax::Vec2& point,
                        const ax::Vec2& velocity);

    // Camera pieces.
    // The battle world simulates in the map layer's space, so the camera moves no body.
    void simulateInMapLayer();
    void handlePan(ax::Touch* touch);
    void handlePinch(ax::Touch* touch);

    // Solver pieces.
    void stopSolver();
    void dispatchResult(BombForceToPosition& request);
    ax::PhysicsWorld* simulationWorld() const;

    // ---- turn state ----
    AttackMode attackMode_ = AttackMode::TouchAttack;
    bool isAttacking_ = false;
    bool isWaitTouchAttack_ = false;
    GamePlayer* mainPlayer_ = nullptr;
    // The selections this battle was made from (mode, level, role, weapon) and what outlives it
    // (the maps cache, the skeleton factory, the free-for-all kill count).
    GlobalParameter& global_;
    GameScene* scene_;
    // The turn order's position, the round, sudden death and the outcome.
    BattleState state_;
    ax::PhysicsWorld* physicsWorld_ = nullptr;
    int createEnemyNums_ = 0;
    int attackTiems_ = 0;
    GamePlayer* currentAttacker_ = nullptr;
    bool waitBeforeNextAttack_ = true;
    bool playerAttackOverReceived_ = false;
    float battleTime_ = 0;
    bool gravityEnabled_ = false;
    float attackCountdown_ = 15;
    bool isShowingDaZhao_ = false;
    bool overReported_ = false;
    bool autoplay_ = autoplayDefault_;
    static bool autoplayDefault_;
    GamePlayer* autoplayedHuman_ = nullptr;
    static int lastBattleResult_;
    static int lastBattleRound_;

    // ---- lists ----
    ax::Vector<GameMap*> allMaps_;
    ax::Vector<GamePlayer*> players_;
    std::unique_ptr<GameManagerBattle> combatBattle_;
    ax::Vector<GamePlayer*> allPlayers_;
    ax::Vector<GameObjectBase*> enabledGroundNodesArr_;
    ax::Vector<GameBullet*> bullets_;
    ax::Vector<GameBullet*> bulletsToErase_;
    std::vector<WaitCreateEnemyData> waitCreateEnemyDatas_;

    // ---- nodes ----
    ax::Node* mapLayer_ = nullptr;
    ax::Node* uiLayer_ = nullptr;
    ax::Sprite* backgroundSprite_ = nullptr;
    ax::Vec2 mapOrigin_;
    std::unique_ptr<CraterMarks> craterMarks_;
    ax::Label* countdownLabel_ = nullptr;
    ax::Scene* simulationScene_ = nullptr;
    GameCaculateNullScene* simulationLayer_ = nullptr;
    ax::Sprite* versusIcon_ = nullptr;

    // ---- free-for-all map kept for the set-up ----
    int luanDouMapType_ = 0;
    std::vector<ax::Vec2> luanDouBornPoints_;
    std::vector<ax::Vec2> luanDouPlatformPoints_;
    std::vector<float> luanDouPlatformAngles_;
    int luanDouRivalBlood_ = 100;
    int luanDouRivalAttack_ = 100;

    // ---- aiming ----
    AimGesture aim_;
    int minAttackRotation_ = 0;
    int maxAttackRotation_ = 90;
    ax::Sprite* attackRangeCircle_ = nullptr;
    ax::ProgressTimer* attackRangeArc_ = nullptr;
    ax::Sprite* attackHintBox_ = nullptr;
    ax::Node* angleLimitLines_ = nullptr;
    ax::Label* aimReadingLabel_ = nullptr;
    ax::Label* aimReadingShadow_ = nullptr;
    ax::Node* bombLinesNode_ = nullptr;
    ax::Sprite* moveButtonsPad_ = nullptr;

    // ---- firing ----
    bool isDaZhaoMainPlayer_ = false;
    ax::Vector<GameBullet*> waitAutoBombs_;
    std::vector<ax::Vec2> waitAutoBombForces_;

    // ---- camera ----
    ax::Node* cameraTarget_ = nullptr;
    BattleCamera camera_;
    ax::Vector<ax::Touch*> panTouches_;
    std::function<void(std::vector<ax::Rect>&)> hudAreas_;

    // ---- shot solver ----
    // The simulation world and layer are the main thread's alone (the trajectory preview, and the
    // solver's request copies are taken from them); the solver's worker flies only its copies.
    // The layer never moves: its world simulates in its space, which is map pixels like the
    // battle's.
    ShotSolver solver_;
    static bool solveOnCallingThread_;

    friend class GameCaculateNullScene;
};
