#pragma once

#include <vector>

#include "base/Vec2.h"
#include "game/battle/GameManager.h"
#include "game/combat/MapPixels.h"
#include "scene/Sprite.h"

class LeaderScene;

// The tutorial's turn manager: the battle's machinery (turns, aiming, firing, camera, solver) on
// a fixed fight on the default map. The tutorial script switches the player's controls on and
// off, and this manager reports back the moments the script waits for: the camera settling, the
// walk to the bell, the end of each shot. The scripted shots always succeed: the shots the
// script relies on fly with a fixed strength and every monster still alive after them dies.
class GameManagerLeader : public GameManager {
public:
    // `script` is the tutorial scene whose steps this battle reports to.
    GameManagerLeader(GlobalParameter& global, LeaderScene* script)
        : GameManager(global), script_(script) {}
    ~GameManagerLeader() override;

    // The script is going away before this manager does.
    void leaveScript() { script_ = nullptr; }
    LeaderScene* script() const { return script_; }

    // ---- layer ----
    void update(float dt) override;
    bool init() override;

    // ---- overridden from the battle's turn manager ----
    // The tutorial never ends by victory or defeat.
    void checkGameOver() override {}
    void initPlayerGuanKa() override;
    void initAttackHint() override;
    void checkAttackTouch(ax::Touch* touch) override;
    void drawPoints(const std::vector<ax::Vec2>& points) override;
    void checkNextAttack(float dt) override;
    void buttonMenuCallback(ax::Ref* sender, ax::ui::Widget::TouchEventType type) override;

    // ---- the script's switches ----
    bool getEnablePlayerControl() const { return enablePlayerControl_; }
    void setEnablePlayerControl(bool on) { enablePlayerControl_ = on; }
    bool getEnablePlayerMove() const { return enablePlayerMove_; }
    void setEnablePlayerMove(bool on) { enablePlayerMove_ = on; }
    bool getEnableShootDotChangeColor() const { return enableShootDotChangeColor_; }
    void setEnableShootDotChangeColor(bool on) { enableShootDotChangeColor_ = on; }

    // ---- markers and monsters the script asks for ----
    void showLingDang();
    void removeLingDang();
    ax::Vec2 getMoveBtnPos() const;
    void showFlyToPosition();
    void removeFlyToPosition();
    // Three monsters in a row; the middle one is the dots' target.
    void createEnemy1();
    // One monster close to the player.
    void createEnemy2();
    // Whether a predicted flight (map-layer points) passes the target monster.
    bool isClearToEnemy(const std::vector<ax::Vec2>& points) const;

    ax::Node* getLingDang() const { return lingDang_; }
    ax::Node* getFlyToMarker() const { return flyToMarker_; }
    const ax::Vec2& getAimTargetPosition() const { return aimTargetPosition_; }
    // The range circle the player aims from is on the screen.
    bool isAttackHintShown() const { return attackRangeCircle_ && attackRangeCircle_->isVisible(); }

    static constexpr const char* kMapPicture = "ingame/map_slc_u_001.png";
    static constexpr const char* kBackgroundPicture = "ingame/map_slc_d_001.jpg";
    // The strength of the shots the script relies on, whatever the drag was.
    static ax::Vec2 fixedShotVelocity() { return ax::Vec2(600, 680) * MapPixels::fromScreen(1); }
    static ax::Vec2 fixedSplitVelocity2() { return ax::Vec2(530, 600) * MapPixels::fromScreen(1); }
    static ax::Vec2 fixedSplitVelocity3() { return ax::Vec2(650, 740) * MapPixels::fromScreen(1); }

protected:
    // The tutorial scene shows the used skills.
    std::unique_ptr<GameManagerBattle> makeCombatBattle() override;

private:
    // Set-up pieces.
    void placeLeaderMap();
    void placeBackground();
    void buildHiddenCountdown();
    void addLeaderCombatant(GamePlayer* player);
    GamePlayer* createMonster(const ax::Vec2& position);
    void showNewGroup(const ax::Vec2& groupCentre);
    // Where a combatant meant for `wanted` stands: on the ground's surface in the same column
    // when the map has ground there, else in the nearest column that has.
    ax::Vec2 groundedSpot(const ax::Vec2& wanted) const;
    ax::Vec2 restingOn(const ax::Vec2& near) const;
    bool hasGroundAt(float x, float belowY) const;
    bool isSolid(const ax::Vec2& mapLayerPoint) const;

    // Frame pieces.
    void checkWalkToBell();
    void onCameraSettled() override;
    void startLeaderTurn();
    void startLeaderHumanTurn(GamePlayer* player);
    void startLeaderComputerTurn(GamePlayer* player);
    void onPlayerAttackOver() override;
    void killLivingMonsters();

    // Touches: the script switches the controls, a cut-in takes no new finger, the camera the
    // script waits for is not the player's to pan, and the hand that points at the range
    // circle goes once the player aims.
    bool acceptsTouches() const override;
    bool acceptsTouchDown() const override;
    bool mayPan() const override;
    void onAimBegun() override;

    // The script's state as this manager needs it.
    LeaderScene* script_;
    bool scriptOver() const;
    int scriptStep() const;
    bool scriptWaitsForCamera() const;
    // A step that asks the player for a shot.
    static bool isShotStep(int step);

    bool enablePlayerControl_ = false;
    bool enablePlayerMove_ = false;
    bool enableShootDotChangeColor_ = false;
    ax::Node* lingDang_ = nullptr;
    // Where the camera looks while a new group is announced.
    ax::Node* groupStage_ = nullptr;
    ax::Node* lingDangFigure_ = nullptr;
    float lingDangScale_ = 1;
    ax::Vec2 lingDangPosition_;
    ax::Vec2 aimTargetPosition_;
    ax::Node* flyToMarker_ = nullptr;
};
