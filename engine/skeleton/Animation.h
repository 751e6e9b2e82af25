#pragma once

#include <string>
#include <vector>

#include "skeleton/AnimationData.h"
#include "skeleton/SkeletonTransform.h"

namespace ax {

class Armature;

// Plays one animation of an armature at a time, with an optional short cross-fade from the pose
// it leaves. Starting and seeking pose the bones at once, so a bone read right after a
// gotoAndStop* call is already where that time puts it. Time is in seconds; `playTimes` 0 loops
// forever and -1 takes the file's value. Events are queued on the armature and reach listeners when
// the armature finishes advancing.
class Animation {
public:
    explicit Animation(Armature* armature);

    bool play(const std::string& name = "", int playTimes = -1);
    // fadeInTime < 0 takes the file's value; 0 is a cut.
    bool fadeIn(const std::string& name, float fadeInTime = -1, int playTimes = -1);
    // Pauses where it is; play("") resumes.
    void stop();

    bool gotoAndStopByTime(const std::string& name, float seconds);
    bool gotoAndStopByFrame(const std::string& name, float frame);
    // Progress 0..1 over the animation's duration (1 is the end pose).
    bool gotoAndStopByProgress(const std::string& name, float progress);
    bool gotoAndPlayByTime(const std::string& name, float seconds, int playTimes = -1);
    bool gotoAndPlayByProgress(const std::string& name, float progress, int playTimes = -1);

    bool isPlaying() const { return current_ && playing_ && !completed_; }
    bool isCompleted() const { return completed_; }
    bool isFading() const { return fadeTime_ > 0; }
    const std::string& getLastAnimationName() const { return lastName_; }
    const AnimationData* getCurrentAnimationData() const { return current_; }
    bool hasAnimation(const std::string& name) const;
    // Seconds; 0 for an unknown animation.
    float getDuration(const std::string& name) const;
    std::vector<std::string> getAnimationNames() const;
    // Seconds since the start of the current animation (all loops).
    float getCurrentTime() const { return time_; }
    int getCurrentPlayTimes() const { return completedLoops_; }

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    void advanceTime(float dt);
    // Writes the pose of the current time into the bones and slots.
    void applyPose();

private:
    const AnimationData* find(const std::string& name) const;
    bool start(const std::string& name, int playTimes, float fadeTime);
    float localTime() const;
    void fireFrameEvents(float from, float to, bool inclusiveStart);
    void queue(const char* type);

    Armature* armature_;
    const AnimationData* current_ = nullptr;
    std::string lastName_;
    float time_ = 0;
    float timeScale_ = 1;
    int playTimes_ = 1;
    int completedLoops_ = 0;
    bool playing_ = false;
    bool completed_ = false;
    bool started_ = false;
    std::string pendingPlay_;
    // Cross-fade from a snapshot of the local pose taken when the new animation began.
    std::vector<SkeletonTransform> fadeFrom_;
    float fadeTime_ = 0;
    float fadeElapsed_ = 0;
    bool fadeAnnounced_ = false;
};

}  // namespace ax
