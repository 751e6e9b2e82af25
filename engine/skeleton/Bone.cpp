/*
 * Computes a bone's global matrix from its local pose and its parent's global one. After poses
 * change, updateGlobal must run on parents before children, as it reads the parent's stored matrix
 * and angles without refreshing them.
 */
#include "skeleton/Bone.h"

#include <cmath>

namespace ax {

// The parent's matrix is read here, so the parent must be constructed first.
Bone::Bone(const BoneData* data, Bone* parent)
    : data_(data), parent_(parent), pose_(data->transform) {
    updateGlobal();
}

SkeletonTransform Bone::getGlobalTransform() const {
    return SkeletonTransform::fromMatrix(global_);
}

void Bone::updateGlobal() {
    const SkeletonTransform& p = pose_;
    if (!parent_) {
        global_ = p.toMatrix();
        globalSkY_ = p.rotation;
        globalSkX_ = p.rotation + p.skew;
        return;
    }
    const AffineTransform& pm = parent_->global_;
    if (data_->inheritTranslation && data_->inheritRotation && data_->inheritScale) {
        global_ = AffineTransform::concat(p.toMatrix(), pm);
        // Read back from the matrix for children that inherit only in part and need angles to add
        // to.
        globalSkY_ = std::atan2(global_.b, global_.a);
        globalSkX_ = std::atan2(-global_.c, global_.d);
        return;
    }
    // Position through the full parent matrix, orientation from the parent's axis angles plus the
    // local angles, scale from the local values (times the parent's when scale is inherited).
    Vec2 origin = data_->inheritTranslation ? pm.apply(Vec2(p.x, p.y)) : Vec2(p.x, p.y);
    float skY = p.rotation, skX = p.rotation + p.skew;
    // A parent x axis at 90 degrees and a local rotation of 30 give 120.
    if (data_->inheritRotation) {
        skY += parent_->globalSkY_;
        skX += parent_->globalSkX_;
    }
    float sx = p.scaleX, sy = p.scaleY;
    if (data_->inheritScale) {
        // The length of the parent's x axis is its scale: (0, 2) gives 2 whatever the rotation.
        sx *= std::sqrt(pm.a * pm.a + pm.b * pm.b);
        sy *= std::sqrt(pm.c * pm.c + pm.d * pm.d);
    }
    global_.a = std::cos(skY) * sx;
    global_.b = std::sin(skY) * sx;
    global_.c = -std::sin(skX) * sy;
    global_.d = std::cos(skX) * sy;
    global_.tx = origin.x;
    global_.ty = origin.y;
    globalSkY_ = skY;
    globalSkX_ = skX;
}

}  // namespace ax
