/*
 * Finds an armature by exact name; an empty name tries the stage, then falls back to the first in
 * the list.
 */
#include "skeleton/SkeletonData.h"

namespace ax {

const ArmatureData* SkeletonData::armature(const std::string& n) const {
    const std::string& wanted = n.empty() ? stage : n;
    for (const ArmatureData& a : armatures) {
        if (a.name == wanted) {
            return &a;
        }
    }
    if (n.empty() && !armatures.empty()) {
        return &armatures.front();
    }
    return nullptr;
}

}  // namespace ax
