// Menu figures of a weapon: the shared "weaponALL" armature with this weapon put into its slot.
#include <algorithm>
#include <string>

#include "game/data/GameArt.h"
#include "game/data/GameWeapon.h"
#include "game/data/LocalizedStrings.h"
#include "game/data/SkeletonLibrary.h"
#include "scene/Node.h"

namespace {

const ax::Color3B kInfoColour(110, 52, 18);
constexpr float kInfoScale = 1.0f;
// The widest a description may be drawn: the attribute plate inside the weapon page's panel.
constexpr float kInfoWidth = 660;

}  // namespace

// Gives back the reference taken on each figure in buildDisplays.
GameWeapon::~GameWeapon() {
    for (ax::Node* n : {display_, mainStartDisplay_}) {
        if (n) {
            n->release();
        }
    }
}

void GameWeapon::buildDisplays() {
    // Looping over the members' addresses lets the assignment reach the members themselves; each
    // gets a figure of its own.
    for (ax::Node** slot : {&display_, &mainStartDisplay_}) {
        *slot = buildWeaponMoveAni();
        // The figure arrives autoreleased, so without this reference the member would soon point
        // to a freed node.
        if (*slot) {
            (*slot)->retain();
        }
    }
}

ax::Node* GameWeapon::buildWeaponMoveAni() const {
    ax::Node* display = skeletons_->buildArmatureDisplay("weaponALL", "juese", "");
    if (!display) {
        return nullptr;
    }
    display->setScale(1.4f);
    GameArt::playLoop(display, "weapon");
    // A weapon without a picture of its own keeps the slot's first display.
    std::string picture = getWeaponArmaturePictureName();
    if (!picture.empty()) {
        skeletons_->replaceSlotDisplay("juese", "weaponALL", "weapon", picture, display, 0);
    }
    return display;
}

void GameWeapon::activeArmature() {
    GameArt::activate(display_);
    GameArt::activate(mainStartDisplay_);
}

ax::Node* GameWeapon::getIconSpr() const {
    return GameArt::sprite(getIconFileName());
}

ax::Node* GameWeapon::getNameSpr() const {
    return GameArt::sprite(getNameFileName());
}

ax::Node* GameWeapon::getWeaponInfo() const {
    std::string key = "WeaponInfo_" + std::to_string(static_cast<int>(weaponType_) + 1);
    ax::Node* label =
        GameArt::bitmapLabel(LocalizedStrings::getStringByKey(key), "fonts/gameFont.fnt");
    if (label) {
        // Dark brown reads on the pages' cream panels; the text is as large as the panel allows.
        label->setColor(kInfoColour);
        label->setAnchorPoint(ax::Vec2(0.5f, 0.5f));
        float width = label->getContentSize().width;
        label->setScale(width > 0 ? std::min(kInfoScale, kInfoWidth / width) : kInfoScale);
    }
    return label;
}
