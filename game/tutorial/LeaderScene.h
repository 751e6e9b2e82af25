#pragma once

#include <string>

#include "base/Vec2.h"
#include "base/Vector.h"
#include "game/tutorial/LeaderWaitType.h"
#include "scene/Layer.h"
#include "ui/Widget.h"

class GlobalParameter;

class GameManagerLeader;

namespace ax {
class Scene;
class Sprite;
namespace ui {
class Button;
class Menu;
}  // namespace ui
}  // namespace ax

// The scripted first battle. A small fight run by the tutorial's turn manager, and a script of
// 17 steps on top of it: speech boxes, a pointing hand, a skill bar and the special-attack
// button, each step saying what the player must do next, ending with a 100-gold reward and the
// hub. One instance at a time publishes itself through getInstance(); while it runs, combatants
// and projectiles reach its manager through the battle seam (the global state's tutorial flag).
//
// The definition is split by concern: LeaderScene.cpp (building, speech boxes, hand, skill bar,
// special-attack button, used-skill icons), LeaderSceneSteps.cpp (the script) and
// LeaderSceneGift.cpp (the reward dialog and leaving).
class LeaderScene : public ax::Layer {
public:
    static constexpr int kLastStep = 17;
    static constexpr int kRewardGold = 100;

    // A scene with its own physics world (gravity off until the manager switches it on).
    static ax::Scene* createScene(GlobalParameter& global);
    static LeaderScene* create(GlobalParameter& global);
    static LeaderScene* getInstance() { return instance_; }
    ~LeaderScene() override;
    bool init() override;

    int getLeadStep() const { return leadStep_; }
    void setLeadStep(int step) { leadStep_ = step; }
    LeaderWaitType getLeadWaitType() const { return leadWaitType_; }
    void setLeadWaitType(LeaderWaitType type) { leadWaitType_ = type; }
    bool getLeadOver() const { return leadOver_; }
    void setLeadOver(bool over) { leadOver_ = over; }
    GameManagerLeader* getManager() const { return manager_; }

    // Runs the next step of the script; nothing once the script is over.
    void nextStep();
    void delayNextStep(float dt);

    // A speech box shown after `delay` seconds; until then taps do not advance the script.
    void showDialog(const std::string& text, const ax::Vec2& position, float delay);
    void delayShowDialog(float dt);

    void showHand(const ax::Vec2& position);
    // Pictures the aiming drag: the hand slides by `offset` from `start`, again and again.
    void showHandSlide(const ax::Vec2& start, const ax::Vec2& offset);
    void removeHand();

    void initSkillsMenu();
    void skillMenuCallback(ax::Ref* item);
    void initDaZhaoBtn();
    void menuCallbackDaZhao(ax::Ref* sender, ax::ui::Widget::TouchEventType type);

    // Icons of the skills used this turn; the scene retains them until cleared.
    void addUsedSkills(ax::Sprite* icon);
    void clearUsedSkills();

    void showFirstWeaponGift();
    void menuCallbackGift(ax::Ref* sender, ax::ui::Widget::TouchEventType type);
    // Leaves for the hub, once.
    void leadOver();

    // Read-outs for tests and the host.
    ax::Layer* getDialogLayer() const { return dialogLayer_; }
    ax::Layer* getHudLayer() const { return hudLayer_; }
    bool getDialogPending() const { return dialogPending_; }
    const std::string& getDialogText() const { return dialogText_; }
    ax::Sprite* getHand() const { return hand_; }
    ax::ui::Menu* getSkillMenu() const { return skillMenu_; }
    int getRequiredSkill() const { return requiredSkill_; }
    ax::ui::Button* getDaZhaoButton() const { return daZhaoButton_; }
    const ax::Vector<ax::Sprite*>& getUsedSkills() const { return usedSkills_; }
    ax::Layer* getGiftLayer() const { return giftLayer_; }
    ax::ui::Button* getGiftConfirmButton() const { return giftConfirm_; }
    ax::ui::Button* getGiftCloseButton() const { return giftClose_; }
    int getGiftState() const { return giftState_; }
    bool getLeaving() const { return leaving_; }

private:
    GlobalParameter& global_;
    explicit LeaderScene(GlobalParameter& global);

    void loadTutorialResources();
    void registerTapListener();
    void runStep(int step);
    // The texts of the script, by number 1..8.
    static std::string leaderString(int number);
    ax::Vec2 playerPosition() const;
    void speakAtPlayer(int text, float delay);
    void speakAtTop(int text);
    // The drag that aims a shot to the right.
    void showAimGesture();
    void setControl(bool on, bool dots);
    ax::Vec2 firstSkillButtonPosition() const;
    // Where the reward leads: the hub.
    void goToHub();

    static LeaderScene* instance_;

    int leadStep_ = 0;
    LeaderWaitType leadWaitType_ = WaitCameraSettled;
    bool leadOver_ = false;
    GameManagerLeader* manager_ = nullptr;
    ax::Layer* dialogLayer_ = nullptr;
    ax::Layer* hudLayer_ = nullptr;
    bool dialogPending_ = false;
    std::string dialogText_;
    ax::Vec2 dialogPosition_;
    ax::Sprite* hand_ = nullptr;
    ax::Vec2 handStart_;
    ax::ui::Menu* skillMenu_ = nullptr;
    int requiredSkill_ = 5;
    ax::ui::Button* daZhaoButton_ = nullptr;
    ax::Vector<ax::Sprite*> usedSkills_;
    ax::Layer* giftLayer_ = nullptr;
    ax::ui::Button* giftConfirm_ = nullptr;
    ax::ui::Button* giftClose_ = nullptr;
    int giftState_ = 0;
    bool leaving_ = false;
};
