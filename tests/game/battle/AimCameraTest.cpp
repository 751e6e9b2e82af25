/*
 * Drives whole battles through the manager with hand-made touches and checks what the player's
 * finger causes: aims, shots, turns, map pans and zooms. Touches go straight to onTouchesBegan,
 * onTouchesMoved and touchEnd instead of through the engine's input queue, so the tests own the
 * touches and choose how many frames run between events. The aiming tests first bring up the
 * human's turn, since a finger takes the aim only while the battle waits for one, then read the
 * result from the manager's aim, bullets and turn flags. The rules for nudging, volleys and
 * reading a pull are also checked directly, without starting a battle.
 */
#include <cmath>

#include "BattleFixture.h"
#include "base/Angles.h"
#include "events/Touch.h"
#include "game/battle/ShotRules.h"
#include "game/battle/SlingshotAim.h"
#include "game/combat/GameBullet.h"
#include "scene/Sprite.h"

namespace {

// The touch is autoreleased, so a test that goes on using it after running frames must retain it
// first, as startAiming does.
ax::Touch* touchAt(int id, const ax::Vec2& p) {
    auto* t = new ax::Touch(id, p);
    t->autorelease();
    return t;
}

}  // namespace

// startAiming sets the anchor and puts the finger down; dragTo and touchEnd then work on that same
// touch object, because the aim belongs to the finger that began it.
class AimTest : public BattleTest {
protected:
    // Starts a story battle and waits for the human's aiming turn, weapon raised.
    void startAiming() {
        startBattle(GameMode::guanKa, 1);
        // The speed is raised before the order is sorted, so that the human's turn comes up within
        // the wait below.
        manager->getMainPlayer()->resetPlayerInitSpeed(1000);
        manager->sortAttackSequence();
        ASSERT_TRUE(runUntil([&] { return manager->getIsWaitTouchAttack(); }, 600));
        frames(30);
        GamePlayer* main = manager->getMainPlayer();
        // Taken in world space and after the 30 frames above, so any movement of the map or the
        // fighter during them is already included.
        anchor = main->getParent()->convertToWorldSpace(main->getPosition());
        // Held like the engine's input queue holds a finger for as long as it is down.
        touch = touchAt(1, anchor);
        // Balanced by the release in TearDown; without it the touch could be freed while the
        // frames below run.
        touch->retain();
        // The finger lands exactly on the fighter, at distance zero, which is within reach at any
        // zoom. The status turns to Aiming some frames later, hence the wait.
        manager->onTouchesBegan({touch}, nullptr);
        ASSERT_TRUE(runUntil([&] { return main->getPlayerStatus() == PlayerStatus::Aiming; }, 300));
    }
    // The offset counts from the anchor, not from the finger's last place, so calls do not add up.
    // The y axis points up: a negative y pulls below the fighter.
    void dragTo(const ax::Vec2& offset) {
        touch->moveTo(anchor + offset);
        manager->onTouchesMoved({touch}, nullptr);
    }

    // The touch is still null in a test that never called startAiming, such as FarTouchDoesNotAim.
    void TearDown() override {
        if (touch) {
            touch->release();
        }
        BattleTest::TearDown();
    }

    // World-space position of the main player, the zero point of the offsets given to dragTo.
    ax::Vec2 anchor;
    ax::Touch* touch = nullptr;
};

TEST_F(AimTest, ShortOrUpwardDragsAimNothingAndAValidOneFiresOnRelease) {
    startAiming();
    // Upwards changes nothing; 59 and exactly 60 are too short.
    dragTo({0, 100});
    EXPECT_FALSE(manager->aim().isValid());
    dragTo({0, -59});
    EXPECT_FALSE(manager->aim().isValid());
    dragTo({0, -60});
    EXPECT_FALSE(manager->aim().isValid());
    // About 424 long, down and to the right, so the fighter turns left, away from the finger.
    dragTo({300, -300});
    ASSERT_TRUE(manager->aim().isValid());
    EXPECT_EQ(manager->getMainPlayer()->getDirection(), GameDirection::Left);
    // The release counts the attack, ends the wait for a touch and puts the bullet in flight
    // within this one call; no frame runs before the checks.
    manager->touchEnd(touch);
    EXPECT_EQ(manager->getAttackTiems(), 1);
    EXPECT_FALSE(manager->getIsWaitTouchAttack());
    EXPECT_TRUE(manager->getIsAttacking());
    EXPECT_EQ(manager->getBullets().size(), 1u);
}

// The shot leaves along the pull, turned forward, within the weapon's range as the tilted body
// holds it; only the power comes from the pull's length, and no longer than the longest pull.
TEST_F(AimTest, ShotFollowsThePullsDirectionAndPowerItsCappedLength) {
    startAiming();
    GamePlayer* main = manager->getMainPlayer();
    // Cut to whole degrees and taken modulo 360, which keeps the sign: 400 becomes 40 and -38.7
    // becomes -38.
    const auto tilt = static_cast<float>(static_cast<int>(main->getPlayerMoveDegree()) % 360);
    struct Case {
        float length;
        float degrees;  // the pull's elevation below the horizon, away from the shot
        bool pullLeft;  // finger pulled left of the anchor: the shot goes right
    };
    const Case cases[] = {
        {200, 30, true},  {200, 30, false}, {600, 60, true},   {600, 60, false}, {800, 45, true},
        {424, 45, false}, {450, 20, true},  {1000, 69, false}, {300, 88, true},  {300, 88, false},
        {500, 2, true},   {500, 2, false},  {120, 50, true},   {700, 35, false},
    };
    for (const Case& c : cases) {
        float a = c.degrees * ax::kDegToRad;
        // A pull of 200 at 30 degrees to the left gives an offset of about (-173, -100). Both
        // parts point away from the shot, which leaves to the right and up.
        ax::Vec2 offset(std::cos(a) * c.length * (c.pullLeft ? -1.0f : 1.0f),
                        -std::sin(a) * c.length);
        // A pull just past the shortest length, straight down, gives each case the same starting
        // point whatever the case before it left.
        dragTo({0, -61});
        dragTo(offset);
        std::string what = std::to_string(c.length) + " at " + std::to_string(c.degrees) +
                           (c.pullLeft ? " pulled left" : " pulled right");
        ASSERT_TRUE(manager->aim().isValid()) << what;
        bool right = c.pullLeft;
        EXPECT_EQ(main->getDirection(), right ? GameDirection::Right : GameDirection::Left) << what;
        // The range of directions the shot may leave in: the weapon's, carried by the body.
        float lowest = main->getMinAttackRotation() + (right ? -tilt : tilt);
        float highest = main->getMaxAttackRotation() + (right ? -tilt : tilt);
        ax::Vec2 v = manager->aim().shots().main;
        EXPECT_EQ(v.x > 0, right) << what;
        // Dropping the sign of x folds left shots onto right ones: (3, 4) and (-3, 4) both read as
        // about 53 degrees, so one expectation serves both sides.
        float launched = std::atan2(v.y, std::fabs(v.x)) * ax::kRadToDeg;
        // With a range of 5 to 65, a pull at 88 degrees must launch at 65 and one at 2 degrees at
        // 5; anything between keeps its own angle.
        EXPECT_NEAR(launched, std::clamp(c.degrees, lowest, highest), 1.0f) << what;
        float power = std::min(c.length, SlingshotAim::kMaxPull);
        EXPECT_NEAR(v.length(), power * SlingshotAim::kSpeedPerPull, 1.0f) << what;
    }
}

// A release that is too short must not use up the attack: the battle keeps waiting, so the player
// can put a finger down again.
TEST_F(AimTest, ShortDragFiresNothingAndTheTurnGoesOn) {
    startAiming();
    dragTo({0, -59});
    manager->touchEnd(touch);
    EXPECT_EQ(manager->getAttackTiems(), 0);
    EXPECT_TRUE(manager->getIsWaitTouchAttack());
    EXPECT_TRUE(manager->getBullets().empty());
}

// A drag still held when the countdown ends the turn fires nothing and leaves nothing behind:
// on the next turn a tap on the range circle, without a drag, fires nothing either.
TEST_F(AimTest, AnAimHeldPastTheCountdownLeavesNoShotForTheNextTap) {
    startAiming();
    dragTo({300, -300});
    ASSERT_TRUE(manager->aim().isValid());
    ASSERT_TRUE(runUntil([&] { return !manager->getIsWaitTouchAttack(); }, 20 * 60));
    // The finger lifts after its turn has ended, so this release reaches the manager when no touch
    // is being waited for.
    manager->touchEnd(touch);
    EXPECT_TRUE(manager->getBullets().empty());
    EXPECT_EQ(manager->getAttackTiems(), 0);
    // The limit is larger than the one above because the other fighters' turns may have to pass
    // first.
    ASSERT_TRUE(runUntil([&] { return manager->getIsWaitTouchAttack(); }, 60 * 60));
    frames(30);
    GamePlayer* main = manager->getMainPlayer();
    // The position is worked out afresh, since the fighter or the map may have moved since
    // startAiming. No frame runs before touchEnd, so this touch needs no retain.
    ax::Touch* tap = touchAt(3, main->getParent()->convertToWorldSpace(main->getPosition()));
    manager->onTouchesBegan({tap}, nullptr);
    // Shows that the tap did take the aim; otherwise the missing shot below could simply mean that
    // it landed outside the circle.
    ASSERT_TRUE(manager->aim().isAimedBy(tap));
    manager->touchEnd(tap);
    EXPECT_EQ(manager->getAttackTiems(), 0);
    EXPECT_TRUE(manager->getBullets().empty());
    EXPECT_TRUE(manager->getIsWaitTouchAttack());
}

TEST_F(AimTest, SplitVelocitiesShareTheDirectionInRatioNineTenEleven) {
    startAiming();
    // The skill has to be active before the drag, because the split shots are worked out while the
    // finger moves.
    manager->getMainPlayer()->activeSkill(SanShe);
    dragTo({-200, -150});
    ax::Vec2 v1 = manager->aim().shots().main;
    ax::Vec2 v2 = manager->aim().shots().split2;
    ax::Vec2 v3 = manager->aim().shots().split3;
    EXPECT_NEAR(v2.length() / v1.length(), 0.9, 1e-4);
    EXPECT_NEAR(v3.length() / v1.length(), 1.1, 1e-4);
    // The cross product of two unit vectors is the sine of the angle between them, so a value near
    // zero means that they lie along one line.
    EXPECT_NEAR(v1.getNormalized().cross(v2.getNormalized()), 0, 1e-5);
    EXPECT_NEAR(v1.getNormalized().cross(v3.getNormalized()), 0, 1e-5);
}

// Repeats the start of startAiming instead of calling it, because that helper would already put a
// finger on the fighter.
TEST_F(AimTest, FarTouchDoesNotAim) {
    startBattle(GameMode::guanKa, 1);
    manager->getMainPlayer()->resetPlayerInitSpeed(1000);
    manager->sortAttackSequence();
    ASSERT_TRUE(runUntil([&] { return manager->getIsWaitTouchAttack(); }, 600));
    frames(30);
    GamePlayer* main = manager->getMainPlayer();
    ax::Vec2 p = main->getParent()->convertToWorldSpace(main->getPosition());
    // The reach is 500 at a map scale of 1.5 and grows with the zoom: about 767 at 2.3 and 367 at
    // 1.1. The touch lands 60 beyond it.
    float reach = manager->getMapLayer()->getScale() * 500 / 1.5f;
    manager->onTouchesBegan({touchAt(2, p + ax::Vec2(reach + 60, 0))}, nullptr);
    frames(60);
    EXPECT_EQ(main->getPlayerStatus(), PlayerStatus::Idle);
}

using CameraTest = BattleTest;

TEST_F(CameraTest, PanStopsAtTheBackdropEdgesAndZoomStaysInRange) {
    startBattle(GameMode::guanKa, 1);
    manager->camera().setFollowing(false);
    ax::Vec2 before = manager->getMapLayer()->getPosition();
    // moveMap answers with the move it made after clamping, not the one asked for, and that must
    // match how far the layer travelled.
    ax::Vec2 moved = manager->moveMap({100000, 0});
    EXPECT_LT(moved.x, 100000);
    EXPECT_NEAR((manager->getMapLayer()->getPosition() - before).x, moved.x, 0.01);
    // The backdrop's left edge now sits on the screen's left edge.
    auto* bg = manager->backgroundSprite_;
    // The backdrop's position is its centre, so half its width is taken off to reach the left
    // edge. The conversion then applies the layer's position and scale.
    ax::Vec2 left = manager->getMapLayer()->convertToWorldSpace(
        bg->getPosition() - ax::Vec2(bg->getContentSize().width / 2, 0));
    EXPECT_NEAR(left.x, 0, 0.5);
    EXPECT_EQ(manager->getSimulationLayer()->getPosition(), ax::Vec2::ZERO)
        << "the solver flies in map pixels, not where the camera is";
    manager->moveMap({-100000, -100000});
    ax::Vec2 topRight = manager->getMapLayer()->convertToWorldSpace(
        bg->getPosition() +
        ax::Vec2(bg->getContentSize().width / 2, bg->getContentSize().height / 2));
    EXPECT_NEAR(topRight.x, 1920, 0.5);
    EXPECT_NEAR(topRight.y, 1080, 0.5);

    // Either amount is far larger than the whole zoom range, so each call ends on a limit.
    manager->mapScaleAdd(-5);
    EXPECT_FLOAT_EQ(manager->getMapLayer()->getScale(), 1.1f);
    manager->mapScaleAdd(+5);
    EXPECT_FLOAT_EQ(manager->getMapLayer()->getScale(), 2.3f);
}

TEST_F(CameraTest, SecondShakeIsIgnoredAndThePositionComesBack) {
    startBattle(GameMode::guanKa, 1);
    // Following and automatic zoom would also move the map during the frames below, and the exact
    // comparison at the end would fail.
    manager->camera().setFollowing(false);
    manager->camera().setAutoZoom(false);
    frames(2);
    ax::Vec2 before = manager->getMapLayer()->getPosition();
    manager->shakeMap();
    EXPECT_TRUE(manager->camera().isShaking());
    frames(5);
    // Arrives while the first shake has the map displaced. The map must still come back to where
    // it stood before the first shake, not to a point in the middle of it.
    manager->shakeMap();
    frames(30);
    EXPECT_FALSE(manager->camera().isShaking());
    EXPECT_EQ(manager->getMapLayer()->getPosition(), before);
}

using FiringTest = BattleTest;

// The push acts on x alone, away from zero, and strictly beyond 30: 30 stays 30, while -31 becomes
// -51.
TEST_F(FiringTest, NudgeAddsTwentyBeyondThirtyOnTheScreensScale) {
    // The figures are the screen's at the reference zoom; the velocities are in map pixels.
    const float k = MapPixels::fromScreen(1);
    struct Case {
        ax::Vec2 in, out;
    };
    for (const Case& c : std::vector<Case>{{{30, 5}, {30, 5}},
                                           {{-30, 5}, {-30, 5}},
                                           {{-31, 7}, {-51, 7}},
                                           {{400, -3}, {420, -3}}}) {
        ax::Vec2 out = ShotRules::nudge(c.in * k);
        EXPECT_NEAR(out.x, c.out.x * k, 1e-3f) << c.in.x;
        EXPECT_NEAR(out.y, c.out.y * k, 1e-3f) << c.in.x;
    }
}

// A release fires the aimed shot, and the split skill's outer two unless the rider flies.
TEST(ShotRulesTest, TheHumansVolleyTakesTheSplitShotsOnlyWithTheSplitSkillAndNotInFlight) {
    // The outer two shots keep their default values; the comparison covers the order as well as
    // the members, with the main shot first.
    AimedShots shots;
    shots.main = {300, 300};
    struct Case {
        bool split, flying;
        std::vector<ax::Vec2> volley;
    };
    const Case cases[] = {
        {false, false, {shots.main}},
        {true, false, {shots.main, shots.split2, shots.split3}},
        {true, true, {shots.main}},
        {false, true, {shots.main}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShotRules::humanVolley(shots, c.split, c.flying), c.volley)
            << c.split << c.flying;
    }
}

TEST_F(FiringTest, BigMoveDoublesTheShotsDamageAndMultiShotCutsIt) {
    startBattle(GameMode::guanKa, 1);
    frames(2);
    GamePlayer* main = manager->getMainPlayer();
    // Read before either skill is switched on, as the yardstick for all the shots below.
    int base = main->getTotalDamage();
    auto* plain = main->getFireBullet(BulletType::TieLingDang);
    manager->fireBomb(plain, {500, 800}, {100, 100});
    EXPECT_EQ(plain->getDamage(), base);
    main->setEnableDaZhao(true);
    auto* doubled = main->getFireBullet(BulletType::TieLingDang);
    manager->fireBomb(doubled, {500, 800}, {100, 100});
    EXPECT_EQ(doubled->getDamage(), 2 * base);
    // Switched off again so that the doubling does not mix with the multi-shot's cut.
    main->setEnableDaZhao(false);
    main->activeSkill(ZengShe);
    // The two earlier bullets may still be in the list, so the new ones are counted from here. One
    // fireBomb call adds three.
    size_t before = manager->getBullets().size();
    auto* multi = main->getFireBullet(BulletType::TieLingDang);
    manager->fireBomb(multi, {500, 800}, {100, 100});
    ASSERT_EQ(manager->getBullets().size(), before + 3);
    for (size_t i = before; i < before + 3; ++i) {
        // The cut damage is truncated, not rounded: a base of 25 gives 17.5 and so 17.
        EXPECT_EQ(manager->getBullets().at(i)->getDamage(), static_cast<int>(base * 0.7f));
    }
    EXPECT_FLOAT_EQ(manager->getBullets().at(before + 2)->getDelayFireTime(), 2.0f);
    // Of the three bullets, the camera follows the one that was handed to fireBomb.
    EXPECT_EQ(manager->getCameraTarget(), multi);
}

TEST_F(CameraTest, DuringAComputerTurnOneFingerPansAndTwoFingersDoNotZoom) {
    startBattle(GameMode::guanKa, 1);
    for (GamePlayer* p : manager->getPlayers()) {
        if (p != manager->getMainPlayer()) {
            // Everyone but the human is made fast before sorting, so that a computer fighter takes
            // the first turn.
            p->resetPlayerInitSpeed(1000);
        }
    }
    manager->sortAttackSequence();
    // The attacker has to be there as well as the mode, since he becomes the camera's target
    // below.
    ASSERT_TRUE(runUntil(
        [&] {
            return manager->getAttackMode() == AttackMode::AutoAttack &&
                   manager->getCurrentAttacker() != nullptr;
        },
        600));
    manager->setCameraTarget(manager->getCurrentAttacker());
    manager->camera().setFollowing(true);
    manager->camera().setFollowDelay(0);
    ax::Touch* finger = touchAt(5, {960, 800});
    finger->retain();
    manager->onTouchesBegan({finger}, nullptr);
    float scale = manager->getMapLayer()->getScale();
    ax::Vec2 before = manager->getMapLayer()->getPosition();
    finger->moveTo({900, 790});
    manager->onTouchesMoved({finger}, nullptr);
    EXPECT_FALSE(manager->camera().isFollowing());
    // The pan stops the following but leaves the target in place.
    EXPECT_EQ(manager->getCameraTarget(), manager->getCurrentAttacker());
    EXPECT_NE(manager->getMapLayer()->getPosition(), before);
    // A second finger landing with the first: neither is recorded, so no pinch either.
    manager->touchEnd(finger);
    ax::Touch* a = touchAt(6, {800, 700});
    ax::Touch* b = touchAt(7, {1100, 700});
    manager->onTouchesBegan({a, b}, nullptr);
    // The fingers go from 300 to 600 apart. Taken as a pinch, that would switch the automatic zoom
    // off.
    b->moveTo({1400, 700});
    manager->onTouchesMoved({b}, nullptr);
    frames(1);
    EXPECT_TRUE(manager->camera().isAutoZoom());
    // The tolerance leaves room for the automatic zoom's own easing during the one frame that ran.
    EXPECT_NEAR(manager->getMapLayer()->getScale(), scale, 0.1f);
    finger->release();
}

// A body's tilt reads the same however its rotation is written: a fighter standing in a crater
// at 322 degrees is tilted -38, and pulls along the same directions shoot the same way.
TEST(SlingshotAimTest, ATiltWrittenPastAHalfTurnIsTheSameTilt) {
    const ax::Vec2 anchor(1000, 600);
    struct Case {
        ax::Vec2 finger;
        int tilt;
        int sameTilt;
    };
    // The two tilts of a case differ by whole turns: 322 - 360 = -38, -330 + 360 = 30, 200 - 360 =
    // -160 and 719 - 720 = -1.
    const Case cases[] = {
        {{800, 430}, 322, -38},   {{1200, 430}, 322, -38}, {{760, 500}, -330, 30},
        {{1250, 380}, 200, -160}, {{700, 590}, 719, -1},
    };
    for (const Case& c : cases) {
        SlingshotAim a = SlingshotAim::read(anchor, c.finger, c.tilt, 15, 75);
        SlingshotAim b = SlingshotAim::read(anchor, c.finger, c.sameTilt, 15, 75);
        std::string what = "tilt " + std::to_string(c.tilt);
        EXPECT_FLOAT_EQ(a.elevation, b.elevation) << what;
        EXPECT_FLOAT_EQ(a.launchElevation(), b.launchElevation()) << what;
        EXPECT_NEAR(a.velocity().x, b.velocity().x, 1e-2) << what;
        EXPECT_NEAR(a.velocity().y, b.velocity().y, 1e-2) << what;
        // The shot leaves forward and within the weapon's range turned by the tilt.
        EXPECT_GE(a.launchElevation(), 15 - 180.0f) << what;
        EXPECT_LE(std::fabs(a.launchElevation()), 180.0f) << what;
        // The horizontal direction must agree with the side the fighter faces, even for the tilt
        // of -160.
        EXPECT_EQ(a.velocity().x > 0, a.facingRight) << what;
    }
}
