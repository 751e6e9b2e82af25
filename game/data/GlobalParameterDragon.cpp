// The skeletal-animation factory of the game. Every skeleton and atlas is loaded through here so
// that one factory holds them all.
#include "game/data/GlobalParameter.h"
#include "skeleton/ArmatureDisplay.h"
#include "skeleton/SkeletonFactory.h"

void GlobalParameter::loadDragonArmatureData(const std::string& skeletonFile,
                                             const std::string& name) {
    // Parsing the shared role skeleton once per role would cost start-up time for nothing.
    if (skeletalFactory_->getSkeletonData(name) || unreadableSkeletons_.count(name)) {
        return;
    }
    if (!skeletalFactory_->loadSkeletonData(skeletonFile, name)) {
        unreadableSkeletons_.insert(name);
    }
}

void GlobalParameter::loadDragonTexture(const std::string& atlasFile, const std::string& name) {
    if (skeletalFactory_->getTextureAtlasData(name) || unreadableAtlases_.count(name)) {
        return;
    }
    // Without its atlas a skeleton still animates; its images are simply not drawn.
    if (!skeletalFactory_->loadTextureAtlasData(atlasFile, name)) {
        unreadableAtlases_.insert(name);
    }
}

ax::Node* GlobalParameter::buildDragonArmatureDisplay(const std::string& armatureName,
                                                      const std::string& skeletonName,
                                                      const std::string& skinName) {
    if (unreadableSkeletons_.count(skeletonName)) {
        return nullptr;
    }
    return skeletalFactory_->buildArmatureDisplay(armatureName, skeletonName, skinName);
}

bool GlobalParameter::replaceDragonSlotDisplay(const std::string& skeletonName,
                                               const std::string& armatureName,
                                               const std::string& slotName,
                                               const std::string& displayName, ax::Node* display,
                                               int displayIndex) {
    auto* armatureDisplay = dynamic_cast<ax::ArmatureDisplay*>(display);
    ax::Slot* slot = armatureDisplay ? armatureDisplay->getArmature()->getSlot(slotName) : nullptr;
    if (!slot || unreadableSkeletons_.count(skeletonName)) {
        return false;
    }
    return skeletalFactory_->replaceSlotDisplay(skeletonName, armatureName, slotName, displayName,
                                                slot, displayIndex);
}
