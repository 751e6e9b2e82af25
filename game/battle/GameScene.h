#pragma once

#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Rect.h"
#include "base/Vector.h"
#include "game/battle/BattleSettlement.h"
#include "scene/Layer.h"
#include "ui/CheckBox.h"
#include "ui/Widget.h"

class GlobalParameter;

namespace ax {
class LabelAtlas;
class ParticleSystem;
class PhysicsWorld;
class ProgressTimer;
class Scene;
class Sprite;
class Label;
struct ArmatureEvent;
namespace ui {
class Button;
class Menu;
}  // namespace ui
}  // namespace ax

class GameManager;
class GameRole;

// The layer hosting one battle inside a scene with a physics world: the turn manager, the HUD
// of the human player's combatant, the exit and sound switches and the end-of-battle screens.
// The running battle publishes itself through getInstance(); its turn manager hands its
// combatants and projectiles the battle they fight in when it makes them.
class GameScene : public ax::Layer {
public:
    static ax::Scene* createScene(GlobalParameter& global);
    static GameScene* create(GlobalParameter& global);
    // The battle scene currently alive, or null.
    static GameScene* getInstance() { return _gameScene; }

    bool init() override;
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    ~GameScene() override;

    bool getIsPause() const { return isPause_; }
    void setIsPause(bool pause) { isPause_ = pause; }
    bool getIsGameOver() const { return isGameOver_; }
    void setIsGameOver(bool over) { isGameOver_ = over; }
    bool getIsWin() const { return isWin_; }
    void setIsWin(bool win) { isWin_ = win; }

    GameManager* getGameManager() const { return gameManager_; }
    ax::Layer* getHudLayer() const { return hudLayer_; }
    // The screen boxes of what this scene draws over the battle: HUD pieces, top buttons, the
    // round counter.
    void collectHudAreas(std::vector<ax::Rect>& out) const;

    // HUD, driven by the battle events.
    void updateHuiHe();
    void updatePlayerBar();
    void setSkillMenuEnable(bool enable);
    // Shades the HUD, the exit and sound buttons and the round counter (not an open exit
    // dialog); white takes the shade off.
    void shadeHud(const ax::Color3B& shade);
    void skillMenuCallback(ax::Ref* item);
    // Lists a skill used in this turn; the scene retains the icon until clearUsedSkills.
    void addUsedSkills(ax::Sprite* icon);
    void clearUsedSkills();
    void menuCallbackDaZhao(ax::Ref* sender, ax::ui::Widget::TouchEventType type);

    void pauseMenuCallback(ax::Ref* sender);
    void showExitQueRen();
    void menuCallbackExitQueRen(ax::Ref* sender, ax::ui::Widget::TouchEventType type);
    void menuCallbacksound(ax::Ref* sender, ax::ui::CheckBox::EventType type);
    void menuCallbackmusic(ax::Ref* sender, ax::ui::CheckBox::EventType type);
    void menuCallbackNull(ax::Ref* sender, ax::ui::Widget::TouchEventType type);

    // Drops the weapon-effect frames from the texture cache.
    static void removeAniTextures();

    // End of battle: called once by the turn manager when a side is wiped out.
    void gameOver(bool win);
    void teXiaoEventHandler(const ax::ArmatureEvent& event);
    void showGameOverLevel(float dt);
    void showGameOverLuanDou(float dt);
    void delayNextLuanDou(float dt);
    void menuCallbackGameOverGuanKa(ax::Ref* sender, ax::ui::Widget::TouchEventType type);
    void menuCallbackGameOverLuanDou(ax::Ref* sender, ax::ui::Widget::TouchEventType type);

    static int getLevelGold(int level, int stars);
    // Stars of a won story level from the shots the player released.
    static int getStarsForShots(int shots, int star1, int star2);
    static int getScoreByLianShengDian(int place);
    static int getScoreByWinNum(int streak);

    // Read-outs for tests and the host.
    ax::ProgressTimer* getBloodBar() const { return bloodBar_; }
    ax::ProgressTimer* getBodyPowerBar() const { return bodyPowerBar_; }
    ax::ProgressTimer* getBigMoveGauge() const { return bigMoveGauge_; }
    ax::ui::Button* getBigMoveButton() const { return bigMoveButton_; }
    ax::ui::Menu* getSkillMenu() const { return skillMenu_; }
    ax::LabelAtlas* getHuiHeLabel() const { return huiHeLabel_; }
    ax::Layer* getExitDialog() const { return exitDialog_; }
    void backKeyReleased();
    ax::Layer* getResultLayer() const { return resultLayer_; }
    const ax::Vector<ax::Sprite*>& getUsedSkillIcons() const { return usedSkillIcons_; }
    // Whether the result was stored; false also before the battle is decided.
    bool getRewardBooked() const { return rewardBooked_; }
    // Stars and gold of the last story result (0 before the battle is decided).
    int getResultStars() const { return resultStars_; }
    int getResultGold() const { return resultGold_; }
    // Points of the last free-for-all result.
    int getResultPoints() const { return resultPoints_; }

    explicit GameScene(GlobalParameter& global);

private:
    GlobalParameter& global_;
    void loadBattleResources();
    void initSkillsMenu();
    void initPlayerBloodBar();
    void initTopButtons();
    void initHuiHeCounter();
    void addListeners();
    void showResultAnimation(const std::string& armature, const std::string& animation);
    ax::Layer* buildResultLayer(float frameHeight, ax::Node** frameOut);
    void addDefeatedFigure(GameRole& role);
    void addStoryStars(ax::Node* frame, int stars);
    void addStoryConditions(ax::Node* frame, int stars);
    void addStoryButtons(ax::Node* frame, bool thirdIsStrengthen);
    void addValueRow(ax::Node* frame, const std::string& picture, const ax::Vec2& pos, int value);
    void showLuanDouUnlockNotice();
    // Works out what the battle pays and books it, once, when the battle is decided.
    void settleResult();
    // A failed booking: a warning, and a line on the result frame at `at`.
    void showRewardNotStored(ax::Node* frame, const ax::Vec2& at);
    void showResultNow();
    void removeResultAnimation();
    // Leaves for a new menu hub made through BattleExit; stays put when none is installed.
    void goToHub();
    void goToLoading();

    static GameScene* _gameScene;

    bool isPause_ = false;
    bool isGameOver_ = false;
    bool isWin_ = false;
    GameManager* gameManager_ = nullptr;
    ax::Layer* hudLayer_ = nullptr;
    ax::ui::Menu* skillMenu_ = nullptr;
    ax::ProgressTimer* bloodBar_ = nullptr;
    ax::ProgressTimer* bodyPowerBar_ = nullptr;
    ax::Label* bloodLabel_ = nullptr;
    ax::Label* bodyPowerLabel_ = nullptr;
    ax::ui::Button* bigMoveButton_ = nullptr;
    ax::ProgressTimer* bigMoveGauge_ = nullptr;
    ax::Vector<ax::Sprite*> usedSkillIcons_;
    ax::LabelAtlas* huiHeLabel_ = nullptr;
    ax::Layer* exitDialog_ = nullptr;
    ax::Layer* resultLayer_ = nullptr;
    bool bigMovePulsing_ = false;
    ax::Node* resultAnimation_ = nullptr;  // retained while shown
    // What the result pays, as booked (all zero when the booking failed).
    BattleRewards rewards_;
    bool rewardBooked_ = false;
    bool firstFinishOfLevel1_ = false;
    int resultStars_ = 0;
    int resultGold_ = 0;
    int resultPoints_ = 0;
};
