#pragma once

#include <string>
#include <vector>

#include "base/Vec2.h"
#include "skeleton/ColorTransform.h"
#include "skeleton/Timeline.h"

namespace ax {

// Offsets from the setup pose: translation (px) and rotation/skew (radians, unwrapped at load
// time so that a linear blend turns the intended way) are added, scale multiplies.
struct BoneTimelineData {
    int bone = 0;
    Timeline<Vec2> translate;
    Timeline<Vec2> rotate;  // x: rotation, y: skew
    Timeline<Vec2> scale;
};

struct SlotTimelineData {
    int slot = 0;
    Timeline<int> display;
    Timeline<ColorTransform> color;
};

// A user event ("frameEvent") or a sound cue ("soundEvent") at a key of the event timeline.
struct FrameEventData {
    std::string type;
    std::string name;
    std::string bone;
    std::string slot;
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<std::string> strings;
};

struct EventKeyData {
    float frame = 0;
    std::vector<FrameEventData> events;
    std::vector<std::string> playActions;  // gotoAndPlay targets
};

struct AnimationData {
    std::string name = "default";
    float duration = 0;  // frames
    int playTimes = 1;   // 0 loops forever
    float fadeInTime = 0;
    float frameRate = 24;
    std::vector<BoneTimelineData> bones;
    std::vector<SlotTimelineData> slots;
    std::vector<EventKeyData> events;  // ordered by frame
    // Per bone / slot index of the armature: index into bones / slots, or -1.
    std::vector<int> boneTimelineOf;
    std::vector<int> slotTimelineOf;

    float durationSeconds() const { return frameRate > 0 ? duration / frameRate : 0; }
};

}  // namespace ax
