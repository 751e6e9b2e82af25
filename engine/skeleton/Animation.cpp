/*
 * Keeps an armature's playback clock and turns it into bone poses, slot colors and displays, and
 * events. Starting, fading and seeking go through start(), which resets the clock, and then pose
 * the armature at once. advanceTime() moves the clock and queues the events it crosses; Armature
 * then calls applyPose() and delivers the events last. An animation requested by an event key
 * waits in pendingPlay_ until the step's own events are queued.
 */
#include "skeleton/Animation.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "skeleton/Armature.h"
#include "skeleton/Bone.h"
#include "skeleton/Slot.h"

namespace ax {

namespace {

// Bounds the events one huge step can produce on a looping animation.
constexpr long kMaxLoopsPerStep = 64;

Vec2 lerpVec2(const Vec2& a, const Vec2& b, float t) {
    return a + (b - a) * t;
}

// Rotation and skew pass their difference through normalizeRadians() first, since two poses can
// differ by whole turns that don't show.
SkeletonTransform blendPose(const SkeletonTransform& from, const SkeletonTransform& to, float w) {
    auto mix = [w](float a, float b) { return a + (b - a) * w; };
    auto turn = [w](float a, float b) { return a + normalizeRadians(b - a) * w; };
    SkeletonTransform t;
    t.x = mix(from.x, to.x);
    t.y = mix(from.y, to.y);
    t.rotation = turn(from.rotation, to.rotation);
    t.skew = turn(from.skew, to.skew);
    t.scaleX = mix(from.scaleX, to.scaleX);
    t.scaleY = mix(from.scaleY, to.scaleY);
    return t;
}

}  // namespace

Animation::Animation(Armature* armature) : armature_(armature) {}

const AnimationData* Animation::find(const std::string& name) const {
    return armature_->getData().animation(name);
}

bool Animation::hasAnimation(const std::string& name) const {
    return find(name) != nullptr;
}

float Animation::getDuration(const std::string& name) const {
    const AnimationData* a = find(name);
    return a ? a->durationSeconds() : 0;
}

std::vector<std::string> Animation::getAnimationNames() const {
    std::vector<std::string> names;
    for (const AnimationData& a : armature_->getData().animations) {
        names.push_back(a.name);
    }
    return names;
}

// An unknown name leaves the current playback untouched. Only playback state changes here, so
// callers pose the armature themselves.
bool Animation::start(const std::string& name, int playTimes, float fadeTime) {
    const AnimationData* anim = find(name);
    if (!anim) {
        ax::log("skeleton: armature '%s' has no animation '%s'", armature_->getName().c_str(),
                name.c_str());
        return false;
    }
    // The snapshot follows bone order, which applyPose() relies on to index fadeFrom_. A fade
    // started during another one begins from the half-blended pose, so the bones don't jump.
    if (fadeTime > 0 && current_) {
        fadeFrom_.clear();
        for (const auto& bone : armature_->getBones()) {
            fadeFrom_.push_back(bone->getPose());
        }
        fadeTime_ = fadeTime;
        fadeElapsed_ = 0;
        fadeAnnounced_ = false;
    } else {
        fadeTime_ = 0;
        fadeFrom_.clear();
    }
    current_ = anim;
    lastName_ = anim->name;
    playTimes_ = playTimes < 0 ? anim->playTimes : playTimes;
    time_ = 0;
    completedLoops_ = 0;
    playing_ = true;
    completed_ = false;
    // START waits for the next advanceTime(), and with it the keys lying exactly at the starting
    // time.
    started_ = false;
    pendingPlay_.clear();
    return true;
}

bool Animation::play(const std::string& name, int playTimes) {
    if (name.empty()) {
        // Resume what was stopped, or start the default animation.
        if (current_ && !completed_) {
            playing_ = true;
            return true;
        }
        const std::string& fallback = armature_->getData().defaultAnimation;
        if (fallback.empty()) {
            return false;
        }
        return play(fallback, playTimes);
    }
    if (!start(name, playTimes, 0)) {
        return false;
    }
    armature_->updatePose();
    return true;
}

bool Animation::fadeIn(const std::string& name, float fadeInTime, int playTimes) {
    const AnimationData* anim = find(name);
    float fade = fadeInTime < 0 && anim ? anim->fadeInTime : fadeInTime;
    if (!start(name, playTimes, fade)) {
        return false;
    }
    armature_->updatePose();
    return true;
}

// Freezes only the clock: a fade in progress still runs to its end in advanceTime().
void Animation::stop() {
    playing_ = false;
}

bool Animation::gotoAndStopByTime(const std::string& name, float seconds) {
    if (!start(name, -1, 0)) {
        return false;
    }
    float d = current_->durationSeconds();
    // The range covers all loops: 2 seconds played 3 times allows 0 to 6, and 5 shows the pose at
    // 1. An endless animation is limited to one duration.
    float total = playTimes_ > 0 ? d * static_cast<float>(playTimes_) : d;
    time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, std::max(total, 0.0f)) : 0.0f;
    playing_ = false;
    // Marked as started, so resuming with play("") queues no START and doesn't fire keys at the
    // stop time.
    started_ = true;
    armature_->updatePose();
    return true;
}

bool Animation::gotoAndStopByFrame(const std::string& name, float frame) {
    const AnimationData* anim = find(name);
    float rate = anim ? anim->frameRate : 24;
    return gotoAndStopByTime(name, frame / rate);
}

bool Animation::gotoAndStopByProgress(const std::string& name, float progress) {
    const AnimationData* anim = find(name);
    float p = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 0.0f;
    return gotoAndStopByTime(name, anim ? p * anim->durationSeconds() : 0);
}

bool Animation::gotoAndPlayByTime(const std::string& name, float seconds, int playTimes) {
    if (!start(name, playTimes, 0)) {
        return false;
    }
    float d = current_->durationSeconds();
    // Clamped to a single duration, unlike the stopping seek. started_ stays false, so the next
    // step queues START and includes keys exactly at this time.
    time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, std::max(d, 0.0f)) : 0.0f;
    armature_->updatePose();
    return true;
}

bool Animation::gotoAndPlayByProgress(const std::string& name, float progress, int playTimes) {
    const AnimationData* anim = find(name);
    float p = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 0.0f;
    return gotoAndPlayByTime(name, anim ? p * anim->durationSeconds() : 0, playTimes);
}

void Animation::queue(const char* type) {
    ArmatureEvent e;
    e.type = type;
    e.animationName = current_ ? current_->name : lastName_;
    armature_->queueEvent(std::move(e));
}

// Folds the running time into one loop: with a duration of 2, time 5 gives 1. Without a duration
// it returns 0 before reaching fmod().
float Animation::localTime() const {
    float d = current_ ? current_->durationSeconds() : 0;
    if (d <= 0) {
        return 0;
    }
    if (time_ <= d) {
        return time_;
    }
    // Exact multiples show the end pose, which the exporters make equal to the start.
    float t = std::fmod(time_, d);
    return t == 0 ? d : t;
}

void Animation::advanceTime(float dt) {
    if (!current_ || !std::isfinite(dt)) {
        return;
    }
    float step = dt * timeScale_;
    // Comes before the playing check, so a fade goes on while the animation is stopped. It uses
    // the scaled step but never runs backwards. Clearing fadeTime_ gives applyPose() full weight.
    if (fadeTime_ > 0) {
        if (!fadeAnnounced_) {
            queue(ArmatureEvent::FADE_IN);
            fadeAnnounced_ = true;
        }
        fadeElapsed_ += std::max(0.0f, step);
        if (fadeElapsed_ >= fadeTime_) {
            fadeTime_ = 0;
            fadeFrom_.clear();
            queue(ArmatureEvent::FADE_IN_COMPLETE);
        }
    }
    if (!playing_ || completed_) {
        return;
    }
    bool first = !started_;
    if (first) {
        queue(ArmatureEvent::START);
        started_ = true;
    }
    float d = current_->durationSeconds();
    float previous = time_;
    time_ = std::max(0.0f, time_ + step);
    // An animation without length is a single pose: its keys at frame 0 fire on the first step
    // only, and a finite play count completes at once.
    if (d <= 0) {
        fireFrameEvents(0, 0, first);
        if (playTimes_ > 0) {
            completedLoops_ = playTimes_;
            queue(ArmatureEvent::LOOP_COMPLETE);
            queue(ArmatureEvent::COMPLETE);
            completed_ = true;
            playing_ = false;
        }
        return;
    }
    bool finished = false;
    if (playTimes_ > 0 && time_ >= d * static_cast<float>(playTimes_)) {
        time_ = d * static_cast<float>(playTimes_);
        finished = true;
    }
    fireFrameEvents(previous, time_, first);
    long loopsBefore = static_cast<long>(std::floor(previous / d));
    // With a duration of 2, a step from 1.5 to 4.5 goes from loop 0 to 2 and queues two
    // LOOP_COMPLETE events. On finishing, the play count is used directly, since the rounded
    // quotient could fall just below it.
    long loopsNow = finished ? playTimes_ : static_cast<long>(std::floor(time_ / d));
    for (long l = loopsBefore, n = 0; l < loopsNow && n < kMaxLoopsPerStep; ++l, ++n) {
        queue(ArmatureEvent::LOOP_COMPLETE);
    }
    completedLoops_ = static_cast<int>(std::min<long>(loopsNow, 1'000'000'000));
    if (finished) {
        completed_ = true;
        playing_ = false;
        queue(ArmatureEvent::COMPLETE);
    }
    // Played only now, because start() replaces current_ and rewinds the clock used above. The
    // name moves to a local first, as start() clears pendingPlay_.
    if (!pendingPlay_.empty()) {
        std::string next = std::move(pendingPlay_);
        pendingPlay_.clear();
        play(next);
    }
}

// Fires keys after `from` up to and including `to`, so a key on the border of two steps fires
// once; the first step also includes `from`. With 48 frames at 24 per second, 1.9 to 2.1 seconds
// is frames 45.6 to 50.4, in loops 0 and 1: a key at frame 1 is tested at 1 and 49, and only 49
// fires.
void Animation::fireFrameEvents(float from, float to, bool inclusiveStart) {
    const std::vector<EventKeyData>& keys = current_->events;
    if (keys.empty()) {
        return;
    }
    float rate = current_->frameRate;
    float durationFrames = current_->duration;
    float fromFrame = from * rate, toFrame = to * rate;
    long firstLoop =
        durationFrames > 0 ? static_cast<long>(std::floor(fromFrame / durationFrames)) : 0;
    long lastLoop =
        durationFrames > 0 ? static_cast<long>(std::floor(toFrame / durationFrames)) : 0;
    lastLoop = std::min(lastLoop, firstLoop + kMaxLoopsPerStep);
    for (long loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const EventKeyData& key : keys) {
            float at = static_cast<float>(loop) * durationFrames + key.frame;
            bool after = inclusiveStart ? at >= fromFrame : at > fromFrame;
            if (!after || at > toFrame) {
                continue;
            }
            for (const FrameEventData& ev : key.events) {
                ArmatureEvent e;
                e.type = ev.type;
                e.animationName = current_->name;
                e.name = ev.name;
                e.bone = ev.bone;
                e.slot = ev.slot;
                e.ints = ev.ints;
                e.floats = ev.floats;
                e.strings = ev.strings;
                armature_->queueEvent(std::move(e));
            }
            if (!key.playActions.empty()) {
                // Only noted here, since playing would swap current_ while its keys are being
                // walked. When several keys ask, the last one passed wins.
                pendingPlay_ = key.playActions.front();
            }
        }
        if (durationFrames <= 0) {
            break;
        }
    }
}

// Builds each bone pose from the setup transform, not the previous pose, so repeated calls don't
// add up. Bones without a timeline are written too, which clears what an earlier animation left on
// them.
void Animation::applyPose() {
    const auto& bones = armature_->getBones();
    const AnimationData* anim = current_;
    float frame = localTime() * (anim ? anim->frameRate : 0);
    float weight = fadeTime_ > 0 ? std::clamp(fadeElapsed_ / fadeTime_, 0.0f, 1.0f) : 1.0f;
    bool fading = weight < 1 && fadeFrom_.size() == bones.size();
    for (size_t i = 0; i < bones.size(); ++i) {
        Bone& bone = *bones[i];
        SkeletonTransform pose = bone.getData().transform;
        int t = anim && i < anim->boneTimelineOf.size() ? anim->boneTimelineOf[i] : -1;
        if (t >= 0) {
            const BoneTimelineData& tl = anim->bones[static_cast<size_t>(t)];
            if (!tl.translate.empty()) {
                Vec2 v = tl.translate.sample(frame, lerpVec2);
                pose.x += v.x;
                pose.y += v.y;
            }
            if (!tl.rotate.empty()) {
                Vec2 v = tl.rotate.sample(frame, lerpVec2);
                pose.rotation += v.x;
                pose.skew += v.y;
            }
            if (!tl.scale.empty()) {
                Vec2 v = tl.scale.sample(frame, lerpVec2);
                pose.scaleX *= v.x;
                pose.scaleY *= v.y;
            }
        }
        bone.setPose(fading ? blendPose(fadeFrom_[i], pose, weight) : pose);
    }
    // The fade weight applies to bones only; slot colors and displays switch at once.
    const auto& slots = armature_->getSlots();
    for (size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = *slots[i];
        int t = anim && i < anim->slotTimelineOf.size() ? anim->slotTimelineOf[i] : -1;
        if (t < 0) {
            slot.setColor(slot.getData().color);
            // Only the color returns to its setup value. The display index stays as last set, as
            // it does for a timeline with no display keys.
            continue;
        }
        const SlotTimelineData& tl = anim->slots[static_cast<size_t>(t)];
        if (!tl.display.empty()) {
            slot.setDisplayIndex(tl.display.step(frame));
        }
        slot.setColor(tl.color.empty() ? slot.getData().color
                                       : tl.color.sample(frame, ColorTransform::lerp));
    }
}

}  // namespace ax
