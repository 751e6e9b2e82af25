#pragma once

#include <string>
#include <vector>

namespace assetgen {

// The part of the skeleton format our figures use: bones, image slots and linear keyframes.
// Coordinates are y-down pixels and angles degrees, as the format stores them.
struct BoneDef {
    std::string name, parent;
    double x = 0, y = 0, rot = 0, length = 0;
    double scale = 1;  // of the bone's setup pose, both axes
};

struct DisplayDef {
    std::string name;  // also the texture name in the atlas
    double x = 0, y = 0, rot = 0;
};

struct SlotDef {
    std::string name, bone;
    std::vector<DisplayDef> displays;
    int displayIndex = 0;
};

struct Key {
    int duration = 0;
    double a = 0, b = 0;  // translate x,y / rotate / scale x,y
};

struct BoneTimeline {
    std::string bone;
    std::vector<Key> translate, rotate, scale;
};

struct SlotTimeline {
    std::string slot;
    std::vector<Key> display;  // a = display index, stepped
    std::vector<Key> alpha;    // a = alpha multiplier 0..100, tweened
};

struct EventKey {
    int frame = 0;
    std::string name;
};

struct AnimationDef {
    std::string name;
    int duration = 0;
    int playTimes = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<EventKey> events;
};

struct ArmatureDef {
    std::string name, type = "Armature";
    std::vector<BoneDef> bones;
    std::vector<SlotDef> slots;
    std::vector<AnimationDef> animations;
    double aabbX = -100, aabbY = -200, aabbW = 200, aabbH = 200;

    // Mirror image about the vertical axis; the pictures must be flipped by the caller.
    ArmatureDef mirrored() const;
    // Every length times k (bones, displays, moves, bounds); angles and timing stay. The pictures
    // must be drawn k times larger by the caller.
    ArmatureDef scaled(double k) const;
};

class SkeletonFile {
public:
    SkeletonFile(std::string name, int frameRate) : name_(std::move(name)), frameRate_(frameRate) {}
    void add(ArmatureDef a) { armatures_.push_back(std::move(a)); }
    const std::vector<ArmatureDef>& armatures() const { return armatures_; }
    std::string toJson() const;

private:
    std::string name_;
    int frameRate_;
    std::vector<ArmatureDef> armatures_;
};

// Helpers to write keyframe lists compactly: evenly spaced keys over a duration.
std::vector<Key> keys(int duration, const std::vector<double>& a,
                      const std::vector<double>& b = {});

}  // namespace assetgen
