#pragma once

#include <memory>
#include <set>
#include <string>

namespace ax {
class Node;
class SkeletonFactory;
}  // namespace ax

// Skeletal animation of the whole game through one factory, so that every skeleton and atlas is
// loaded once and found by name. Loading a name that is already loaded keeps what is there (every
// role asks for the shared role skeleton). A file that cannot be read is warned about once and not
// read again; the displays asked of an unreadable skeleton are null without a further line each.
class SkeletonLibrary {
public:
    SkeletonLibrary();
    ~SkeletonLibrary();
    SkeletonLibrary(const SkeletonLibrary&) = delete;
    SkeletonLibrary& operator=(const SkeletonLibrary&) = delete;

    void loadArmatureData(const std::string& skeletonFile, const std::string& name);
    void loadTexture(const std::string& atlasFile, const std::string& name);
    // An autoreleased armature display (ax::ArmatureDisplay), or null when the armature is unknown.
    ax::Node* buildArmatureDisplay(const std::string& armatureName, const std::string& skeletonName,
                                   const std::string& skinName);
    // Puts display `displayName` of the loaded armature's slot into the slot `slotName` of the
    // live `display` at `displayIndex` (-1 = the slot's current index). False when the display is
    // not a skeletal display or any name is unknown.
    bool replaceSlotDisplay(const std::string& skeletonName, const std::string& armatureName,
                            const std::string& slotName, const std::string& displayName,
                            ax::Node* display, int displayIndex);
    ax::SkeletonFactory* getFactory() const { return factory_.get(); }

private:
    std::unique_ptr<ax::SkeletonFactory> factory_;
    std::set<std::string> unreadableSkeletons_;
    std::set<std::string> unreadableAtlases_;
};
