#pragma once

#include <string>
#include <vector>

#include "base/Rect.h"
#include "skeleton/AnimationData.h"
#include "skeleton/BoneData.h"
#include "skeleton/SkinData.h"
#include "skeleton/SlotData.h"

namespace ax {

struct ArmatureData {
    std::string name;
    std::string type = "Armature";
    float frameRate = 24;
    // Setup-pose bounds in armature space as the file writes them: top-left corner, y down.
    Rect aabb;
    std::vector<BoneData> bones;  // parent-first
    std::vector<SlotData> slots;  // draw order, back first
    std::vector<SkinData> skins;
    std::vector<AnimationData> animations;
    std::string defaultAnimation;
    // The file's defaultActions named an animation: it starts as soon as the armature is built.
    bool playsOnBuild = false;

    int boneIndex(const std::string& name) const;
    int slotIndex(const std::string& name) const;
    // "" picks the default skin: one named "default", else the first.
    const SkinData* skin(const std::string& name) const;
    const AnimationData* animation(const std::string& name) const;
};

}  // namespace ax
