#include "game/battle/BattleCamera.h"

#include <algorithm>

namespace {

// The box a combatant's figure covers around its position, in its own units: the body at the
// position, the figure, its name and its hit-point bar above and below it.
constexpr float kFigureHalfWidth = 45;
constexpr float kFigureBelow = 45;
constexpr float kFigureAbove = 110;
// Room kept between a framed figure and the HUD, in screen points.
constexpr float kHudMargin = 8;
// The share of a figure's box below its position.
constexpr float kFigureBelowFraction = kFigureBelow / (kFigureBelow + kFigureAbove);
// A framed fighter's position stays this far inside the screen.
constexpr float kEdgeRoom = 60;
// The fallback grid of camera moves: 8 steps of 60 points either way.
constexpr int kGridSteps = 8;
constexpr float kGridStep = 60;

// Pinch distances in screen points per unit of zoom collected.
constexpr float kPinchPoints = 150;
constexpr float kPinchZoom = 0.2f;

}  // namespace

CameraView BattleCamera::moved(const CameraBounds& bounds, CameraView view,
                               const ax::Vec2& offset) {
    view.position = view.position + offset;
    if (!bounds.backdrop) {
        return view;
    }
    const ax::Rect& visible = bounds.screen;
    const CameraBackdrop& backdrop = *bounds.backdrop;
    ax::Vec2 bottomLeft = view.toScreen(backdrop.centre - backdrop.half);
    ax::Vec2 correction;
    correction.x -= std::max(0.0f, bottomLeft.x - visible.getMinX());
    correction.y -= std::max(0.0f, bottomLeft.y - visible.getMinY());
    view.position = view.position + correction;
    ax::Vec2 topRight = view.toScreen(backdrop.centre + backdrop.half);
    correction = ax::Vec2();
    correction.x -= std::min(0.0f, topRight.x - visible.getMaxX());
    correction.y -= std::min(0.0f, topRight.y - visible.getMaxY());
    view.position = view.position + correction;
    return view;
}

ax::Vec2 BattleCamera::clampMove(const CameraBounds& bounds, const CameraView& view,
                                 const ax::Vec2& offset) {
    if (!bounds.backdrop) {
        return offset;
    }
    const ax::Rect& visible = bounds.screen;
    const CameraBackdrop& backdrop = *bounds.backdrop;
    ax::Vec2 move = offset;
    ax::Vec2 bottomLeft = view.toScreen(backdrop.centre - backdrop.half) + move;
    move.x -= std::max(0.0f, bottomLeft.x - visible.getMinX());
    move.y -= std::max(0.0f, bottomLeft.y - visible.getMinY());
    ax::Vec2 topRight = view.toScreen(backdrop.centre + backdrop.half) + move;
    move.x -= std::min(0.0f, topRight.x - visible.getMaxX());
    move.y -= std::min(0.0f, topRight.y - visible.getMaxY());
    return move;
}

float BattleCamera::zoom(float scale, float amount) {
    float zoomed = scale + amount;
    if (zoomed >= kMaxScale) {
        zoomed = kMaxScale;
    }
    if (zoomed <= kMinScale) {
        zoomed = kMinScale;
    }
    pinchScaleDelta_ = 0;
    return zoomed;
}

std::optional<float> BattleCamera::zoomStep(float scale) const {
    if (!autoZoom_) {
        return pinchScaleDelta_;
    }
    if (scale != targetScale_) {
        return (targetScale_ - scale) * kZoomEase;
    }
    return std::nullopt;
}

bool BattleCamera::followStep(float dt) {
    if (!following_) {
        followDelay_ = 0;
        return false;
    }
    if (followDelay_ > 0) {
        followDelay_ -= dt;
        return false;
    }
    return true;
}

ax::Vec2 BattleCamera::centreOn(const CameraBounds& bounds, const ax::Vec2& onScreen) {
    return ax::Vec2(bounds.screen.getMidX(), bounds.screen.getMidY()) - onScreen;
}

bool BattleCamera::settles(const FollowTarget* target, const ax::Vec2& moved) const {
    if (!target) {
        return true;
    }
    return target->combatant && moved.length() <= 1 && (settleOnMovingFighter_ || !target->moving);
}

void BattleCamera::stopFollowing() {
    following_ = false;
    followDelay_ = 0;
    keptShift_.reset();
    followedAtRest_ = 0;
}

void BattleCamera::panned(const FollowTarget* target) {
    if (target && target->combatant) {
        stopFollowing();
    }
}

void BattleCamera::pinched(float now, float before) {
    pinchScaleDelta_ += (now - before) / kPinchPoints * kPinchZoom;
    autoZoom_ = false;
}

void BattleCamera::zoomTo(float scale) {
    targetScale_ = scale;
    autoZoom_ = true;
}

bool BattleCamera::startShake() {
    if (shaking_) {
        return false;
    }
    shaking_ = true;
    return true;
}

ax::Rect BattleCamera::figureBox(const ax::Vec2& at, float scale) {
    return {at.x - kFigureHalfWidth * scale, at.y - kFigureBelow * scale,
            2 * kFigureHalfWidth * scale, (kFigureBelow + kFigureAbove) * scale};
}

namespace {

// The HUD boxes grown by the room kept around them.
std::vector<ax::Rect> withMargin(std::vector<ax::Rect> hud) {
    for (ax::Rect& r : hud) {
        r.origin = r.origin - ax::Vec2(kHudMargin, kHudMargin);
        r.size = ax::Size(r.size.width + 2 * kHudMargin, r.size.height + 2 * kHudMargin);
    }
    return hud;
}

// The figures as they will stand once the camera has made `move`; only those whose position
// will be on the screen are framed.
std::vector<ax::Rect> framedBoxes(const ax::Rect& screen, const std::vector<FramedFigure>& fighters,
                                  const ax::Vec2& move) {
    std::vector<ax::Rect> figures;
    for (const FramedFigure& f : fighters) {
        ax::Rect box = f.box;
        box.origin = box.origin + move;
        ax::Vec2 at = f.at + move;
        if (screen.containsPoint(at)) {
            figures.push_back(box);
        }
    }
    return figures;
}

// Whether a figure moved by `shift` is pushed off the screen or shows under the HUD: what of a
// figure is on the screen must be clear of it.
bool hudCovers(const ax::Rect& screen, const std::vector<ax::Rect>& figures,
               const std::vector<ax::Rect>& hud, const ax::Vec2& shift) {
    for (const ax::Rect& f : figures) {
        ax::Rect moved(f.origin + shift, f.size);
        float x0 = std::max(moved.getMinX(), screen.getMinX());
        float y0 = std::max(moved.getMinY(), screen.getMinY());
        float x1 = std::min(moved.getMaxX(), screen.getMaxX());
        float y1 = std::min(moved.getMaxY(), screen.getMaxY());
        if (x1 <= x0 || y1 <= y0) {
            return true;  // pushed off the screen
        }
        ax::Rect seen(x0, y0, x1 - x0, y1 - y0);
        for (const ax::Rect& h : hud) {
            if (seen.intersectsRect(h)) {
                return true;
            }
        }
    }
    return false;
}

// Whether each framed fighter's position, moved by `shift`, stays well inside the screen.
bool wellInside(const ax::Rect& screen, const std::vector<ax::Rect>& figures,
                const ax::Vec2& shift) {
    return std::all_of(figures.begin(), figures.end(), [&](const ax::Rect& f) {
        ax::Vec2 at(f.getMidX() + shift.x,
                    f.getMinY() + kFigureBelowFraction * f.size.height + shift.y);
        return at.x >= screen.getMinX() + kEdgeRoom && at.x <= screen.getMaxX() - kEdgeRoom &&
               at.y >= screen.getMinY() + kEdgeRoom && at.y <= screen.getMaxY() - kEdgeRoom;
    });
}

}  // namespace

bool BattleCamera::framingHolds(const ax::Rect& screen, const std::vector<FramedFigure>& fighters,
                                std::vector<ax::Rect> hud, const ax::Vec2& move,
                                const ax::Vec2& shift) {
    std::vector<ax::Rect> figures = framedBoxes(screen, fighters, move);
    return wellInside(screen, figures, shift) &&
           !hudCovers(screen, figures, withMargin(std::move(hud)), shift);
}

ax::Vec2 BattleCamera::frame(const FollowTarget& target, const ax::Rect& screen,
                             const std::vector<FramedFigure>& figures,
                             const std::vector<ax::Rect>& hud, const ax::Vec2& move) {
    // A fighter at rest is framed where the view is headed for him: the same place frame
    // after frame, another place for another fighter.
    const ax::Vec2 at = target.onScreen + move;
    if (!target.moving && keptShift_ && keptAt_.distance(at) < 0.5f &&
        framingHolds(screen, figures, hud, move, *keptShift_)) {
        return *keptShift_;
    }
    ax::Vec2 shift = framingShift(screen, figures, hud, move);
    if (target.moving) {
        keptShift_.reset();
    } else {
        keptShift_ = shift;
        keptAt_ = at;
    }
    return shift;
}

bool BattleCamera::framingTimedOut(const FollowTarget* target, float dt) {
    if (!target || !target->combatant || target->moving) {
        followedAtRest_ = 0;
        return false;
    }
    followedAtRest_ += dt;
    return followedAtRest_ > kFramingSeconds;
}

ax::Vec2 BattleCamera::framingShift(const ax::Rect& screen,
                                    const std::vector<FramedFigure>& fighters,
                                    std::vector<ax::Rect> hud, const ax::Vec2& move) {
    if (fighters.empty()) {
        return {};
    }
    hud = withMargin(std::move(hud));
    std::vector<ax::Rect> figures = framedBoxes(screen, fighters, move);
    auto covered = [&](const ax::Vec2& shift) { return hudCovers(screen, figures, hud, shift); };
    if (!covered(ax::Vec2())) {
        return {};
    }
    // A shift is the camera moving the other way: each way out of each HUD piece a figure
    // touches, alone or with one across it, tried shortest first. Every framed figure must
    // stay wholly on the screen and clear of the HUD.
    std::vector<ax::Vec2> vertical;
    std::vector<ax::Vec2> horizontal;
    for (const ax::Rect& f : figures) {
        for (const ax::Rect& h : hud) {
            if (!f.intersectsRect(h)) {
                continue;
            }
            vertical.emplace_back(0, h.getMaxY() - f.getMinY() + 1);
            vertical.emplace_back(0, h.getMinY() - f.getMaxY() - 1);
            horizontal.emplace_back(h.getMaxX() - f.getMinX() + 1, 0);
            horizontal.emplace_back(h.getMinX() - f.getMaxX() - 1, 0);
        }
    }
    std::vector<ax::Vec2> shifts = vertical;
    shifts.insert(shifts.end(), horizontal.begin(), horizontal.end());
    for (const ax::Vec2& v : vertical) {
        for (const ax::Vec2& h : horizontal) {
            shifts.push_back(v + h);
        }
    }
    // Beyond the ways out of single pieces, a coarse grid of camera moves, for figures caught
    // between pieces or at the screen's edge.
    for (int i = -kGridSteps; i <= kGridSteps; ++i) {
        for (int j = -kGridSteps; j <= kGridSteps; ++j) {
            shifts.emplace_back(static_cast<float>(i) * kGridStep,
                                static_cast<float>(j) * kGridStep);
        }
    }
    std::stable_sort(shifts.begin(), shifts.end(), [](const ax::Vec2& a, const ax::Vec2& b) {
        return a.lengthSquared() < b.lengthSquared();
    });
    for (const ax::Vec2& s : shifts) {
        // Each framed fighter's position stays well inside the screen.
        if (wellInside(screen, figures, s) && !covered(s)) {
            return s;
        }
    }
    return {};
}
