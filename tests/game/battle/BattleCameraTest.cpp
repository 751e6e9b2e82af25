// The camera rig over plain views, without a scene: clamping to the backdrop, zoom limits and
// easing, following until it settles, pans and pinches, the turn framing and the shake.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/battle/BattleCamera.h"

namespace {

// A 1920 x 1080 screen and a 2400 x 1400 backdrop centred on it, as a battle lays them out.
CameraBounds battleBounds() {
    return {ax::Rect(0, 0, 1920, 1080), CameraBackdrop{{960, 540}, {1200, 700}}};
}

// The backdrop's corners on the screen for a view.
ax::Rect backdropOnScreen(const CameraBounds& bounds, const CameraView& view) {
    ax::Vec2 bl = view.toScreen(bounds.backdrop->centre - bounds.backdrop->half);
    ax::Vec2 tr = view.toScreen(bounds.backdrop->centre + bounds.backdrop->half);
    return {bl.x, bl.y, tr.x - bl.x, tr.y - bl.y};
}

}  // namespace

TEST(BattleCameraTest, MovesStopWhereTheBackdropMeetsTheScreensEdgeAtAnyZoom) {
    const CameraBounds bounds = battleBounds();
    struct Case {
        float scale;
        ax::Vec2 offset;
    };
    const Case cases[] = {
        {1.1f, {100000, 0}},   {1.1f, {-100000, 0}},      {1.1f, {0, 100000}}, {1.1f, {0, -100000}},
        {1.5f, {5000, -5000}}, {2.3f, {-100000, 100000}}, {2.3f, {30, -20}},
    };
    for (const Case& c : cases) {
        std::string what = "scale " + std::to_string(c.scale) + " offset " +
                           std::to_string(c.offset.x) + "," + std::to_string(c.offset.y);
        // Start from a view that covers the screen: the backdrop centred under it.
        CameraView start{ax::Vec2(960, 540) - ax::Vec2(960, 540) * c.scale, c.scale};
        CameraView after = BattleCamera::moved(bounds, start, c.offset);
        ax::Rect drawn = backdropOnScreen(bounds, after);
        // The screen stays covered ...
        EXPECT_LE(drawn.getMinX(), 0.01f) << what;
        EXPECT_LE(drawn.getMinY(), 0.01f) << what;
        EXPECT_GE(drawn.getMaxX(), 1919.99f) << what;
        EXPECT_GE(drawn.getMaxY(), 1079.99f) << what;
        // ... and a move that was cut short leaves an edge on the screen's edge.
        ax::Vec2 made = after.position - start.position;
        if (std::fabs(made.x) < std::fabs(c.offset.x)) {
            EXPECT_TRUE(std::fabs(drawn.getMinX()) < 0.01f ||
                        std::fabs(drawn.getMaxX() - 1920) < 0.01f)
                << what;
        } else {
            EXPECT_FLOAT_EQ(made.x, c.offset.x) << what;
        }
        // The clamp a frame asks for in advance is the move it then makes.
        ax::Vec2 asked = BattleCamera::clampMove(bounds, start, c.offset);
        EXPECT_NEAR(asked.x, made.x, 0.01f) << what;
        EXPECT_NEAR(asked.y, made.y, 0.01f) << what;
    }
    // Without a backdrop nothing holds the view.
    CameraBounds open{ax::Rect(0, 0, 1920, 1080), std::nullopt};
    CameraView far = BattleCamera::moved(open, CameraView{{0, 0}, 1.5f}, {100000, -3});
    EXPECT_EQ(far.position, ax::Vec2(100000, -3));
}

TEST(BattleCameraTest, ZoomStaysWithinItsLimitsAndEasesWithoutOvershooting) {
    BattleCamera camera;
    struct Case {
        float from, amount, expected;
    };
    const Case cases[] = {
        {1.5f, -5, 1.1f},    {1.5f, 5, 2.3f}, {1.5f, 0.3f, 1.8f}, {2.2f, 0.1f, 2.3f},
        {1.2f, -0.1f, 1.1f}, {1.1f, 0, 1.1f}, {2.3f, 0, 2.3f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(camera.zoom(c.from, c.amount), c.expected, 1e-6) << c.from << " + " << c.amount;
    }

    // A computer turn eases the zoom from 1.5 towards 2.3: closer every frame, never past it.
    camera.zoomTo(BattleCamera::kComputerScale);
    float scale = 1.5f;
    for (int frame = 0; frame < 300; ++frame) {
        std::optional<float> step = camera.zoomStep(scale);
        if (!step) {
            break;
        }
        float next = camera.zoom(scale, *step);
        ASSERT_GE(next, scale) << frame;
        ASSERT_LE(next, BattleCamera::kComputerScale) << frame;
        scale = next;
    }
    EXPECT_NEAR(scale, BattleCamera::kComputerScale, 0.01f);
    // Reaching the target exactly stops the easing.
    EXPECT_FALSE(camera.zoomStep(BattleCamera::kComputerScale).has_value());
}

TEST(BattleCameraTest, APinchTakesTheZoomOverUntilTheNextTurn) {
    BattleCamera camera;
    camera.zoomTo(BattleCamera::kHumanTurnScale);
    // Both fingers of the pair move apart by 75: each move adds its share.
    camera.pinched(375, 300);
    camera.pinched(450, 375);
    EXPECT_FALSE(camera.isAutoZoom());
    std::optional<float> step = camera.zoomStep(1.5f);
    ASSERT_TRUE(step.has_value());
    EXPECT_NEAR(*step, 0.2f, 1e-6);
    EXPECT_NEAR(camera.zoom(1.5f, *step), 1.7f, 1e-6);
    // The pinch is used up; with the zoom still the pinch's, a still frame asks for nothing more.
    EXPECT_EQ(camera.zoomStep(1.7f), std::optional<float>(0.0f));
    camera.zoomTo(BattleCamera::kComputerScale);
    EXPECT_TRUE(camera.isAutoZoom());
    EXPECT_GT(*camera.zoomStep(1.7f), 0);
}

TEST(BattleCameraTest, FollowingWaitsItsDelayThenSettlesOnAFighterNeverOnAProjectile) {
    const CameraBounds bounds = battleBounds();
    BattleCamera camera;
    camera.setFollowing(true);
    camera.setFollowDelay(1.0f);
    // A fighter standing at a layer point the screen shows off centre.
    const ax::Vec2 fighter(1500, 400);
    CameraView view{ax::Vec2(960, 540) - ax::Vec2(960, 540) * 1.5f, 1.5f};
    int waited = 0;
    int frames = 0;
    bool settled = false;
    for (; frames < 600 && !settled; ++frames) {
        if (!camera.followStep(1.0f / 60)) {
            ++waited;
            continue;
        }
        FollowTarget target{true, view.toScreen(fighter), true, false};
        CameraView next = BattleCamera::moved(
            bounds, view, BattleCamera::centreOn(bounds, target.onScreen) * camera.getFollowEase());
        settled = camera.settles(&target, next.position - view.position);
        view = next;
    }
    ASSERT_TRUE(settled);
    EXPECT_NEAR(waited, 60, 1);
    // Settled with the fighter at the centre unless the backdrop's edge held the view.
    ax::Vec2 seen = view.toScreen(fighter);
    ax::Rect drawn = backdropOnScreen(bounds, view);
    EXPECT_TRUE(std::fabs(seen.x - 960) < 12 || std::fabs(drawn.getMaxX() - 1920) < 0.01f);
    EXPECT_TRUE(std::fabs(seen.y - 540) < 12 || std::fabs(drawn.getMinY()) < 0.01f);

    struct Case {
        const char* what;
        bool hasTarget;
        FollowTarget target;
        ax::Vec2 moved;
        bool settleOnMoving;
        bool settles;
    };
    const Case cases[] = {
        {"nothing to follow", false, {}, {5, 5}, false, true},
        {"fighter at rest, view still", true, {true, {}, true, false}, {0.6f, 0.6f}, false, true},
        {"fighter at rest, view moving", true, {true, {}, true, false}, {1, 1}, false, false},
        {"fighter still walking", true, {true, {}, true, true}, {0, 0}, false, false},
        {"walking, tutorial camera", true, {true, {}, true, true}, {0, 0}, true, true},
        {"projectile", true, {true, {}, false, false}, {0, 0}, false, false},
        {"projectile, tutorial camera", true, {true, {}, false, false}, {0, 0}, true, false},
    };
    for (const Case& c : cases) {
        BattleCamera rig;
        rig.setSettleOnMovingFighter(c.settleOnMoving);
        EXPECT_EQ(rig.settles(c.hasTarget ? &c.target : nullptr, c.moved), c.settles) << c.what;
    }
}

TEST(BattleCameraTest, APanStopsFollowingAFighterButNotAProjectile) {
    BattleCamera camera;
    camera.setFollowing(true);
    camera.setFollowDelay(0.5f);
    FollowTarget bullet{true, {}, false, true};
    camera.panned(&bullet);
    EXPECT_TRUE(camera.isFollowing());
    EXPECT_FLOAT_EQ(camera.getFollowDelay(), 0.5f);
    FollowTarget fighter{true, {}, true, false};
    camera.panned(&fighter);
    EXPECT_FALSE(camera.isFollowing());
    EXPECT_FLOAT_EQ(camera.getFollowDelay(), 0);
}

TEST(BattleCameraTest, TheFramingShiftsFightersOutFromUnderTheHud) {
    const ax::Rect screen(0, 0, 1920, 1080);
    // A bar along the top and a pad in the bottom-left corner.
    const std::vector<ax::Rect> hud = {ax::Rect(0, 980, 1920, 100), ax::Rect(0, 0, 500, 250)};
    auto figureAt = [](const ax::Vec2& at) {
        return FramedFigure{BattleCamera::figureBox(at, 1.5f), at};
    };
    auto clear = [&](const std::vector<FramedFigure>& figures, const ax::Vec2& shift) {
        for (const FramedFigure& f : figures) {
            ax::Rect moved(f.box.origin + shift, f.box.size);
            if (moved.getMinX() < 0 || moved.getMaxX() > 1920 || moved.getMinY() < 0 ||
                moved.getMaxY() > 1080) {
                return false;
            }
            for (const ax::Rect& h : hud) {
                if (moved.intersectsRect(h)) {
                    return false;
                }
            }
        }
        return true;
    };
    struct Case {
        const char* what;
        std::vector<FramedFigure> figures;
        bool shifted;
    };
    const std::vector<Case> cases = {
        {"clear in the middle", {figureAt({960, 500}), figureAt({1300, 500})}, false},
        {"under the top bar", {figureAt({960, 900})}, true},
        {"on the pad", {figureAt({300, 150})}, true},
        {"one on the pad, his target clear", {figureAt({300, 150}), figureAt({1400, 500})}, true},
        {"off the screen: not framed", {figureAt({-400, 500})}, false},
        {"nobody", {}, false},
    };
    for (const Case& c : cases) {
        ax::Vec2 shift = BattleCamera::framingShift(screen, c.figures, hud, ax::Vec2());
        EXPECT_EQ(shift != ax::Vec2::ZERO, c.shifted) << c.what;
        if (c.shifted) {
            EXPECT_TRUE(clear(c.figures, shift)) << c.what;
        }
    }
    // The move the camera is about to make counts: a figure it brings under the bar is framed.
    ax::Vec2 shift =
        BattleCamera::framingShift(screen, {figureAt({960, 500})}, hud, ax::Vec2(0, 420));
    EXPECT_NE(shift, ax::Vec2::ZERO);
    EXPECT_TRUE(clear({figureAt(ax::Vec2(960, 920))}, shift));
}

namespace {

// Follows a fighter at rest frame by frame as the turn manager does, under the HUD `hudAt`
// gives at each frame; answers after how many frames following stopped (0 if not within ten
// seconds) and whether only the framing's timeout stopped it.
struct FollowEnd {
    int frames = 0;
    bool timedOut = false;
};
FollowEnd followUnder(const std::function<std::vector<ax::Rect>(int frame)>& hudAt) {
    const CameraBounds bounds = battleBounds();
    BattleCamera camera;
    camera.setFollowing(true);
    camera.setFollowDelay(0);
    const ax::Vec2 fighter(1300, 600);
    CameraView view{ax::Vec2(-500, -300), 1.5f};
    for (int frame = 1; frame <= 600; ++frame) {
        camera.followStep(1.0f / 60);
        FollowTarget target{true, view.toScreen(fighter), true, false};
        std::vector<FramedFigure> figures = {
            {BattleCamera::figureBox(target.onScreen, view.scale), target.onScreen}};
        ax::Vec2 move =
            BattleCamera::clampMove(bounds, view, BattleCamera::centreOn(bounds, target.onScreen));
        ax::Vec2 wanted = move + camera.frame(target, bounds.screen, figures, hudAt(frame), move);
        CameraView next = BattleCamera::moved(bounds, view, wanted * camera.getFollowEase());
        bool timedOut = camera.framingTimedOut(&target, 1.0f / 60);
        bool settled = camera.settles(&target, next.position - view.position);
        view = next;
        if (settled || timedOut) {
            camera.stopFollowing();
            return {frame, timedOut && !settled};
        }
    }
    return {};
}

// Where a figure stands once the view has centred him: the middle of the screen.
ax::Rect blockOnFigure(const ax::Vec2& shift, float half) {
    ax::Rect figure = BattleCamera::figureBox({960, 540}, 1.5f);
    return {figure.getMidX() + shift.x - half, figure.getMidY() + shift.y - half, 2 * half,
            2 * half};
}

}  // namespace

// The turn's shot waits for the view to settle on its fighter. A HUD that changes under the
// framing must not keep it moving for ever: a pulsing button over where he will stand leaves
// him the framing out of its large phase, which also clears the small one; two HUD states each
// covering the framing the other leads to leave none, and the view stops after three seconds.
TEST(BattleCameraTest, AFramingUnderAChangingHudStillSettles) {
    FollowEnd pulsing = followUnder([](int frame) {
        return std::vector<ax::Rect>{blockOnFigure({}, frame / 10 % 2 == 1 ? 70.0f : 10.0f)};
    });
    EXPECT_GT(pulsing.frames, 0);
    EXPECT_FALSE(pulsing.timedOut);

    const ax::Rect screen(0, 0, 1920, 1080);
    const std::vector<FramedFigure> centred = {
        {BattleCamera::figureBox({960, 540}, 1.5f), {960, 540}}};
    ax::Vec2 first = BattleCamera::framingShift(screen, centred, {blockOnFigure({}, 10)}, {});
    ax::Vec2 second = BattleCamera::framingShift(
        screen, centred, {blockOnFigure({}, 10), blockOnFigure(first, 10)}, {});
    ASSERT_NE(first, ax::Vec2::ZERO);
    ASSERT_NE(second, ax::Vec2::ZERO);
    ASSERT_EQ(BattleCamera::framingShift(screen, centred,
                                         {blockOnFigure({}, 10), blockOnFigure(second, 10)}, {}),
              first);
    FollowEnd alternating = followUnder([&](int frame) {
        return std::vector<ax::Rect>{blockOnFigure({}, 10),
                                     blockOnFigure(frame / 10 % 2 == 0 ? second : first, 10)};
    });
    EXPECT_TRUE(alternating.timedOut);
    EXPECT_NEAR(alternating.frames, BattleCamera::kFramingSeconds * 60, 2);
}

TEST(BattleCameraTest, OneShakeAtATime) {
    BattleCamera camera;
    EXPECT_TRUE(camera.startShake());
    EXPECT_FALSE(camera.startShake());
    EXPECT_TRUE(camera.isShaking());
    camera.endShake();
    EXPECT_FALSE(camera.isShaking());
    EXPECT_TRUE(camera.startShake());
}
