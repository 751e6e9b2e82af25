#include "skeleton/Armature.h"

#include "skeleton/ArmatureDisplay.h"
#include "skeleton/WorldClock.h"

namespace ax {

Armature::Armature(std::shared_ptr<const SkeletonData> skeleton, const ArmatureData* data,
                   const SkinData* skin)
    : skeleton_(std::move(skeleton)), data_(data), skin_(skin), animation_(this) {
    bones_.reserve(data_->bones.size());
    for (const BoneData& b : data_->bones) {
        Bone* parent = b.parent >= 0 ? bones_[static_cast<size_t>(b.parent)].get() : nullptr;
        bones_.push_back(std::make_unique<Bone>(&b, parent));
    }
    slots_.reserve(data_->slots.size());
    for (const SlotData& s : data_->slots) {
        slots_.push_back(std::make_unique<Slot>(&s, bones_[static_cast<size_t>(s.bone)].get()));
    }
}

Armature::~Armature() {
    if (clock_) {
        clock_->remove(this);
    }
}

Bone* Armature::getBone(const std::string& name) const {
    for (const auto& b : bones_) {
        if (b->getName() == name) {
            return b.get();
        }
    }
    return nullptr;
}

Slot* Armature::getSlot(const std::string& name) const {
    for (const auto& s : slots_) {
        if (s->getName() == name) {
            return s.get();
        }
    }
    return nullptr;
}

void Armature::updateBones() {
    for (const auto& b : bones_) {
        b->updateGlobal();
    }
}

void Armature::updatePose() {
    animation_.applyPose();
    updateBones();
}

void Armature::advanceTime(float dt) {
    // A listener (ours or a child's) may drop the last reference to the display, and with it
    // this armature: keep both alive until the step is over.
    ArmatureDisplay* keep = display_;
    if (keep) {
        keep->retain();
    }
    animation_.advanceTime(dt);
    updatePose();
    for (const auto& slot : slots_) {
        if (ArmatureDisplay* child = slot->getChildArmature()) {
            child->getArmature()->advanceTime(dt);
        }
    }
    deliverEvents();
    if (keep) {
        keep->release();  // may destroy this armature; nothing may follow
    }
}

void Armature::queueEvent(ArmatureEvent event) {
    event.armature = this;
    pending_.push_back(std::move(event));
}

void Armature::deliverEvents() {
    if (pending_.empty() || !display_) {
        pending_.clear();
        return;
    }
    ArmatureDisplay* display = display_;
    // Listeners may start other animations; their events go out in the same delivery, bounded
    // so that two listeners restarting each other cannot spin forever.
    for (int round = 0; round < 8 && !pending_.empty(); ++round) {
        std::vector<ArmatureEvent> batch;
        batch.swap(pending_);
        for (const ArmatureEvent& e : batch) {
            display->dispatchArmatureEvent(e);
        }
    }
    pending_.clear();
}

}  // namespace ax
