/*
 * Fronts a single ax::SkeletonFactory and remembers the names whose files failed to load. The
 * loaders fill the factory or, on failure, one of the two unreadable sets; building a display and
 * replacing a slot's display consult the skeleton set before they reach the factory.
 */
#include "game/data/SkeletonLibrary.h"

#include "skeleton/ArmatureDisplay.h"
#include "skeleton/SkeletonFactory.h"

SkeletonLibrary::SkeletonLibrary() : factory_(std::make_unique<ax::SkeletonFactory>()) {}

// Defined here because unique_ptr needs the complete SkeletonFactory to delete it, and the header
// only forward-declares that class.
SkeletonLibrary::~SkeletonLibrary() = default;

void SkeletonLibrary::loadArmatureData(const std::string& skeletonFile, const std::string& name) {
    // Parsing the shared role skeleton once per role would cost start-up time for nothing.
    if (factory_->getSkeletonData(name) || unreadableSkeletons_.count(name)) {
        return;
    }
    if (!factory_->loadSkeletonData(skeletonFile, name)) {
        unreadableSkeletons_.insert(name);
    }
}

void SkeletonLibrary::loadTexture(const std::string& atlasFile, const std::string& name) {
    if (factory_->getTextureAtlasData(name) || unreadableAtlases_.count(name)) {
        return;
    }
    // Without its atlas a skeleton still animates; its images are simply not drawn.
    if (!factory_->loadTextureAtlasData(atlasFile, name)) {
        unreadableAtlases_.insert(name);
    }
}

ax::Node* SkeletonLibrary::buildArmatureDisplay(const std::string& armatureName,
                                                const std::string& skeletonName,
                                                const std::string& skinName) {
    // Only the skeleton is checked; an unreadable atlas does not stop the build.
    if (unreadableSkeletons_.count(skeletonName)) {
        return nullptr;
    }
    return factory_->buildArmatureDisplay(armatureName, skeletonName, skinName);
}

bool SkeletonLibrary::replaceSlotDisplay(const std::string& skeletonName,
                                         const std::string& armatureName,
                                         const std::string& slotName,
                                         const std::string& displayName, ax::Node* display,
                                         int displayIndex) {
    // The cast gives null for a null display as well as for one of another class, so both return
    // false below without getArmature being called.
    auto* armatureDisplay = dynamic_cast<ax::ArmatureDisplay*>(display);
    ax::Slot* slot = armatureDisplay ? armatureDisplay->getArmature()->getSlot(slotName) : nullptr;
    if (!slot || unreadableSkeletons_.count(skeletonName)) {
        return false;
    }
    return factory_->replaceSlotDisplay(skeletonName, armatureName, slotName, displayName, slot,
                                        displayIndex);
}
