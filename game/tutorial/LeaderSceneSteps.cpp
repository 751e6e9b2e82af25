// The tutorial's script: what each of the 17 steps does and what it waits for. A step runs once,
// in order; nothing goes back.
#include "game/combat/GamePlayer.h"
#include "game/data/LocalizedStrings.h"
#include "game/tutorial/GameManagerLeader.h"
#include "game/tutorial/LeaderScene.h"
#include "scene/Director.h"
#include "ui/Button.h"
#include "ui/Menu.h"

namespace {

// Offsets added to the player's world position: with the player at (500, 200), speech appears at
// (500, 450) and the aim gesture starts at (600, 500). The big-move pair is the ordinary aim pair
// mirrored left to right.
const ax::Vec2 kAboveThePlayer(0, 250);
constexpr float kTopMargin = 150;
constexpr float kTopDelay = 0.1f;
const ax::Vec2 kAimStart(100, 300);
const ax::Vec2 kAimDrag(-400, -300);
const ax::Vec2 kBigMoveAimStart(-100, 300);
const ax::Vec2 kBigMoveAimDrag(400, -300);

}  // namespace

std::string LeaderScene::leaderString(int number) {
    return LocalizedStrings::getStringByKey("LeaderString_" + std::to_string(number));
}

ax::Vec2 LeaderScene::playerPosition() const {
    // Without a manager or a main player the position is the origin, so speech and gestures are
    // still placed, just relative to (0, 0).
    GamePlayer* player = manager_ ? manager_->getMainPlayer() : nullptr;
    return player ? player->getPlayerAtWorldPositon() : ax::Vec2();
}

void LeaderScene::speakAtPlayer(int text, float delay) {
    showDialog(leaderString(text), playerPosition() + kAboveThePlayer, delay);
}

void LeaderScene::speakAtTop(int text) {
    // Depends on the screen alone, not on the player: a visible area of 1280 x 720 starting at (0,
    // 0) puts the text at (640, 570).
    ax::Rect visible = ax::Director::getInstance()->getVisibleRect();
    showDialog(leaderString(text), ax::Vec2(visible.getMidX(), visible.getMaxY() - kTopMargin),
               kTopDelay);
}

void LeaderScene::showAimGesture() {
    showHandSlide(playerPosition() + kAimStart, kAimDrag);
}

// Uses manager_ without a check, so call it only from steps reached through nextStep(), which has
// already tested it.
void LeaderScene::setControl(bool on, bool dots) {
    manager_->setEnablePlayerControl(on);
    manager_->setEnableShootDotChangeColor(dots);
}

void LeaderScene::nextStep() {
    // Once the last step has set leadOver_, late taps, timers or projectile reports can no longer
    // move the script.
    if (leadOver_ || !manager_) {
        return;
    }
    // The counter moves before the step runs, so a call made while leadStep_ is 3 runs step 4. The
    // dialog layer is emptied in between, because the new step may add its own speech to it.
    ++leadStep_;
    dialogLayer_->removeAllChildren();
    runStep(leadStep_);
}

void LeaderScene::delayNextStep(float /*dt*/) {
    nextStep();
}

void LeaderScene::runStep(int step) {
    // May be null. The steps below then skip only what they do to the player and still set up the
    // rest.
    GamePlayer* player = manager_->getMainPlayer();
    switch (step) {
        case 1:
            speakAtPlayer(1, 0);
            leadWaitType_ = WaitTap;
            break;
        case 2:
            speakAtPlayer(2, 0.4f);
            manager_->showLingDang();
            leadWaitType_ = WaitTap;
            break;
        case 3:
            // Walking is allowed in this step alone; step 4 takes the move buttons away again
            // before aiming begins.
            manager_->setEnablePlayerMove(true);
            manager_->setMoveBtnsVisable(true);
            showHand(manager_->getMoveBtnPos() + ax::Vec2(120, 0));
            leadWaitType_ = WaitWalk;
            break;
        case 4:
            manager_->setEnablePlayerMove(false);
            manager_->setMoveBtnsVisable(false);
            manager_->removeLingDang();
            // Gives back control for a shot. No wait type is set here, since the projectile moves
            // the script on.
            setControl(true, true);
            speakAtTop(3);
            showAimGesture();
            break;
        case 5:
            // Shows nothing of its own: it holds the script until the camera rests, so that step 6
            // brings in the enemy afterwards.
            leadWaitType_ = WaitCameraSettled;
            break;
        case 6:
            manager_->setEnablePlayerControl(false);
            manager_->createEnemy1();
            speakAtTop(4);
            leadWaitType_ = WaitTap;
            break;
        case 7:
            speakAtTop(5);
            // The menu is made before the hand is placed, because the hand points at its first
            // button. requiredSkill_ decides which button ends the wait.
            initSkillsMenu();
            requiredSkill_ = SanShe;
            showHand(firstSkillButtonPosition() + ax::Vec2(0, -40));
            leadWaitType_ = WaitButton;
            break;
        case 8:
            setControl(true, true);
            if (skillMenu_) {
                skillMenu_->setVisible(false);
            }
            showAimGesture();
            break;
        case 9:
            removeHand();
            leadWaitType_ = WaitCameraSettled;
            break;
        case 10:
            speakAtTop(6);
            manager_->setEnablePlayerControl(false);
            manager_->createEnemy2();
            if (player) {
                // The old skills go before the menu is rebuilt, which leaves ZhuQingTing as the
                // one skill this step gives the player.
                player->clearAllSkills();
                player->addHaveSkills(ZhuQingTing);
            }
            initSkillsMenu();
            requiredSkill_ = ZhuQingTing;
            showHand(firstSkillButtonPosition() + ax::Vec2(0, -40));
            manager_->showFlyToPosition();
            leadWaitType_ = WaitButton;
            break;
        case 11:
            // Unlike the other shooting steps, this one turns the dot colour change off.
            setControl(true, false);
            if (skillMenu_) {
                skillMenu_->setVisible(false);
            }
            showAimGesture();
            break;
        case 12:
            manager_->removeFlyToPosition();
            removeHand();
            leadWaitType_ = WaitCameraSettled;
            break;
        case 13:
            speakAtTop(7);
            manager_->setEnablePlayerControl(false);
            leadWaitType_ = WaitTap;
            break;
        case 14:
            speakAtTop(8);
            initDaZhaoBtn();
            if (player) {
                player->setNuQi(100);
            }
            if (daZhaoButton_) {
                showHand(daZhaoButton_->getPosition() + ax::Vec2(20, -20));
            }
            leadWaitType_ = WaitButton;
            break;
        case 15:
            if (player) {
                // Enabled before control returns, so it is in force for the coming shot; the last
                // step disables it again.
                player->setEnableDaZhao(true);
            }
            setControl(true, true);
            if (daZhaoButton_) {
                daZhaoButton_->setVisible(false);
            }
            showHandSlide(playerPosition() + kBigMoveAimStart, kBigMoveAimDrag);
            break;
        case 16:
            removeHand();
            manager_->setEnablePlayerControl(false);
            // The only step that moves on by timer: one second after it starts, whatever the
            // player does.
            scheduleOnce([this](float dt) { delayNextStep(dt); }, 1, "delayNextStep");
            break;
        case kLastStep:
            if (player) {
                player->setEnableDaZhao(false);
            }
            setControl(false, false);
            // Set before the gift is shown, so nothing that happens during the gift can start
            // another step.
            leadOver_ = true;
            showFirstWeaponGift();
            break;
        default:
            break;
    }
}
