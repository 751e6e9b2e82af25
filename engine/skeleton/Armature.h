#pragma once

#include <memory>
#include <string>
#include <vector>

#include "skeleton/Animation.h"
#include "skeleton/ArmatureEvent.h"
#include "skeleton/Bone.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/Slot.h"

namespace ax {

class ArmatureDisplay;
class WorldClock;

// A live instance of an armature: bones, slots and the animation that poses them. It keeps the
// skeleton data it was built from alive, so removing data from the factory never breaks it.
// Owned by its ArmatureDisplay.
class Armature {
public:
    Armature(std::shared_ptr<const SkeletonData> skeleton, const ArmatureData* data,
             const SkinData* skin);
    ~Armature();
    Armature(const Armature&) = delete;
    Armature& operator=(const Armature&) = delete;

    const std::string& getName() const { return data_->name; }
    const ArmatureData& getData() const { return *data_; }
    const SkeletonData& getSkeletonData() const { return *skeleton_; }
    const SkinData* getSkin() const { return skin_; }
    Animation* getAnimation() { return &animation_; }
    const Animation* getAnimation() const { return &animation_; }

    Bone* getBone(const std::string& name) const;
    Slot* getSlot(const std::string& name) const;
    const std::vector<std::unique_ptr<Bone>>& getBones() const { return bones_; }
    const std::vector<std::unique_ptr<Slot>>& getSlots() const { return slots_; }

    // Advances the animation (and child armatures), poses the bones and then delivers the
    // events this step produced to the display's listeners.
    void advanceTime(float dt);
    // Re-evaluates the pose at the current time without advancing.
    void updatePose();

    ArmatureDisplay* getDisplay() const { return display_; }
    void setDisplay(ArmatureDisplay* display) { display_ = display; }
    WorldClock* getClock() const { return clock_; }

    void queueEvent(ArmatureEvent event);

private:
    friend class WorldClock;

    void updateBones();
    void deliverEvents();

    std::shared_ptr<const SkeletonData> skeleton_;
    const ArmatureData* data_;
    const SkinData* skin_;
    std::vector<std::unique_ptr<Bone>> bones_;
    std::vector<std::unique_ptr<Slot>> slots_;
    Animation animation_;
    ArmatureDisplay* display_ = nullptr;
    WorldClock* clock_ = nullptr;
    std::vector<ArmatureEvent> pending_;
};

}  // namespace ax
