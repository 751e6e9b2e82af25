/*
 * Checks where a combatant's figures come from and how a fight changes them. Story enemies take
 * theirs from the level, the human from role, strengthening and weapon, and free-for-all rivals
 * from a random spread around the human's role. Mode, level, role and weapon are therefore chosen
 * before addPlayer creates the combatant. Later tests follow hit points, rage and body power
 * through damage, death and turn upkeep, and finally check what a hit shows on screen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CombatFixture.h"
#include "base/Random.h"
#include "events/EventListenerCustom.h"
#include "game/combat/AttackNum.h"
#include "game/data/GameRole.h"
#include "game/data/GameWeapon.h"
#include "scene/EventDispatcher.h"

namespace {

class GamePlayerTest : public CombatTest {
protected:
    // Mode and level are shared game state and stay changed after the call, so a test that began
    // in another mode is in story mode from here on.
    GamePlayer* storyEnemyAt(int level) {
        game()->setSelectedGameMode(guanKa);
        game()->setSelectedLevel(level);
        return addPlayer(Role0, true, {400, 300});
    }
    int bloodEvents() const { return bloodEvents_; }
    // Call it before creating the player so that no later announcement is missed.
    void countBloodEvents() {
        auto* listener = ax::EventListenerCustom::create(
            "mainPlayerBloodChanged", [this](ax::EventCustom*) { ++bloodEvents_; });
        ax::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
            listener, 1);
    }
    int bloodEvents_ = 0;
};

TEST_F(GamePlayerTest, StoryEnemyFiguresFollowTheLevel) {
    struct Row {
        int level, blood, attack;
    };
    // The rows sit at the ends of the level bands. Up to level 10 hit points are 3 * level + 54
    // and attack 3 * level + 12, so level 10 gives 84 and 42. From 11 to 20 the rows fit 4 * level
    // + 49 and 4 * level + 3, and level 21 starts another band.
    for (Row r :
         {Row{1, 57, 15}, Row{10, 84, 42}, Row{11, 93, 47}, Row{20, 129, 83}, Row{21, 150, 99}}) {
        GamePlayer* e = storyEnemyAt(r.level);
        SCOPED_TRACE(r.level);
        EXPECT_EQ(e->getBloodNum(), r.blood);
        EXPECT_EQ(e->getTotalBloodNum(), r.blood);
        // The weapon adds neither attack, defence nor speed to a story enemy.
        EXPECT_EQ(e->getTotalDamage(), r.attack);
        EXPECT_EQ(e->getTotalDefense(), 0);
        EXPECT_EQ(e->getTotalAttackSpeed(), 5);
        // Critical chance is the exception: it comes from the weapon alone.
        EXPECT_EQ(e->getTotalBaoJi(), e->getWeapon()->getBaoJi());
        EXPECT_EQ(e->getBodyPower(), 100);
    }
}

TEST_F(GamePlayerTest, HumanTakesRoleStrengtheningAndWeapon) {
    auto* gp = game();
    gp->setSelectedPlayer(Role0);
    gp->setSelectedWeaponType(TieLingDang);
    GameRole* role = gp->getRole(Role0);
    role->addQiangHuaBloodTimes(6);  // 5*5 + 8
    role->addQiangHuaDamageTimes(2);
    role->addQiangHuaDefenseTimes(3);
    role->addQiangHuaAttackSpeedTimes(4);
    GamePlayer* p = addPlayer(Role0, false, {400, 300});
    // getFigures holds the role with its strengthening but without the weapon: 168 + 33 = 201. The
    // total adds the weapon's 25 and reaches 226.
    EXPECT_EQ(p->getFigures().blood, 168 + 33);
    EXPECT_EQ(p->getTotalBloodNum(), 168 + 33 + 25);
    EXPECT_EQ(p->getBloodNum(), p->getTotalBloodNum());
    // Role, strengthening and weapon in that order: the two damage steps give 3 each, and the sum
    // is 31. Defence and speed gain one per step.
    EXPECT_EQ(p->getTotalDamage(), 10 + 6 + 15);
    EXPECT_EQ(p->getTotalDefense(), 12 + 3 + 3);
    EXPECT_EQ(p->getTotalAttackSpeed(), 10 + 4 + 5);
    EXPECT_EQ(p->getTotalBaoJi(), 0 + 5);
    ASSERT_NE(p->getModeBullet(), nullptr);
    EXPECT_EQ(p->getModeBullet()->getRadious(), 30);
    // The big move doubles the total damage until the next turn starts.
    p->setEnableDaZhao(true);
    EXPECT_EQ(p->getTotalDamage(), 62);
    p->huiHeJieShu();
    EXPECT_EQ(p->getTotalDamage(), 31);
}

TEST_F(GamePlayerTest, FreeForAllRivalsSpreadAroundThePlayersRole) {
    auto* gp = game();
    gp->setSelectedGameMode(luanDou);
    gp->setSelectedPlayer(Role1);
    // A fixed seed makes the forty random rivals the same on every run.
    ax::Random::seed(7);
    for (int i = 0; i < 40; ++i) {
        // The rival is created as Role5, but the bounds below lie around the figures of the
        // selected Role1, for example 216 hit points with 20 less or 40 more.
        GamePlayer* e = addPlayer(Role5, true, {400, 300});
        EXPECT_GE(e->getFigures().blood, 216 - 20);
        EXPECT_LE(e->getFigures().blood, 216 + 40);
        EXPECT_GE(e->getFigures().attack, 15);
        EXPECT_LE(e->getFigures().attack, 20);
        EXPECT_GE(e->getFigures().defense, 18);
        EXPECT_LE(e->getFigures().defense, 27);
        EXPECT_GE(e->getFigures().speed, 5);
        EXPECT_LE(e->getFigures().speed, 25);
        EXPECT_EQ(e->getTotalBloodNum(), e->getFigures().blood + e->getWeapon()->getBlood());
        // Strengthening steps: each adds 8 blood, 4 attack, 1 defence or 1 speed.
        int before = e->getFigures().blood + e->getFigures().attack + e->getFigures().defense +
                     e->getFigures().speed;
        // Which figure a step raises is random, so only the sum of all four is compared. Five
        // steps add at least 5 * 1 = 5 and at most 5 * 8 = 40.
        e->initQiangHuaTimes(5);
        int after = e->getFigures().blood + e->getFigures().attack + e->getFigures().defense +
                    e->getFigures().speed;
        EXPECT_GE(after - before, 5);
        EXPECT_LE(after - before, 40);
        // Strengthening also refills the current hit points to the new total.
        EXPECT_EQ(e->getBloodNum(), e->getFigures().blood + e->getWeapon()->getBlood());
    }
    // A wolf always carries its own weapon, whatever it is given.
    GamePlayer* wolf = addPlayer(Monster, true, {400, 300});
    EXPECT_EQ(wolf->getWeapon()->getWeaponType(), MonsterWeapon);
    wolf->setWeapon(gp->getWeapon(TieShanZi));
    EXPECT_EQ(wolf->getWeapon()->getWeaponType(), MonsterWeapon);
}

// A free-for-all map gives its rivals' hit points and damage in percent of what they are
// generated with, their weapon's share included; the human and story enemies keep theirs.
TEST_F(GamePlayerTest, RivalFiguresScaleWithTheirWeaponAndNobodyElses) {
    auto* gp = game();
    gp->setSelectedGameMode(luanDou);
    gp->setSelectedPlayer(Role1);
    struct Row {
        int blood, attack;
    };
    for (Row r : {Row{50, 40}, Row{100, 100}, Row{250, 10}}) {
        SCOPED_TRACE(std::to_string(r.blood) + " " + std::to_string(r.attack));
        GamePlayer* e = addPlayer(Role5, true, {400, 300});
        // The weapon is given before the totals are read, so its share is part of what gets
        // scaled.
        e->setWeapon(gp->getWeapon(TieShanZi));
        int blood = e->getTotalBloodNum();
        int damage = e->getTotalDamage();
        e->scaleRivalFigures(r.blood, r.attack);
        // The scaled total is rounded once, to the nearest whole number, and current hit points
        // must follow it.
        EXPECT_EQ(e->getTotalBloodNum(), std::lround(blood * r.blood / 100.0));
        EXPECT_EQ(e->getBloodNum(), e->getTotalBloodNum());
        EXPECT_EQ(e->getTotalDamage(), std::lround(damage * r.attack / 100.0));
        e->setEnableDaZhao(true);
        // The big move doubles the figure after rounding. At 40 percent a damage of 34 becomes
        // 13.6, then 14, then 28, whereas scaling 68 directly would give 27.
        EXPECT_EQ(e->getTotalDamage(), 2 * std::lround(damage * r.attack / 100.0));
    }
    GamePlayer* human = addPlayer(Role1, false, {400, 300});
    int humanBlood = human->getTotalBloodNum();
    int humanDamage = human->getTotalDamage();
    human->scaleRivalFigures(50, 50);
    EXPECT_EQ(human->getTotalBloodNum(), humanBlood);
    EXPECT_EQ(human->getTotalDamage(), humanDamage);
    // Switches the game back to story mode, so the rivals and the human have to be finished with
    // by now. The figures expected below are the plain level 5 ones, 69 and 27.
    GamePlayer* story = storyEnemyAt(5);
    story->scaleRivalFigures(50, 50);
    EXPECT_EQ(story->getTotalBloodNum(), 3 * 5 + 54);
    EXPECT_EQ(story->getTotalDamage(), 3 * 5 + 12);
}

TEST_F(GamePlayerTest, BodyPowerAddsOneMoreAndClamps) {
    GamePlayer* p = addPlayer(Role0, false, {400, 300});
    struct Row {
        int start, amount, result;
    };
    // One is added to the amount before the result is held within 0 and 100: 50 + 30 + 1 = 81, 50
    // - 30 + 1 = 21, and 10 - 11 + 1 = 0. 100 + 6 is cut to 100, and 0 - 9 is raised to 0.
    for (Row r :
         {Row{50, 30, 81}, Row{50, -30, 21}, Row{100, 5, 100}, Row{0, -10, 0}, Row{10, -11, 0}}) {
        p->setBodyPower(r.start);
        p->addBodyPower(r.amount);
        EXPECT_EQ(p->getBodyPower(), r.result) << r.start << " + " << r.amount;
    }
}

TEST_F(GamePlayerTest, RageClampsAndShowsItsEffectAtFull) {
    GamePlayer* p = addPlayer(Role0, false, {400, 300});
    p->setNuQi(90);
    // A tenth of the damage becomes rage, so 120 adds 12, and 90 would reach 102 without the limit
    // of 100.
    p->beAttackedDamage(120, false);
    EXPECT_EQ(p->getNuQi(), 100);
    ASSERT_NE(p->getDisplays().getBaoQiEffect(), nullptr);
    EXPECT_TRUE(p->getDisplays().getBaoQiEffect()->isVisible());
    // One point below full is enough to hide the effect again.
    p->setNuQi(99);
    EXPECT_FALSE(p->getDisplays().getBaoQiEffect()->isVisible());
}

TEST_F(GamePlayerTest, HumanStartsWithFullRageFromLevelEight) {
    // Levels 8 and 7 are the two sides of the threshold. The level is set before addPlayer because
    // the rage is already there when the player is returned.
    game()->setSelectedLevel(8);
    EXPECT_EQ(addPlayer(Role0, false, {400, 300})->getNuQi(), 100);
    game()->setSelectedLevel(7);
    EXPECT_EQ(addPlayer(Role0, false, {600, 300})->getNuQi(), 0);
}

TEST_F(GamePlayerTest, HitPointsClampAndDeathHappensOnce) {
    countBloodEvents();
    GamePlayer* p = addPlayer(Role0, false, {400, 300});
    const int total = p->getTotalBloodNum();
    p->addBlood(1000);
    EXPECT_EQ(p->getBloodNum(), total);
    // Asks for 50 more than there is, so the result must stop at 0 instead of going negative.
    p->addBlood(-(total + 50));
    EXPECT_EQ(p->getBloodNum(), 0);
    EXPECT_EQ(p->getPlayerStatus(), PlayerStatus::Dead);
    // Setting 0 again on a dead player must not report a second death.
    p->setBloodNum(0);
    ASSERT_EQ(dead_.size(), 1u);
    EXPECT_FALSE(p->getPhysicsBody()->isEnabled());
    EXPECT_NE(p->getChildByName(GamePlayer::kDeadEffectName), nullptr);
    EXPECT_GE(bloodEvents(), 3);
    // Computer combatants never announce their blood.
    int events = bloodEvents();
    addPlayer(Role0, true, {600, 300})->addBlood(-5);
    EXPECT_EQ(bloodEvents(), events);
}

TEST_F(GamePlayerTest, DamageTakenRaisesRageAndFloatsANumber) {
    addMap([](int) { return 400.0f; });
    GamePlayer* p = addPlayer(Role0, true, {400, groundY(400) + 15});
    const int blood = p->getBloodNum();
    p->beAttackedDamage(0, false);  // a computed 0 still costs one point
    EXPECT_EQ(p->getBloodNum(), blood - 1);
    p->beAttackedDamage(35, true);
    EXPECT_EQ(p->getBloodNum(), blood - 36);
    // Rage gains whole tenths only: the single point adds nothing, and 35 adds 3.
    EXPECT_EQ(p->getNuQi(), 3);
    int numbers = 0;
    for (ax::Node* n : layer_->getChildren()) {
        if (auto* num = dynamic_cast<AttackNum*>(n)) {
            ++numbers;
            // No step has run since the hits, so both numbers are still at their starting height,
            // the fighter's position plus the offset.
            EXPECT_FLOAT_EQ(num->getPositionY(),
                            groundY(400) + 15 + GamePlayer::kDamageNumberOffset.y);
        }
    }
    EXPECT_EQ(numbers, 2);
    EXPECT_GT(p->getDisplays().getBiaoQingNode()->getChildrenCount(), 0u);
    runSeconds(2.2f);
    for (ax::Node* n : layer_->getChildren()) {
        EXPECT_EQ(dynamic_cast<AttackNum*>(n), nullptr) << "damage numbers remove themselves";
    }
    // While invincible nothing happens at all.
    p->setWuDiHuiHe(1);
    p->beAttackedDamage(50, false);
    EXPECT_EQ(p->getBloodNum(), blood - 36);
    EXPECT_EQ(p->getNuQi(), 3);
}

TEST_F(GamePlayerTest, TurnUpkeepGivesBodyPowerAndRage) {
    GamePlayer* p = addPlayer(Role0, true, {400, 300});
    p->setBodyPower(0);
    p->huiHeJieShu();
    // The turn gives 30 body power, plus the one that addBodyPower adds.
    EXPECT_EQ(p->getBodyPower(), 31);
    EXPECT_EQ(p->getNuQi(), 25);
    // By round 6 the turn gives more: 31 + 50 + 1 = 82. Rage still grows by 25.
    huiHe_ = 6;
    p->huiHeJieShu();
    EXPECT_EQ(p->getBodyPower(), 82);
    EXPECT_EQ(p->getNuQi(), 50);
}

}  // namespace

namespace {

// A hit is seen on the figure and in a number a phone's player reads: the figure flashes and
// fades back to its own colour, and the number, larger than the atlas's own, stays clear of the
// turn arrow however the arrow bobs.
TEST_F(GamePlayerTest, AHitFlashesTheFigureAndItsNumberClearsTheTurnArrow) {
    addMap([](int) { return 400.0f; });
    for (bool critical : {false, true}) {
        SCOPED_TRACE(critical ? "critical" : "plain");
        GamePlayer* p = addPlayer(Role0, false, {400, groundY(400) + 15});
        ax::ArmatureDisplay* figure = p->getArmatureDisplay();
        ASSERT_NE(figure, nullptr);
        ASSERT_NE(p->getDisplays().getArrow(), nullptr);
        // The arrow is shown on purpose, so the overlap check below covers the case where both are
        // on screen.
        p->getDisplays().getArrow()->setVisible(true);
        p->beAttackedDamage(20, critical);
        EXPECT_EQ(figure->getColor(), GamePlayer::kHitFlashColour);
        AttackNum* number = nullptr;
        for (ax::Node* n : layer_->getChildren()) {
            if (auto* num = dynamic_cast<AttackNum*>(n)) {
                number = num;
            }
        }
        ASSERT_NE(number, nullptr);
        // The number removes itself once it has risen; the test reads it to the end.
        number->retain();
        // The number's box and the arrow's, in the layer's space, never meet while the number
        // rises and the arrow bobs.
        for (int frame = 0; frame < 90; ++frame) {
            ax::Rect arrow = p->getDisplays().getArrow()->getBoundingBox();
            // getBoundingBox is in the fighter's space. Adding the fighter's position moves it
            // into the layer's, where the number lives.
            arrow.origin = arrow.origin + p->getPosition();
            ax::Node* text = number->getText();
            // The content size leaves out the node's own scale, so it's multiplied in here;
            // otherwise the box would be smaller than the drawn text.
            ax::Size size(text->getContentSize().width * text->getScaleX(),
                          text->getContentSize().height * text->getScaleY());
            // The number's position is the right end of its text at mid height, so the box runs to
            // the left from there.
            ax::Rect box(number->getPositionX() - size.width,
                         number->getPositionY() - size.height / 2, size.width, size.height);
            ASSERT_FALSE(box.intersectsRect(arrow)) << "frame " << frame;
            runSeconds(1.0f / 60);
        }
        EXPECT_GE(number->getText()->getScaleY(), AttackNum::kScale);
        EXPECT_NE(number->getText()->getColor(), ax::Color3B::WHITE) << "a pale number";
        // Balances the retain above; the number must not be read after this.
        number->release();
        runSeconds(GamePlayer::kHitFlashSeconds);
        EXPECT_EQ(figure->getColor(), ax::Color3B::WHITE);
        // Gives the first number time to leave the layer, so the second pass finds its own.
        runSeconds(2);
    }
}

}  // namespace
