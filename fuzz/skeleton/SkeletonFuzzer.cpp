// Skeleton and atlas files come from artists' exports and from downloads; whatever the bytes, the
// parsers must answer data or an error, and an armature built from accepted data must play every
// animation and draw without crashing, leaking or reading out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "skeleton/ArmatureDisplay.h"
#include "skeleton/SkeletonFactory.h"
#include "skeleton/TextureAtlasParser.h"

namespace {

void exercise(ax::ArmatureDisplay* display) {
    ax::Animation* anim = display->getAnimation();
    std::vector<ax::SkeletonQuad> quads;
    for (const std::string& name : anim->getAnimationNames()) {
        anim->fadeIn(name, 0.1f, -1);
        for (float dt : {0.0f, 0.05f, 0.3f, 7.0f}) {
            display->getArmature()->advanceTime(dt);
        }
        anim->gotoAndStopByProgress(name, 0.5f);
        quads.clear();
        display->collectQuads(ax::AffineTransform::IDENTITY, ax::Color4F::WHITE, quads);
    }
    display->getArmatureBounds();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    std::string error;
    // The same bytes as an atlas, and as the atlas of the skeleton below.
    auto atlas = ax::TextureAtlasParser::parse(text, size, &error);
    ax::SkeletonFactory factory;
    const ax::SkeletonData* skeleton =
        factory.parseSkeletonData(std::string(text, size), "fuzz", 1, &error);
    if (skeleton) {
        factory.parseTextureAtlasData(std::string(text, size), "", "fuzz");
        for (const ax::ArmatureData& a : skeleton->armatures) {
            if (ax::ArmatureDisplay* d = factory.buildArmatureDisplay(a.name, "fuzz")) {
                exercise(d);
            }
        }
    }
    ax::AutoreleasePool::getInstance()->clear();
    return atlas && atlas->textures.size() == size_t(-1) ? 1 : 0;
}
