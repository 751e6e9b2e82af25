#pragma once

#include <string>

#include "skeleton/SkeletonTransform.h"

namespace ax {

struct BoneData {
    std::string name;
    std::string parentName;
    int parent = -1;  // index into ArmatureData::bones; parents always come first
    float length = 0;
    SkeletonTransform transform;  // setup pose relative to the parent
    bool inheritTranslation = true;
    bool inheritRotation = true;
    bool inheritScale = true;
    bool inheritReflection = true;
};

}  // namespace ax
