#pragma once

#include <string>
#include <vector>

namespace assetgen {

// What kind of file a resource is, and so how the checks decode it.
enum class AssetKind {
    Png,
    Jpeg,
    SpriteSheet,    // XML plist with a frames dictionary; the texture next to it
    Skeleton,       // *_ske.json
    SkeletonAtlas,  // *_tex.json, its PNG named by imagePath
    BitmapFont,     // BMFont text
    Particle,       // XML plist emitter
    Ogg,
    Mp3,
    StoryLevel,
    FreeMap,
    StringTable,
    Json,
    Text,
};

struct AssetEntry {
    std::string name;
    AssetKind kind;
    // Names the structure promises: sheet frames, or for skeletons "armature:" entries followed
    // by bone, slot and animation names ("bone:x", "slot:x", "anim:x", "display:x").
    std::vector<std::string> expect;
    int width = 0, height = 0;  // exact size when non-zero, minimum size when negative
};

// Every name the game reads from the resource folder.
const std::vector<AssetEntry>& manifest();

}  // namespace assetgen
