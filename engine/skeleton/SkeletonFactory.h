#pragma once

#include <map>
#include <memory>
#include <string>

#include "skeleton/ArmatureDisplay.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/TextureAtlasData.h"

namespace ax {

// Keeps loaded skeleton and atlas data under names and builds armature displays from them.
// Live armatures hold on to the data they use, so removing or clearing data is always safe.
class SkeletonFactory {
public:
    static SkeletonFactory* getInstance();

    SkeletonFactory() = default;
    SkeletonFactory(const SkeletonFactory&) = delete;
    SkeletonFactory& operator=(const SkeletonFactory&) = delete;

    // Reads a *_ske.json through FileUtils and keeps it under `name` ("" = the file's own name).
    // `scale` multiplies every length. Null, with one log line, when the file is missing or bad.
    const SkeletonData* loadSkeletonData(const std::string& file, const std::string& name = "",
                                         float scale = 1);
    const SkeletonData* parseSkeletonData(const std::string& json, const std::string& name = "",
                                          float scale = 1, std::string* error = nullptr);
    // Reads a *_tex.json; its image is resolved next to it. `scale` > 0 overrides the file's.
    const TextureAtlasData* loadTextureAtlasData(const std::string& file,
                                                 const std::string& name = "", float scale = 0);
    const TextureAtlasData* parseTextureAtlasData(const std::string& json,
                                                  const std::string& imageFullPath,
                                                  const std::string& name = "", float scale = 0,
                                                  std::string* error = nullptr);

    const SkeletonData* getSkeletonData(const std::string& name) const;
    const TextureAtlasData* getTextureAtlasData(const std::string& name) const;
    void removeSkeletonData(const std::string& name);
    void removeTextureAtlasData(const std::string& name);
    void clear();

    // Builds `armatureName` ("" = the stage armature) of the skeleton loaded as `skeletonName`
    // ("" = the first skeleton that has it) with a skin ("" = default). Textures come from the
    // atlas `atlasName`, else the one loaded under the skeleton's name, else any that has them.
    ArmatureDisplay* buildArmatureDisplay(const std::string& armatureName,
                                          const std::string& skeletonName = "",
                                          const std::string& skinName = "",
                                          const std::string& atlasName = "");

    // Writes the display `displayName` of slot `slotName` of `armatureName` in loaded data into
    // `slot` at `displayIndex` (-1 = the slot's current index). The display keeps its own
    // transform and pivot. False when any name is unknown.
    bool replaceSlotDisplay(const std::string& skeletonName, const std::string& armatureName,
                            const std::string& slotName, const std::string& displayName, Slot* slot,
                            int displayIndex = -1);

private:
    struct Found {
        std::shared_ptr<const SkeletonData> skeleton;
        std::string key;
        const ArmatureData* armature = nullptr;
    };
    Found findArmature(const std::string& armatureName, const std::string& skeletonName) const;
    ArmatureDisplay* build(const Found& found, const std::string& skinName,
                           const std::string& atlasName, int depth);
    Slot::Display makeDisplay(const DisplayData& data, const std::string& skeletonKey,
                              const std::string& atlasName, int depth);
    void resolveTexture(Slot::Display& display, const std::string& skeletonKey,
                        const std::string& atlasName) const;

    std::map<std::string, std::shared_ptr<const SkeletonData>> skeletons_;
    std::map<std::string, std::shared_ptr<const TextureAtlasData>> atlases_;
    // Child armatures one build may still create: armatures that nest each other several times
    // over would otherwise multiply without bound.
    int nestedBudget_ = 0;
};

}  // namespace ax
