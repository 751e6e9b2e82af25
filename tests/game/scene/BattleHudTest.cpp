/*
 * Puts the main player, the game manager or the battle events into a chosen state and checks what
 * the battle's display shows for it. Each test enters story level 1 afresh, then changes values
 * through setters, sends events or works the scene's buttons, and reads the widgets back. Timed
 * effects such as the pulse and the round burst are checked by letting time run with seconds(), so
 * the order of waits and changes matters.
 */
#include "BattleSceneFixture.h"
#include "game/battle/GameBattleEvents.h"
#include "game/combat/GameSkillBase.h"
#include "scene/LabelAtlas.h"
#include "scene/ProgressTimer.h"
#include "scene/Sprite.h"
#include "ui/Menu.h"
#include "ui/MenuItem.h"

class BattleHudTest : public BattleTest {};

TEST_F(BattleHudTest, BarsAndBigMoveFollowTheMainPlayer) {
    GameScene* scene = enterBattle(guanKa, 1);
    ASSERT_NE(scene, nullptr);
    GamePlayer* main = mainPlayer(scene);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(scene->getBloodBar(), nullptr);
    EXPECT_FLOAT_EQ(scene->getBloodBar()->getPercentage(), 100);

    main->setBloodNum(main->getTotalBloodNum() / 3);
    // The bar shows whole percents: the cast drops the fraction, so a share of 0.335 reads 33.
    EXPECT_FLOAT_EQ(scene->getBloodBar()->getPercentage(),
                    static_cast<int>(main->getPlayerBloodPercent() * 100));
    main->setBodyPower(0);
    EXPECT_FLOAT_EQ(scene->getBodyPowerBar()->getPercentage(), 0);

    ax::ui::Button* bigMove = scene->getBigMoveButton();
    ASSERT_NE(bigMove, nullptr);
    main->setNuQi(99);
    EXPECT_FALSE(bigMove->isEnabled());
    EXPECT_FLOAT_EQ(scene->getBigMoveGauge()->getPercentage(), 99);
    main->setNuQi(100);
    EXPECT_TRUE(bigMove->isEnabled());
    // Pulsing: halfway down to 1.2 after half a second, and still one pulse after refreshes.
    seconds(0.25f);
    // Changing the blood refreshes the display in the middle of the pulse. Had that started the
    // pulse over, only a quarter of a second of it would have run by the check below, and the
    // scale would not be near 1.2.
    main->setBloodNum(main->getBloodNum() + 1);
    seconds(0.25f);
    EXPECT_NEAR(bigMove->getScaleX(), 1.2f, 0.03f);
    main->setNuQi(40);
    EXPECT_FALSE(bigMove->isEnabled());
    EXPECT_FLOAT_EQ(bigMove->getScaleX(), 1.5f);
    // Waiting on shows that the pulse has stopped and was not merely set back; a running one would
    // have moved the scale away from 1.5.
    seconds(0.3f);
    EXPECT_FLOAT_EQ(bigMove->getScaleX(), 1.5f);
}

TEST_F(BattleHudTest, BattleEventsHideShowAndCountRounds) {
    GameScene* scene = enterBattle(guanKa, 1);
    ASSERT_NE(scene, nullptr);
    send(GameBattleEvents::kTouchAttackBegin);
    EXPECT_FALSE(scene->getHudLayer()->isVisible());
    send(GameBattleEvents::kTouchAttackEnd);
    EXPECT_TRUE(scene->getHudLayer()->isVisible());

    ax::LabelAtlas* round = scene->getHuiHeLabel();
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->getString(), "1");
    // Counted before the event, because the burst is added beside the label and must raise this
    // count by one and later give it back.
    size_t siblings = round->getParent()->getChildrenCount();
    // The event is sent without a number, so the label takes 12 from the manager, which has to be
    // set first.
    scene->getGameManager()->setHuiHeNum(12);
    send(GameBattleEvents::kNextHuiHe);
    EXPECT_EQ(round->getString(), "12");
    // Its left edge stays at 130 however wide the number grows; the burst goes away after 5 s.
    EXPECT_NEAR(round->getBoundingBox().getMinX(), 130, 0.5f);
    EXPECT_EQ(round->getParent()->getChildrenCount(), siblings + 1);
    seconds(5.2f);
    EXPECT_EQ(round->getParent()->getChildrenCount(), siblings);
}

TEST_F(BattleHudTest, UsedSkillIconsLineUpAndClear) {
    GameScene* scene = enterBattle(guanKa, 1);
    ASSERT_NE(scene, nullptr);
    std::vector<ax::Sprite*> icons;
    for (int i = 0; i < 3; ++i) {
        icons.push_back(ax::Sprite::createWithSpriteFrameName("kuangti_jinengkuang.png"));
        ASSERT_NE(icons.back(), nullptr);
        scene->addUsedSkills(icons.back());
    }
    // Icons are spaced by their drawn width, 0.7 of full size, plus a gap of 20. A frame 100 wide
    // would give a step of 90 and icons at 600, 690 and 780.
    float step = icons[0]->getContentSize().width * 0.7f + 20;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(icons[i]->getPositionX(), 600 + step * i);
        EXPECT_FLOAT_EQ(icons[i]->getPositionY(), 310);
        EXPECT_FLOAT_EQ(icons[i]->getScaleX(), 0.7f);
        EXPECT_EQ(icons[i]->getParent(), scene->getHudLayer());
    }
    scene->clearUsedSkills();
    EXPECT_TRUE(scene->getUsedSkillIcons().empty());
    for (ax::Sprite* icon : icons) {
        EXPECT_EQ(icon->getParent(), nullptr);
    }
}

TEST_F(BattleHudTest, BigMoveArmsOnlyWhileThePlayerMayAttack) {
    GameScene* scene = enterBattle(guanKa, 1);
    ASSERT_NE(scene, nullptr);
    GameManager* manager = scene->getGameManager();
    GamePlayer* main = mainPlayer(scene);
    ASSERT_NE(main, nullptr);
    // The rage is full from the start, so the first refusal below comes from the turn state and
    // not from a lack of rage.
    main->setNuQi(100);
    manager->setIsWaitTouchAttack(false);
    scene->menuCallbackDaZhao(scene->getBigMoveButton(), ax::ui::Widget::TouchEventType::ENDED);
    EXPECT_FALSE(main->getEnableDaZhao());
    EXPECT_TRUE(scene->getUsedSkillIcons().empty());

    manager->setAttackMode(AttackMode::TouchAttack);
    manager->setIsWaitTouchAttack(true);
    manager->setIsAttacking(false);
    // Only the end of a touch arms the move; its beginning is ignored even in the player's turn.
    scene->menuCallbackDaZhao(scene->getBigMoveButton(), ax::ui::Widget::TouchEventType::BEGAN);
    EXPECT_FALSE(main->getEnableDaZhao());
    scene->menuCallbackDaZhao(scene->getBigMoveButton(), ax::ui::Widget::TouchEventType::ENDED);
    EXPECT_TRUE(main->getEnableDaZhao());
    EXPECT_EQ(scene->getUsedSkillIcons().size(), 1u);
    // Arming spends the rage, so the button goes quiet again.
    EXPECT_FALSE(scene->getBigMoveButton()->isEnabled());
}

TEST_F(BattleHudTest, SkillItemsFollowWhatTheMainPlayerCanAfford) {
    GameScene* scene = enterBattle(guanKa, 1);
    ASSERT_NE(scene, nullptr);
    GamePlayer* main = mainPlayer(scene);
    ax::ui::Menu* menu = scene->getSkillMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getChildrenCount(), main->getAllHaveSkills().size());
    ASSERT_GT(menu->getChildrenCount(), 0u);
    // Lists the enabled states in child order, so that an index into the list also finds the menu
    // item whose tag is its skill type.
    auto enabled = [menu] {
        std::vector<bool> out;
        for (ax::Node* child : menu->getChildren()) {
            out.push_back(static_cast<ax::ui::MenuItem*>(child)->isEnabled());
        }
        return out;
    };
    // Disabled outside the player's turn whatever the body power.
    main->setBodyPower(main->getTotalBodyPower());
    for (bool on : enabled()) {
        EXPECT_FALSE(on);
    }

    main->setBodyPower(0);
    scene->setSkillMenuEnable(true);
    std::vector<bool> broke = enabled();
    main->setBodyPower(main->getTotalBodyPower());
    scene->setSkillMenuEnable(true);
    std::vector<bool> rich = enabled();
    for (size_t i = 0; i < rich.size(); ++i) {
        auto type = static_cast<SkillType>(menu->getChildren().at(i)->getTag());
        // With no body power only a skill that costs nothing may be enabled, while full power must
        // enable each one.
        EXPECT_EQ(broke[i], GameSkillBase::costOf(type) == 0) << "skill " << type;
        EXPECT_TRUE(rich[i]) << "skill " << type;
    }
}

TEST_F(BattleHudTest, ExitDialogSwallowsTouchesAndCancelCloses) {
    GameScene* scene = enterBattle(guanKa, 1);
    ASSERT_NE(scene, nullptr);
    scene->pauseMenuCallback(nullptr);
    ax::Layer* dialog = scene->getExitDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 10);
    // The music switch behind the dialog does not react.
    auto* musicSwitch = dynamic_cast<ax::ui::CheckBox*>(scene->getChildByTag(1));
    ASSERT_NE(musicSwitch, nullptr);
    bool before = musicSwitch->isSelected();
    tapNode(musicSwitch);
    EXPECT_EQ(musicSwitch->isSelected(), before);

    ax::Node* cancel = findTagged(dialog, 2);
    ASSERT_NE(cancel, nullptr);
    // Closing the dialog is what lets the same tap on the switch work below; while it is open it
    // takes the touch.
    tapNode(cancel);
    EXPECT_EQ(scene->getExitDialog(), nullptr);

    // Now the switch works: checked means music off, unchecked on again.
    tapNode(musicSwitch);
    EXPECT_NE(musicSwitch->isSelected(), before);
    EXPECT_EQ(MySoundManager::getMusicIsOn(), !musicSwitch->isSelected());
    tapNode(musicSwitch);
    EXPECT_EQ(MySoundManager::getMusicIsOn(), !musicSwitch->isSelected());
}
