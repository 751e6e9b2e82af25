// Sprite-sheet property lists from outside: any input must end in frames or a clear error.
#include <cstddef>
#include <cstdint>

#include "base/AutoreleasePool.h"
#include "platform/FileUtils.h"
#include "renderer/Texture2D.h"
#include "scene/SpriteFrameCache.h"

// Turns the input into a property list, loads it into the shared sprite frame cache against a
// one-pixel texture, then undoes what the run left behind.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Created on the first run and kept for the process, so later inputs reuse it.
    static ax::Texture2D* texture = [] {
        static const uint8_t pixel[4] = {255, 255, 255, 255};
        auto* t = new ax::Texture2D();
        t->initWithData(pixel, 1, 1);
        return t;
    }();
    ax::ValueMap sheet = ax::FileUtils::getInstance()->getValueMapFromData(
        reinterpret_cast<const char*>(data), size);
    ax::SpriteFrameCache* cache = ax::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithDictionary(sheet, texture, "fuzz.plist");
    // The cache outlives this call, so frames left in it would carry over into the next input.
    cache->removeSpriteFrames();
    ax::AutoreleasePool::getInstance()->clear();
    return 0;
}
