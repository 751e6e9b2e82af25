/*
 * Finds the named parts of an armature by scanning its vectors in order, so the first of two equal
 * names wins. Bones and slots come back as indices, skins and animations as pointers into the
 * vectors, which changing those vectors can invalidate.
 */
#include "skeleton/ArmatureData.h"

namespace ax {

int ArmatureData::boneIndex(const std::string& n) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == n) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int ArmatureData::slotIndex(const std::string& n) const {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == n) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const SkinData* ArmatureData::skin(const std::string& n) const {
    const std::string& wanted = n.empty() ? std::string("default") : n;
    for (const SkinData& s : skins) {
        if (s.name == wanted) {
            return &s;
        }
    }
    // A non-empty name that matches nothing skips this and gives null.
    if (n.empty() && !skins.empty()) {
        return &skins.front();
    }
    return nullptr;
}

const AnimationData* ArmatureData::animation(const std::string& n) const {
    for (const AnimationData& a : animations) {
        if (a.name == n) {
            return &a;
        }
    }
    return nullptr;
}

}  // namespace ax
