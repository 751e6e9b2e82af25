#pragma once

#include <string>

#include "base/AffineTransform.h"
#include "skeleton/BoneData.h"

namespace ax {

// A bone of a live armature: its animated pose relative to the parent and its global transform
// in armature space (pixels, y down as the file has it).
class Bone {
public:
    Bone(const BoneData* data, Bone* parent);

    const BoneData& getData() const { return *data_; }
    const std::string& getName() const { return data_->name; }
    Bone* getParent() const { return parent_; }

    // The pose the animation wrote this frame (setup pose plus timeline offsets).
    const SkeletonTransform& getPose() const { return pose_; }
    void setPose(const SkeletonTransform& pose) { pose_ = pose; }

    const AffineTransform& getGlobalMatrix() const { return global_; }
    // The global transform decomposed: position, rotation and skew (radians), scale.
    SkeletonTransform getGlobalTransform() const;
    Vec2 getGlobalPosition() const { return {global_.tx, global_.ty}; }
    // A point given in the bone's own space, in armature space.
    Vec2 localToArmature(const Vec2& p) const { return global_.apply(p); }

    // Recomputes the global transform; the parent must be up to date.
    void updateGlobal();

private:
    const BoneData* data_;
    Bone* parent_;
    SkeletonTransform pose_;
    AffineTransform global_;
    // Angles of the global x and y axes, kept for children that do not inherit everything.
    float globalSkX_ = 0, globalSkY_ = 0;
};

}  // namespace ax
