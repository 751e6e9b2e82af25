/*
 * Keeps a slot's own display list and resolves what it currently shows. The slot holds one
 * reference for each child armature entry, taken in setDisplay and given back on replacement or
 * destruction.
 */
#include "skeleton/Slot.h"

#include "skeleton/ArmatureDisplay.h"
#include "skeleton/Bone.h"

namespace ax {

Slot::Slot(const SlotData* data, Bone* bone)
    : data_(data), bone_(bone), displayIndex_(data->displayIndex), color_(data->color) {}

Slot::~Slot() {
    for (Display& d : displays_) {
        if (d.child) {
            d.child->release();
        }
    }
}

const Slot::Display* Slot::getDisplay(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= displays_.size()) {
        return nullptr;
    }
    return &displays_[static_cast<size_t>(index)];
}

void Slot::setDisplay(int index, Display display) {
    if (index < 0) {
        return;
    }
    size_t i = static_cast<size_t>(index);
    if (i >= displays_.size()) {
        // Entries skipped by the growth become default displays without a child.
        displays_.resize(i + 1);
    }
    // Retain comes before release: when the same child is written back to its index, releasing
    // first could destroy it.
    if (display.child) {
        display.child->retain();
    }
    if (displays_[i].child) {
        displays_[i].child->release();
    }
    displays_[i] = std::move(display);
}

ArmatureDisplay* Slot::getChildArmature() const {
    const Display* d = getCurrentDisplay();
    return d ? d->child : nullptr;
}

AffineTransform Slot::getDisplayMatrix() const {
    const Display* d = getCurrentDisplay();
    if (!d) {
        // With nothing shown, the bone's matrix stands alone.
        return bone_->getGlobalMatrix();
    }
    return AffineTransform::concat(d->data.transform.toMatrix(), bone_->getGlobalMatrix());
}

}  // namespace ax
