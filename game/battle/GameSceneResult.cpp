// The end of a battle: the victory or defeat animation, the story result with its stars, gold
// and unlocks, and the free-for-all series with its streak, points and payout. Every stored
// value is written the moment it is decided.
#include <algorithm>

#include "actions/DelayTime.h"
#include "actions/FadeIn.h"
#include "actions/MoveBy.h"
#include "actions/RepeatForever.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "game/battle/BattleExit.h"
#include "game/battle/BattleSettlement.h"
#include "game/battle/GameManager.h"
#include "game/battle/GameScene.h"
#include "game/data/GameRole.h"
#include "game/data/GlobalParameter.h"
#include "game/data/LevelDatas.h"
#include "game/data/LocalizedStrings.h"
#include "game/data/MySoundManager.h"
#include "game/data/SavedKeys.h"
#include "game/display/ButtonTouch.h"
#include "game/display/GameCommonUtils.h"
#include "game/display/ScreenLayout.h"
#include "game/display/WarnningLayer.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/Label.h"
#include "scene/LabelAtlas.h"
#include "scene/ParticleSystem.h"
#include "scene/Scale9Sprite.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "skeleton/Animation.h"
#include "skeleton/ArmatureDisplay.h"
#include "skeleton/ArmatureEvent.h"
#include "skeleton/WorldClock.h"
#include "ui/Button.h"

namespace {

constexpr const char* kFont = "fonts/gameFont.fnt";
constexpr const char* kVictoryAnimation = "TXshengli";
constexpr const char* kDefeatAnimation = "TXshibai";
// Many positions inside the frame, such as x 415 for the titles, are hand-set for this width and
// do not follow a change made here. The buttons and the inner panel are computed from the width.
constexpr float kFrameWidth = 841;
// The inner panel stands this much narrower than the frame, so the frame's border shows round it.
constexpr float kPanelInset = 70;
const ax::Color3B kRed(255, 0, 0);
// The look of a lost level.
const ax::Color3B kDefeatRed(214, 40, 32);
// Multiplied into the figure's own colours: red falls to 135/255, about 53%, and blue to 175/255,
// about 69%, so the fighter looks darker and slightly blue.
const ax::Color3B kDefeatTint(135, 140, 175);
constexpr float kDefeatTitleScale = 1.9f;
constexpr float kDefeatSlump = -7;
// About 55% opaque (140 of 255), so the background stays visible through the veil.
constexpr uint8_t kDefeatVeilOpacity = 140;
constexpr const char* kDefeatEmoticon = "biaoqingbao/biaoqingbao_09.png";

// Puts the number in by text replacement instead of printf formatting, so a translated string
// without %d simply comes out unchanged.
std::string formatted(const char* key, int value) {
    std::string text = LocalizedStrings::getStringByKey(key);
    LocalizedStrings::replaceAll(text, "%d", std::to_string(value));
    return text;
}

// Adds the label at z-order 2 of the parent: above the inner panel (1), below the full stars (3)
// and the buttons (4). Returns null when the font cannot be loaded, so callers that go on to
// change the label must test it first.
ax::Label* addBMText(ax::Node* parent, const std::string& text, const ax::Vec2& at,
                     const ax::Vec2& anchor, float scale, const ax::Color3B& colour) {
    ax::Label* label = ax::Label::createWithBMFont(kFont, text);
    if (!label) {
        return nullptr;
    }
    label->setAnchorPoint(anchor);
    label->setScale(scale);
    label->setColor(colour);
    label->setPosition(at);
    parent->addChild(label, 2);
    return label;
}

// Reads the mode currently selected, not a copy taken when the battle began. gameOver,
// showResultNow and buildResultLayer each ask again, so the selection must stay as it is until the
// result is on screen.
bool isLuanDouMode(const GlobalParameter& global) {
    return global.getSelectedGameMode() == luanDou;
}

}  // namespace

// ---- tables ----

int GameScene::getLevelGold(int level, int stars) {
    return BattleSettlement::levelGold(level, stars);
}

// star1 is the bound shown with the three-star condition and star2 the one shown with the two-star
// condition, as addStoryConditions prints them. All three parameters are plain ints, so swapping
// them would still compile.
int GameScene::getStarsForShots(int shots, int star1, int star2) {
    return BattleSettlement::starsForShots(shots, star1, star2);
}

int GameScene::getScoreByLianShengDian(int place) {
    return BattleSettlement::scoreByLianShengDian(place);
}

int GameScene::getScoreByWinNum(int streak) {
    return BattleSettlement::scoreByWinNum(streak);
}

// ---- navigation ----

void GameScene::goToHub() {
    // A null scene leaves the current one running, with the result screen still up and its buttons
    // still usable.
    if (ax::Scene* scene = BattleExit::createHubScene(global_)) {
        ax::Director::getInstance()->replaceScene(scene);
    }
}

// The shared way into another battle: the restart buttons, the next story level and the next
// free-for-all round come through here. What is to be fought must be selected before the call,
// because the loading scene is built at once.
void GameScene::goToLoading() {
    if (ax::Scene* scene = BattleExit::createLoadingScene(global_)) {
        ax::Director::getInstance()->replaceScene(scene);
    }
}

// ---- end of battle ----

void GameScene::gameOver(bool win) {
    // A battle ends once; a second report (both sides wiped out in one blast) changes nothing.
    if (isGameOver_) {
        return;
    }
    isGameOver_ = true;
    if (gameManager_) {
        gameManager_->setStopCaculateThread(true);  // any running search ends
    }
    // Must be set before settleResult, which copies it into the battle facts. buildResultLayer and
    // showGameOverLevel read it again later to choose between the victory and defeat looks.
    isWin_ = win;
    // Settled and stored before anything is shown: a process that ends during the animation
    // must not take the win with it.
    settleResult();
    MySoundManager::stopBGMusic();
    if (!win) {
        MySoundManager::playSoundEffect("sound/gameover.ogg", false);
        showResultAnimation("shibai", kDefeatAnimation);
        return;
    }
    MySoundManager::playSoundEffect("sound/shengli.ogg", false);
    // A won free-for-all round has no result screen: after one second the next battle loads and
    // the streak carries on. From here the free-for-all result is therefore reached only through a
    // defeat.
    if (isLuanDouMode(global_)) {
        scheduleOnce([this](float dt) { delayNextLuanDou(dt); }, 1.0f, "delayNextLuanDou");
        return;
    }
    showResultAnimation("shengli", kVictoryAnimation);
}

// Collects the facts of the battle, lets BattleSettlement work out the rewards from them, then
// stores those rewards in one booking. The facts are read before anything is written, so the
// settlement sees the unlocks, streak and points as they stood before this battle.
void GameScene::settleResult() {
    GlobalParameter* gp = &global_;
    ax::UserDefault* store = ax::UserDefault::getInstance();
    BattleFacts facts;
    facts.mode = gp->getSelectedGameMode();
    facts.win = isWin_;
    facts.level = gp->getSelectedLevel();
    // Without a turn manager the battle counts as having zero shots.
    facts.shots = gameManager_ ? gameManager_->getAttackTiems() : 0;
    LevelData data = LevelDatas::getInstance()->getLevelData(facts.level);
    facts.star1 = data.star1;
    facts.star2 = data.star2;
    facts.luanDouUnlocked = store->getBoolForKey(SavedKeys::luanDouUnlock);
    facts.level4Unlocked = gp->getIsLevelUnlock(4);
    facts.streak = gp->getLuanDouLianSheng();
    facts.kills = gp->getKillNumLuanDou();
    facts.storedPoints = gp->getLuanDouJiFen();
    BattleRewards rewards = BattleSettlement::settle(facts);
    // Has to be read before the booking, which sets this key to 1 for level 1 whether the level
    // was won or lost. showGameOverLevel uses the flag to offer strengthening in place of the next
    // level.
    firstFinishOfLevel1_ = facts.mode == guanKa && facts.level == 1 &&
                           store->getIntegerForKey(SavedKeys::firstFinishLevel1) == 0;

    // A won round only moves the streak on. Leaving here skips the booking and the streak reset
    // below, and the result read-outs keep the values they had. rewardBooked_ is true because
    // there was nothing to store that could fail.
    if (facts.mode == luanDou && facts.win) {
        // Nothing is stored until the series ends.
        gp->setLuanDouLianSheng(rewards.streak);
        rewards_ = rewards;
        rewardBooked_ = true;
        return;
    }
    // One booking: a crash never leaves the next level unlocked without the gold of this one.
    rewardBooked_ = gp->book([&] {
        if (facts.mode == luanDou) {
            gp->setLuanDouJiFen(rewards.storedPoints);
        } else {
            if (rewards.unlockLevel > 0) {
                gp->setLevelUnlock(rewards.unlockLevel);
            }
            gp->setLevelStar(facts.level, rewards.stars);
            if (facts.level == 1) {
                store->setIntegerForKey(SavedKeys::firstFinishLevel1, 1);
            }
            if (rewards.opensLuanDou) {
                store->setBoolForKey(SavedKeys::luanDouUnlock, true);
            }
        }
        if (rewards.gold > 0) {
            gp->addGoldNum(rewards.gold);
        }
    });
    // The screen shows only what was stored.
    rewards_ = rewardBooked_ ? rewards : BattleRewards();
    if (facts.mode == luanDou) {
        // The series is over, paid or not: a new run must not pay the same wins again.
        gp->setLuanDouLianSheng(0);
    }
    // Copied from rewards_ and not from the local rewards, so after a failed booking the read-outs
    // report zero, just as the screen does.
    resultStars_ = rewards_.stars;
    resultGold_ = rewards_.gold;
    resultPoints_ = rewards_.points;
}

// Plays the animation once and leaves the rest to its COMPLETE event: teXiaoEventHandler then
// schedules both the result screen and the removal of the display. If any step of the set-up
// fails, the result is scheduled directly, so the battle still reaches its end screen.
void GameScene::showResultAnimation(const std::string& armature, const std::string& animation) {
    ax::Node* node = global_.buildDragonArmatureDisplay(armature, "jinengtexiao", "");
    auto* display = dynamic_cast<ax::ArmatureDisplay*>(node);
    // The order of the tests matters: play is called only once the display and its animation are
    // known to exist, and it starts the animation as part of the test.
    if (!display || !display->getAnimation() || !display->getAnimation()->play(animation, 1)) {
        // Without the animation art the result still has to come.
        scheduleOnce([this](float) { showResultNow(); }, 0.1f, "showResult");
        return;
    }
    ax::WorldClock::getInstance()->add(display->getArmature());
    display->setPosition(ScreenLayout::visibleCentre());
    display->setScale(2);
    addChild(display, 10);
    // Held until removeResultAnimation: disposing the display takes it off the scene, which
    // would otherwise free it while we still point at it.
    display->retain();
    resultAnimation_ = display;
    display->addEventListener(ax::ArmatureEvent::COMPLETE, [this](const ax::ArmatureEvent& event) {
        teXiaoEventHandler(event);
    });
}

void GameScene::teXiaoEventHandler(const ax::ArmatureEvent& event) {
    if (event.type != ax::ArmatureEvent::COMPLETE) {
        return;
    }
    // The result follows after 0.1 seconds, while the removal below is scheduled with no delay, so
    // the animation is gone before the result layer appears. The names must match the ones
    // gameOver passes to showResultAnimation.
    if (event.animationName == kVictoryAnimation || event.animationName == kDefeatAnimation) {
        scheduleOnce([this](float) { showResultNow(); }, 0.1f, "showResult");
    }
    // The display is still delivering this event: take it away once the frame is done.
    scheduleOnce([this](float) { removeResultAnimation(); }, 0, "removeResultAnimation");
}

// May be called again without harm, since the pointer is cleared at the end. The release balances
// the retain in showResultAnimation and must come after the last use of the node, because it may
// free it.
void GameScene::removeResultAnimation() {
    if (!resultAnimation_) {
        return;
    }
    if (auto* display = dynamic_cast<ax::ArmatureDisplay*>(resultAnimation_)) {
        display->dispose();
    }
    resultAnimation_->removeFromParent();
    resultAnimation_->release();
    resultAnimation_ = nullptr;
}

// An existing result layer means the result is already showing; building a second one would stack
// two screens and repeat the warnings.
void GameScene::showResultNow() {
    if (resultLayer_) {
        return;
    }
    if (isLuanDouMode(global_)) {
        showGameOverLuanDou(0);
    } else {
        showGameOverLevel(0);
    }
}

void GameScene::delayNextLuanDou(float) {
    goToLoading();
}

// Builds what the story and free-for-all results share: background, petals or veil, the fighter on
// his stand, and the frame. It sets resultLayer_, which the other result methods add to, so it has
// to run before them. The frame is handed back through frameOut and is null when its picture
// cannot be loaded.
ax::Layer* GameScene::buildResultLayer(float frameHeight, ax::Node** frameOut) {
    resultLayer_ = ax::Layer::create();
    addChild(resultLayer_, 2);
    ax::Director* director = ax::Director::getInstance();
    ax::Size visible = director->getVisibleSize();
    ax::Vec2 centre = ScreenLayout::visibleCentre();

    // This full-screen button lies below the frame and its buttons, so it receives the touches
    // that miss them.
    if (ax::ui::Button *swallow = GameCommonUtils::getFullScreenButton(
            [this](ax::Ref* sender, ax::ui::Widget::TouchEventType type) {
                menuCallbackNull(sender, type);
            })) {
        resultLayer_->addChild(swallow);
    }
    ScreenLayout::addBackground(resultLayer_);
    // A lost story level is not celebrated: no petals, the day dimmed, the fighter downcast.
    bool defeated = !isWin_ && !isLuanDouMode(global_);
    if (!defeated) {
        if (ax::ParticleSystem* petals = ax::ParticleSystem::create("teXiao/huaban.plist")) {
            petals->setPosition(director->getVisibleOrigin() +
                                ax::Vec2(visible.width / 2, visible.height));
            petals->setScale(2);
            resultLayer_->addChild(petals, 100);
        }
    } else if (ax::Sprite* veil = ax::Sprite::create("gameUI/bisha_zhezhao.png")) {
        ax::Size own = veil->getContentSize();
        if (own.width > 0 && own.height > 0) {
            // Stretches the veil over the visible area, with 0.01 added so that rounding leaves no
            // uncovered edge. A veil 100 wide on a view 1920 wide gets scale 19.21 and covers
            // 1921. The size test above prevents a division by zero.
            veil->setScale(visible.width / own.width + 0.01f, visible.height / own.height + 0.01f);
        }
        veil->setPosition(centre);
        veil->setOpacity(kDefeatVeilOpacity);
        veil->setName("defeatVeil");
        resultLayer_->addChild(veil, 0);
    }
    if (ax::Sprite* stand = ax::Sprite::create("gameUI/tubiao_juesepingtai.png")) {
        stand->setPosition(ax::Vec2(400, 250));
        // The two moves cancel out, so the stand sways 10 units and back each second without
        // drifting away.
        stand->runAction(ax::RepeatForever::create(
            ax::Sequence::create({ax::MoveBy::create(0.5f, ax::Vec2(10, 0)),
                                  ax::MoveBy::create(0.5f, ax::Vec2(-10, 0))})));
        resultLayer_->addChild(stand, 1);
    }
    GameRole* role = global_.getSelectedRole();
    if (role && defeated) {
        addDefeatedFigure(*role);
    } else if (role) {
        if (ax::Node* figure = role->getRoleArmatureDisplayMainStart()) {
            // The role's display is shared with other screens; borrow it without stopping it.
            if (figure->getParent()) {
                // A node can have only one parent, so it must leave the old one before addChild
                // below. Passing false keeps its running actions and schedules, which a cleanup
                // would end.
                figure->removeFromParentAndCleanup(false);
            }
            role->activeArmature(global_.getSelectedWeapon());
            figure->setPosition(ax::Vec2(440, 330));
            resultLayer_->addChild(figure, 2);
        }
    }
    ax::Scale9Sprite* frame = ax::Scale9Sprite::create("gameUI/kuangti_dakuangti.png");
    if (frame) {
        frame->setPreferredSize(ax::Size(kFrameWidth, frameHeight));
        // Shifting the centre by half the width puts the frame's left edge at the middle of the
        // screen, which leaves the left side to the fighter.
        frame->setPosition(centre + ax::Vec2(kFrameWidth / 2, 0));
        resultLayer_->addChild(frame, 3);
    }
    *frameOut = frame;
    return resultLayer_;
}

void GameScene::addDefeatedFigure(GameRole& role) {
    // A figure of its own: the shared start-panel display must keep its colours for the hub.
    ax::Node* figure = role.buildPlayerStandAni();
    if (!figure) {
        return;
    }
    role.holdWeapon(figure, global_.getSelectedWeapon());
    figure->setScale(1.4f);
    figure->setRotation(kDefeatSlump);
    figure->setColor(kDefeatTint);
    figure->setPosition(ax::Vec2(440, 320));
    figure->setName("defeatedFigure");
    resultLayer_->addChild(figure, 2);
    if (ax::Sprite* sad = ax::Sprite::create(kDefeatEmoticon)) {
        sad->setScale(1.5f);
        sad->setPosition(ax::Vec2(545, 700));
        sad->setName("defeatEmoticon");
        sad->runAction(ax::RepeatForever::create(
            ax::Sequence::create({ax::MoveBy::create(0.8f, ax::Vec2(0, -12)),
                                  ax::MoveBy::create(0.8f, ax::Vec2(0, 12))})));
        resultLayer_->addChild(sad, 3);
    }
}

// Draws a caption, a box to its right and the number inside the box. If a picture is missing, the
// row ends at that point and keeps what was already added.
void GameScene::addValueRow(ax::Node* frame, const std::string& picture, const ax::Vec2& pos,
                            int value) {
    ax::Sprite* caption = ax::Sprite::create(picture);
    if (!caption) {
        return;
    }
    caption->setPosition(pos);
    frame->addChild(caption, 2);
    ax::Sprite* box = ax::Sprite::create("gameUI/kuangti_shuxing.png");
    if (!box) {
        return;
    }
    ax::Size captionSize = caption->getContentSize();
    ax::Size boxSize = box->getContentSize();
    // Both pictures are placed by their centres, so half of each width is added to leave a gap of
    // 20. With a caption 200 wide at x 250 and a box 300 wide, the box centre is at 250 + 100 + 20
    // + 150 = 520: the caption ends at 350 and the box begins at 370.
    box->setPosition(pos + ax::Vec2(captionSize.width / 2 + 20 + boxSize.width / 2, 0));
    frame->addChild(box, 2);
    if (ax::LabelAtlas* number = GameCommonUtils::getNumTxetAtlax(std::to_string(value))) {
        number->setAnchorPoint(ax::Vec2(0.5f, 0.5f));
        number->setColor(kRed);
        number->setPosition(ax::Vec2(150, 40));
        box->addChild(number);
    }
}

// Shows the story result from rewards_, which settleResult has already filled; nothing is
// calculated or stored here. Without a frame, the hint and the notices still appear on the result
// layer.
void GameScene::showGameOverLevel(float) {
    removeAniTextures();
    ax::Node* frame = nullptr;
    buildResultLayer(900, &frame);
    int level = global_.getSelectedLevel();
    int stars = rewards_.stars;

    // After a defeat the hint says what helps: the third button leads to strengthening.
    const char* hintKey = isWin_ ? "GuoGuanTiShi" : "shiBaiTiShi";
    if (ax::Label* hint = ax::Label::createWithBMFont(
            kFont, LocalizedStrings::getStringByKey(hintKey), ax::TextHAlignment::CENTER)) {
        hint->setScale(0.8f);
        hint->setColor(kRed);
        // The content size does not include the scale, hence the factor 0.8. A hint 500 wide is
        // centred at 500 * 0.8 / 2 + 30 = 230, so its left edge stays 30 from the border whatever
        // the length of the translation.
        hint->setPosition(ax::Director::getInstance()->getVisibleOrigin() +
                          ax::Vec2(hint->getContentSize().width * 0.8f / 2 + 30, 60));
        resultLayer_->addChild(hint, 3);
    }
    if (frame) {
        addBMText(frame, formatted("guanKa", level), ax::Vec2(415, 820), ax::Vec2(0.5f, 0.5f), 1,
                  ax::Color3B(255, 255, 0));
        if (ax::Scale9Sprite* panel = ax::Scale9Sprite::create("gameUI/kuangti_tongyong1.png")) {
            panel->setPreferredSize(ax::Size(kFrameWidth - kPanelInset, 580));
            panel->setPosition(ax::Vec2(kFrameWidth / 2, 500));
            frame->addChild(panel, 1);
        }
        addStoryStars(frame, stars);
        if (!isWin_) {
            // Stamped across the empty stars, so the first thing read is that the level was lost.
            if (ax::Label* title = addBMText(
                    frame, LocalizedStrings::getStringByKey("shiBaiBiaoTi"), ax::Vec2(415, 660),
                    ax::Vec2(0.5f, 0.5f), kDefeatTitleScale, kDefeatRed)) {
                title->setRotation(-8);
                title->setName("defeatTitle");
                // addBMText placed the title at 2, level with the empty stars; 4 lifts it clear of
                // them.
                title->setLocalZOrder(4);
            }
        }
        addStoryConditions(frame, stars);
        addValueRow(frame, "gameUI/ziti_huodejinbi.png", ax::Vec2(250, 300), rewards_.gold);
        // No level follows the last one: leading past it would start a battle without enemies.
        bool lastLevel = level >= LevelDatas::kLevelCount;
        // Nothing stored, nothing unlocked: the way on is again or strengthen, as after a defeat.
        addStoryButtons(frame, !isWin_ || !rewardBooked_ || firstFinishOfLevel1_ || lastLevel);
    }
    // A failed booking zeroes rewards_, so there is no unlock to announce and the notice is
    // skipped. The frame may be null here; the warning is shown all the same.
    if (!rewardBooked_) {
        showRewardNotStored(frame, ax::Vec2(415, 745));
        return;
    }
    showLuanDouUnlockNotice();
}

void GameScene::showRewardNotStored(ax::Node* frame, const ax::Vec2& at) {
    if (frame) {
        if (ax::Label* line = addBMText(frame, LocalizedStrings::getStringByKey("jiangLiWeiBaoCun"),
                                        at, ax::Vec2(0.5f, 0.5f), 0.8f, kRed)) {
            line->setName("rewardNotStored");
        }
    }
    if (WarnningLayer* warning =
            WarnningLayer::create(LocalizedStrings::getStringByKey("baoCunShiBaiTiShi"))) {
        warning->setName("rewardNotStoredWarning");
        // Above the petals at 100 and the frame at 3, so nothing on the result layer hides the
        // warning.
        resultLayer_->addChild(warning, 200);
    }
}

// Draws three empty stars and lays the earned ones over them. With two stars, i = 0 and 1 get a
// full star and i = 2 stays empty.
void GameScene::addStoryStars(ax::Node* frame, int stars) {
    for (int i = 0; i < 3; ++i) {
        ax::Vec2 at(220 + 190.0f * i, 660);
        if (ax::Sprite* empty = ax::Sprite::create("gameUI/tubiao_xingxing2.png")) {
            empty->setScale(2);
            empty->setPosition(at);
            frame->addChild(empty, 2);
        }
        if (i >= stars) {
            continue;
        }
        ax::Sprite* full = ax::Sprite::create("gameUI/tubiao_xingxing1.png");
        if (!full) {
            continue;
        }
        full->setScale(10);
        full->setOpacity(0);
        full->setPosition(at);
        full->setName("star" + std::to_string(i));
        frame->addChild(full, 3);
        // Each star waits half a second longer than the one before, then fades in while shrinking
        // from scale 10 to 2. Three stars start at 0, 0.5 and 1 second, and the last has landed
        // after 1.5 seconds.
        full->runAction(ax::Sequence::create(
            {ax::DelayTime::create(0.5f * i),
             ax::Spawn::create({ax::FadeIn::create(0.5f), ax::ScaleTo::create(0.5f, 2)})}));
    }
}

void GameScene::addStoryConditions(ax::Node* frame, int stars) {
    LevelData data = LevelDatas::getInstance()->getLevelData(global_.getSelectedLevel());
    struct Row {
        std::string text;
        float y;
        bool met;
    };
    // The ticks follow the stars granted and do not compare the shots again, so they agree with
    // the stars drawn above, also when a failed booking left zero. The rows run upwards: one star
    // at the bottom, three at the top.
    const Row rows[] = {{LocalizedStrings::getStringByKey("StarLevelString_1"), 390, stars >= 1},
                        {formatted("StarLevelString_2", data.star2), 460, stars >= 2},
                        {formatted("StarLevelString_3", data.star1), 530, stars >= 3}};
    for (const Row& row : rows) {
        addBMText(frame, row.text, ax::Vec2(80, row.y), ax::Vec2(0, 0.5f), 0.9f, kRed);
        ax::Sprite* box = ax::Sprite::create("gameUI/kuangti_duihaokuang.png");
        if (!box) {
            continue;
        }
        box->setPosition(ax::Vec2(690, row.y));
        frame->addChild(box, 2);
        if (!row.met) {
            continue;
        }
        if (ax::Sprite* tick = ax::Sprite::create("gameUI/tubiao_duihao_.png")) {
            ax::Size size = box->getContentSize();
            tick->setPosition(ax::Vec2(size.width / 2, size.height / 2));
            tick->setName("tick");
            box->addChild(tick);
        }
    }
}

namespace {

// Buttons on one screen share a callback, which tells them apart by tag alone, so a tag passed
// here must match a case in that callback. A missing caption picture still leaves a working
// button.
ax::ui::Button* addResultButton(ax::Node* frame, const char* frameImage, const char* caption,
                                float captionScale, int tag, const ax::Vec2& at,
                                const ax::ui::Widget::TouchCallback& callback) {
    ax::ui::Button* button = ax::ui::Button::create(frameImage);
    if (!button) {
        return nullptr;
    }
    if (std::string(frameImage) == "gameUI/kuangti_tongyong2.png") {
        // A stretchable frame: at its own size two neighbouring buttons would overlap.
        button->setScale9Enabled(true);
        button->setContentSize(ax::Size(180, 100));
    }
    button->setTag(tag);
    button->setPosition(at);
    button->addTouchEventListener(callback);
    if (ax::Sprite* picture = ax::Sprite::create(caption)) {
        // Read after the resize above, so the picture is centred on the final size: at (90, 50)
        // for a 180 by 100 button.
        ax::Size size = button->getContentSize();
        picture->setScale(captionScale);
        picture->setPosition(ax::Vec2(size.width / 2, size.height / 2));
        button->addChild(picture, 1);
    }
    frame->addChild(button, 4);
    return button;
}

}  // namespace

void GameScene::addStoryButtons(ax::Node* frame, bool thirdIsStrengthen) {
    auto callback = [this](ax::Ref* sender, ax::ui::Widget::TouchEventType type) {
        menuCallbackGameOverGuanKa(sender, type);
    };
    float width = frame->getContentSize().width;
    // With a frame 841 wide the first two buttons are centred at about 168 and 361. That is 193
    // apart for a width of 180, which leaves a gap of about 13.
    addResultButton(frame, "gameUI/kuangti_tongyong2.png", "gameUI/anniu_zhuye.png", 1, 1,
                    ax::Vec2(0.2f * width, 140), callback);
    addResultButton(frame, "gameUI/kuangti_tongyong2.png", "gameUI/anniu_chongxinkaishi.png", 1, 2,
                    ax::Vec2(0.4f * width + 25, 140), callback);
    ax::Vec2 third(0.7f * width + 30, 140);
    if (!thirdIsStrengthen) {
        addResultButton(frame, "gameUI/anniu_tongyong.png", "gameUI/ziti_xiayiguan.png", 1, 3,
                        third, callback);
        return;
    }
    ax::ui::Button* strengthen = addResultButton(
        frame, "gameUI/anniu_tongyong.png", "gameUI/ziti_qianghua.png", 1.2f, 4, third, callback);
    if (!strengthen) {
        return;
    }
    if (ax::Sprite* hand = ax::Sprite::create("gameUI/tubiao_shouzhi.png")) {
        ax::Size size = strengthen->getContentSize();
        // The hand is a child of the frame, not of the button, so its place is worked out in frame
        // coordinates from the button's centre: just beyond the upper right corner.
        hand->setPosition(third + ax::Vec2(size.width / 2 + 20, size.height / 2));
        hand->setName("pointingHand");
        hand->runAction(ax::RepeatForever::create(
            ax::Sequence::create({ax::MoveBy::create(0.5f, ax::Vec2(0, -40)),
                                  ax::MoveBy::create(0.5f, ax::Vec2(0, 40))})));
        frame->addChild(hand, 5);
    }
}

void GameScene::showLuanDouUnlockNotice() {
    // The key was set with the booking; the notice shows with the result that set it.
    if (!rewards_.opensLuanDou) {
        return;
    }
    if (WarnningLayer* notice =
            WarnningLayer::create(LocalizedStrings::getStringByKey("luanDouKaiQiTiShi"))) {
        notice->setName("luanDouUnlockNotice");
        resultLayer_->addChild(notice, 200);
    }
}

void GameScene::menuCallbackGameOverGuanKa(ax::Ref* sender, ax::ui::Widget::TouchEventType type) {
    // Null unless this touch event counts as a click on the button, so the other touch phases end
    // here.
    auto* node = ButtonTouch::clickedOn(sender, type);
    if (!node) {
        return;
    }
    GlobalParameter* gp = &global_;
    switch (node->getTag()) {
        case 1:
            goToHub();
            break;
        case 2:
            goToLoading();
            break;
        case 3:
            // Has to come before goToLoading, which builds the next scene straight away. The level
            // cannot run past the last one, because showGameOverLevel does not offer this button
            // there.
            gp->setSelectedLevel(gp->getSelectedLevel() + 1);
            goToLoading();
            break;
        case 4:
            // Set before goToHub because the hub scene is created inside that call.
            gp->setMainSceneWaitShowLayerIndex(1);
            goToHub();
            break;
        default:
            break;
    }
}

// Shows the end of a series. The kills come straight from the global state, while points and gold
// come from rewards_, so after a failed booking the kills still appear beside two zeros.
void GameScene::showGameOverLuanDou(float) {
    ax::Node* frame = nullptr;
    buildResultLayer(780, &frame);
    int kills = global_.getKillNumLuanDou();
    // Placed before the frame test so that the warning appears even when the frame could not be
    // made.
    if (!rewardBooked_) {
        showRewardNotStored(frame, ax::Vec2(415, 290));
    }
    if (!frame) {
        return;
    }
    if (ax::Sprite* title = ax::Sprite::create("gameUI/ziti_tongguanjiesuan.png")) {
        title->setPosition(ax::Vec2(415, 700));
        frame->addChild(title, 2);
    }
    if (ax::Scale9Sprite* panel = ax::Scale9Sprite::create("gameUI/kuangti_tongyong1.png")) {
        panel->setPreferredSize(ax::Size(kFrameWidth - kPanelInset, 420));
        panel->setPosition(ax::Vec2(kFrameWidth / 2, 460));
        frame->addChild(panel, 1);
    }
    addValueRow(frame, "gameUI/ziti_jishashuliang.png", ax::Vec2(260, 560), kills);
    addValueRow(frame, "gameUI/ziti_huodejifen.png", ax::Vec2(260, 480), rewards_.points);
    addValueRow(frame, "gameUI/ziti_huodejinbi.png", ax::Vec2(260, 380), rewards_.gold);
    auto callback = [this](ax::Ref* sender, ax::ui::Widget::TouchEventType type) {
        menuCallbackGameOverLuanDou(sender, type);
    };
    float width = frame->getContentSize().width;
    addResultButton(frame, "gameUI/kuangti_tongyong2.png", "gameUI/anniu_zhuye.png", 1, 1,
                    ax::Vec2(width / 2 - 170, 150), callback);
    addResultButton(frame, "gameUI/kuangti_tongyong2.png", "gameUI/anniu_chongxinkaishi.png", 1, 2,
                    ax::Vec2(width / 2 + 170, 150), callback);
}

void GameScene::menuCallbackGameOverLuanDou(ax::Ref* sender, ax::ui::Widget::TouchEventType type) {
    auto* node = ButtonTouch::endedOn(sender, type);
    if (!node) {
        return;
    }
    if (node->getTag() == 1) {
        MySoundManager::playSoundEffect(ButtonTouch::kClickSound, false);
        goToHub();
    } else if (node->getTag() == 2) {
        // Starts a new series: settleResult has already put the streak back to 0 after the lost
        // round.
        goToLoading();
    }
}
