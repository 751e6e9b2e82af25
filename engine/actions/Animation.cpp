/*
 * Collects sprite frames and their delays, from existing frames or from image files. Every
 * addition goes through addSpriteFrame, which takes a reference that the destructor gives back.
 * Null frames and files that cannot be loaded are skipped, so a numbered series may have gaps.
 */
#include "actions/Animation.h"

#include <cstdio>

#include "platform/FileUtils.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "scene/SpriteFrame.h"

namespace ax {

Animation* Animation::create() {
    return createAutoreleased<Animation>();
}

Animation* Animation::createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops) {
    Animation* a = create();
    for (SpriteFrame* f : frames) {
        a->addSpriteFrame(f);
    }
    a->delayPerUnit_ = delayPerUnit;
    a->loops_ = loops;
    return a;
}

Animation::~Animation() {
    for (Frame& f : frames_) {
        f.spriteFrame->release();
    }
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    if (!frame) {
        return;
    }
    frame->retain();
    frames_.push_back({frame, delayUnits});
}

bool Animation::addSpriteFrameWithFile(const std::string& filename) {
    if (!FileUtils::getInstance()->isFileExist(filename)) {
        return false;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    // A failed load shows up as a placeholder texture, which must not become a frame.
    if (texture->isPlaceholder()) {
        return false;
    }
    addSpriteFrame(
        SpriteFrame::createWithTexture(texture, Rect(Vec2(), texture->getContentSize())));
    return true;
}

int Animation::addSpriteFramesWithPattern(const std::string& pattern, int first, int last) {
    int added = 0;
    // Both ends are included, and a missing number does not end the search: for 1 to 3 with file 2
    // absent, two frames are added and 2 is returned.
    for (int i = first; i <= last; ++i) {
        char name[1024];
        std::snprintf(name, sizeof name, pattern.c_str(), i);
        added += addSpriteFrameWithFile(name) ? 1 : 0;
    }
    return added;
}

float Animation::getTotalDelayUnits() const {
    float total = 0;
    for (const Frame& f : frames_) {
        total += f.delayUnits;
    }
    return total;
}

}  // namespace ax
