#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "base/Map.h"
#include "base/Value.h"

namespace ax {

class SpriteFrame;
class Texture2D;

// Sprite frames by name, loaded from the XML property-list sheets texture packers write
// (formats 0 to 3). A sheet that cannot be read or lacks a frame's required keys adds nothing
// and leaves a message in getLastError(); nothing here throws or crashes on bad input.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // The texture comes from metadata.textureFileName (relative to the sheet), else from the
    // sheet's name with .png.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // From an already parsed sheet; `texture` may be null to resolve it from the metadata,
    // relative to `sheetPath`.
    bool addSpriteFramesWithDictionary(const ValueMap& sheet, Texture2D* texture,
                                       const std::string& sheetPath);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null (no warning) when absent; aliases resolve to their frame.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return frames_.size(); }
    // Frame names a sheet added, in no particular order.
    std::vector<std::string> getSpriteFrameNamesFromFile(const std::string& plist) const;

    const std::string& getLastError() const { return lastError_; }

private:
    SpriteFrameCache() = default;
    bool fail(const std::string& plist, const std::string& why);

    Map<std::string, SpriteFrame*> frames_;
    std::unordered_map<std::string, std::string> aliases_;
    std::unordered_map<std::string, std::vector<std::string>> namesByFile_;
    std::string lastError_;
};

}  // namespace ax
