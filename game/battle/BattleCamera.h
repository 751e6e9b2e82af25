#pragma once

#include <optional>
#include <vector>

#include "base/Rect.h"
#include "base/Vec2.h"

// Where the map layer stands under the fixed screen: its position and its zoom.
struct CameraView {
    ax::Vec2 position;
    float scale = 1;

    // Where the screen shows a point of the map layer (the layer's parent is the unscaled
    // screen).
    ax::Vec2 toScreen(const ax::Vec2& layerPoint) const { return layerPoint * scale + position; }
};

// The backdrop picture in map-layer units: its centre and half its drawn size.
struct CameraBackdrop {
    ax::Vec2 centre;
    ax::Vec2 half;
};

// What a view is held to: the screen it fills and, when there is one, the backdrop that must
// cover that screen.
struct CameraBounds {
    ax::Rect screen;
    std::optional<CameraBackdrop> backdrop;
};

// What the camera follows, as this frame sees it.
struct FollowTarget {
    // In the scene, with `onScreen` its position on the screen; a target out of it is not
    // moved towards.
    bool placed = false;
    ax::Vec2 onScreen;
    // A fighter: framed clear of the HUD, and followed until the view settles on him. Anything
    // else (a projectile, a marker) is followed until it is taken away.
    bool combatant = false;
    // Its position changed this frame (a fighter still walking, falling or flying).
    bool moving = false;
};

// A fighter the turn framing keeps clear of the HUD: his figure's box on the screen and his
// position.
struct FramedFigure {
    ax::Rect box;
    ax::Vec2 at;
};

// The battle camera: the map layer is panned and zoomed under a fixed screen. It follows a
// target after a delay, eases its zoom towards a per-turn scale unless a pinch took the zoom
// over, keeps the backdrop covering the screen, frames a turn's fighters clear of the HUD, and
// allows one shake at a time. Views go in and out as values; whoever owns the map layer applies
// them.
class BattleCamera {
public:
    static constexpr float kMinScale = 1.1f;
    static constexpr float kMaxScale = 2.3f;
    static constexpr float kStartScale = 1.5f;
    static constexpr float kHumanTurnScale = 1.5f;
    static constexpr float kComputerScale = 2.3f;
    // Share of the way to the target scale the zoom covers each frame.
    static constexpr float kZoomEase = 0.05f;
    // Share of the way to its target the view covers each frame, unless set otherwise.
    static constexpr float kFollowEase = 0.1f;
    // Seconds before following starts when it is switched on without a delay of its own.
    static constexpr float kFollowDelay = 1.0f;
    static constexpr float kShakeSeconds = 0.3f;
    static constexpr float kShakeStrengthY = 40;

    // ---- moves and zoom ----
    // `view` moved by `offset`, then moved back wherever the backdrop would leave an edge of
    // the screen uncovered.
    static CameraView moved(const CameraBounds& bounds, CameraView view, const ax::Vec2& offset);
    // The part of `offset` the backdrop's edges allow from `view`.
    static ax::Vec2 clampMove(const CameraBounds& bounds, const CameraView& view,
                              const ax::Vec2& offset);
    // `scale` changed by `amount`, kept within the limits; the collected pinch is used up.
    float zoom(float scale, float amount);

    // ---- per frame ----
    // The zoom change this frame asks for a view at `scale`: the collected pinch once a pinch
    // has taken the zoom over, else a share of the way to the target scale; none when the zoom
    // stays.
    std::optional<float> zoomStep(float scale) const;
    // Counts the follow delay down; true when the view moves towards its target this frame.
    bool followStep(float dt);
    // The move that would put `onScreen` at the screen's centre.
    static ax::Vec2 centreOn(const CameraBounds& bounds, const ax::Vec2& onScreen);
    // Whether following stops after a frame in which the view moved `moved` towards `target`
    // (none: there is nothing to follow).
    bool settles(const FollowTarget* target, const ax::Vec2& moved) const;
    void stopFollowing();

    // ---- touches ----
    // A one-finger pan took the view: it stops following a fighter, not a projectile.
    void panned(const FollowTarget* target);
    // Two fingers moved from `before` apart to `now` apart: the zoom is theirs until the next
    // turn or computer shot.
    void pinched(float now, float before);

    // ---- turn framing ----
    // The screen box of a fighter's figure standing at `at`, drawn at `scale` (the zoom times
    // the figure's own scale): the body, the figure, its name and its hit-point bar.
    static ax::Rect figureBox(const ax::Vec2& at, float scale);
    // How far the view should go beyond `move` so that, once it has made both, every figure
    // whose position is then on the screen stands wholly on it and clear of the `hud` boxes;
    // zero when they already do or no such small shift exists.
    static ax::Vec2 framingShift(const ax::Rect& screen, const std::vector<FramedFigure>& figures,
                                 std::vector<ax::Rect> hud, const ax::Vec2& move);
    // Whether the view making `move` and then `shift` frames the figures as framingShift wants
    // them: each whose position is then on the screen well inside it and clear of the HUD.
    static bool framingHolds(const ax::Rect& screen, const std::vector<FramedFigure>& figures,
                             std::vector<ax::Rect> hud, const ax::Vec2& move,
                             const ax::Vec2& shift);
    // The framing shift of this frame's follow of `target`: a fighter at rest keeps the one he
    // was given while it holds (HUD pieces that pulse would otherwise swing the view between
    // two framings for as long as he stands there), anything else gets framingShift's.
    ax::Vec2 frame(const FollowTarget& target, const ax::Rect& screen,
                   const std::vector<FramedFigure>& figures, const std::vector<ax::Rect>& hud,
                   const ax::Vec2& move);
    // Counts how long the view has followed a fighter at rest; true once that is longer than
    // a framing needs (kFramingSeconds): the view then stays where it is, so a turn waiting
    // for it goes on even when no framing holds.
    bool framingTimedOut(const FollowTarget* target, float dt);
    static constexpr float kFramingSeconds = 3;

    // ---- shake ----
    // Starts a shake unless one runs (false then).
    bool startShake();
    void endShake() { shaking_ = false; }
    bool isShaking() const { return shaking_; }

    // ---- state ----
    bool isFollowing() const { return following_; }
    void setFollowing(bool on) { following_ = on; }
    float getFollowDelay() const { return followDelay_; }
    void setFollowDelay(float seconds) { followDelay_ = seconds; }
    float getFollowEase() const { return followEase_; }
    void setFollowEase(float share) { followEase_ = share; }
    // Settle on a fighter as soon as the view barely moves, even while he still moves.
    void setSettleOnMovingFighter(bool on) { settleOnMovingFighter_ = on; }
    float getTargetScale() const { return targetScale_; }
    void setTargetScale(float scale) { targetScale_ = scale; }
    bool isAutoZoom() const { return autoZoom_; }
    void setAutoZoom(bool on) { autoZoom_ = on; }
    // A turn or a computer shot: the zoom eases to `scale` again, whatever a pinch did.
    void zoomTo(float scale);

private:
    bool following_ = false;
    float followDelay_ = kFollowDelay;
    float followEase_ = kFollowEase;
    bool settleOnMovingFighter_ = false;
    float targetScale_ = kStartScale;
    bool autoZoom_ = true;
    float pinchScaleDelta_ = 0;
    bool shaking_ = false;
    // The shift kept for a resting fighter, and where that fighter is then framed.
    std::optional<ax::Vec2> keptShift_;
    ax::Vec2 keptAt_;
    float followedAtRest_ = 0;
};
