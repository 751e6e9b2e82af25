/*
 * Wraps the engine's sprite, label and skeletal-animation calls so that callers handle plain
 * nodes. The picture functions return nodes for the caller to add to a scene. The animation
 * functions accept any node, find its armature by a cast and do nothing when there is none.
 */
#include "game/data/GameArt.h"

#include "scene/Label.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrameCache.h"
#include "skeleton/ArmatureDisplay.h"
#include "skeleton/WorldClock.h"

namespace {

ax::Armature* armatureOf(ax::Node* display) {
    auto* armatureDisplay = dynamic_cast<ax::ArmatureDisplay*>(display);
    return armatureDisplay ? armatureDisplay->getArmature() : nullptr;
}

}  // namespace

ax::Node* GameArt::sprite(const std::string& file) {
    if (file.empty()) {
        return nullptr;
    }
    return ax::Sprite::create(file);
}

ax::Node* GameArt::spriteWithFrameName(const std::string& frame) {
    return ax::Sprite::createWithSpriteFrameName(frame);
}

ax::Node* GameArt::spriteWithFrameName(const std::string& frame, const std::string& sheet) {
    auto* frames = ax::SpriteFrameCache::getInstance();
    // The sheet is read only when the frame is not cached and the sheet is not loaded yet, so a
    // wrong frame name does not read it again on each call.
    if (!frames->getSpriteFrameByName(frame) && !sheet.empty() &&
        !frames->isSpriteFramesWithFileLoaded(sheet)) {
        frames->addSpriteFramesWithFile(sheet);
    }
    return spriteWithFrameName(frame);
}

ax::Node* GameArt::bitmapLabel(const std::string& text, const std::string& font) {
    return ax::Label::createWithBMFont(font, text, ax::TextHAlignment::CENTER);
}

void GameArt::playLoop(ax::Node* display, const std::string& animation) {
    ax::Armature* armature = armatureOf(display);
    if (!armature) {
        return;
    }
    armature->getAnimation()->play(animation, 0);
    ax::WorldClock::getInstance()->add(armature);
}

void GameArt::activate(ax::Node* display) {
    ax::Armature* armature = armatureOf(display);
    auto* clock = ax::WorldClock::getInstance();
    // Keeps an armature from being registered twice.
    if (armature && !clock->contains(armature)) {
        clock->add(armature);
    }
}
