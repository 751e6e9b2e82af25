#pragma once

#include <string>
#include <vector>

#include "skeleton/ArmatureData.h"

namespace ax {

// Everything one *_ske.json holds. Immutable once parsed; armatures share it.
struct SkeletonData {
    std::string name;
    std::string version;
    float frameRate = 24;
    std::string stage;  // the main armature ("" = the first)
    std::vector<ArmatureData> armatures;

    // "" picks the stage armature (or the first).
    const ArmatureData* armature(const std::string& name) const;
};

}  // namespace ax
