// The menu figures of a role. They come from the skeletal factory owned by the global state; while
// no skeleton can be built (no art, or a headless test) the figures are null and the data part of
// the role works on its own.
#include <string>

#include "game/data/GameArt.h"
#include "game/data/GameRole.h"
#include "game/data/GameWeapon.h"
#include "game/data/SkeletonLibrary.h"
#include "scene/Node.h"

namespace {

const char* roleSkeletonFile(PlayerType type) {
    return type == Monster ? "player/moster_l_stand_001_ske.json" : "player/juese_ske.json";
}

const char* roleTextureFile(PlayerType type) {
    return type == Monster ? "player/moster_l_stand_001_tex.json" : "player/juese_tex.json";
}

const char* roleBonesName(PlayerType type) {
    return type == Monster ? "enemy1" : "juese";
}

}  // namespace

GameRole::~GameRole() {
    for (ax::Node* n : {roleDisplay_, mainStartDisplay_, paiHangDisplay_}) {
        if (n) {
            n->release();
        }
    }
}

void GameRole::buildDisplays() {
    skeletons_->loadArmatureData(roleSkeletonFile(playerType_), roleBonesName(playerType_));
    skeletons_->loadTexture(roleTextureFile(playerType_), roleBonesName(playerType_));
    for (ax::Node** slot : {&roleDisplay_, &mainStartDisplay_, &paiHangDisplay_}) {
        *slot = buildStandDisplay(1.4f);
        if (*slot) {
            (*slot)->retain();
        }
    }
}

ax::Node* GameRole::buildStandDisplay(float scale) const {
    std::string armature = "juese" + std::to_string(armatureIndex_);
    ax::Node* display = skeletons_->buildArmatureDisplay(armature, roleBonesName(playerType_), "");
    if (display) {
        display->setScale(scale);
        GameArt::playLoop(display, standAniName_);
    }
    return display;
}

void GameRole::activeArmature(const GameWeapon* equipped) {
    for (ax::Node* n : {roleDisplay_, mainStartDisplay_, paiHangDisplay_}) {
        GameArt::activate(n);
        holdWeapon(n, equipped);
    }
}

bool GameRole::holdWeapon(ax::Node* figure, const GameWeapon* weapon) const {
    if (!figure || !weapon || weapon->getWeaponType() == MonsterWeapon) {
        return false;
    }
    std::string picture = weapon->getWeaponArmaturePictureName();
    return !picture.empty() &&
           skeletons_->replaceSlotDisplay("juese", "weaponALL", "weapon", picture, figure, -1);
}

ax::Node* GameRole::buildPlayerStandAni() const {
    return buildStandDisplay(1.0f);
}

ax::Node* GameRole::getRoleHeadSprite() const {
    static const char* const kHeads[] = {
        "tubiao_zhandoutouxiang.png", "tubiao_zhandoutouxiang2.png", "tubiao_zhandoutouxiang4.png",
        "tubiao_zhandoutouxiang5.png"};
    int n = static_cast<int>(playerType_);
    if (n >= 0 && n < 4) {
        // The heads are frames of the battle sheet; a menu that shows one before any battle
        // loaded that sheet loads it here rather than get no picture.
        return GameArt::spriteWithFrameName(kHeads[n], "ingame/ingameUI.plist");
    }
    return GameArt::sprite("gameUI/tubiao_juesetouxiang.png");
}

ax::Node* GameRole::getNameSpr() const {
    static const char* const kNames[] = {"gameUI/ziti_juese1.png", "gameUI/ziti_juese2.png",
                                         "gameUI/ziti_juese3.png", "gameUI/ziti_juese4.png"};
    int n = static_cast<int>(playerType_);
    ax::Node* name = GameArt::sprite(kNames[n >= 0 && n < 4 ? n : 0]);
    if (!name) {
        return nullptr;
    }
    name->setScale(0.5f);
    name->setCascadeOpacityEnabled(true);
    if (ax::Node* plate = GameArt::sprite("gameUI/kuangti_juesemingchendi.png")) {
        ax::Size size = name->getContentSize();
        plate->setPosition(ax::Vec2(size.width / 2, size.height / 2));
        plate->setScale(1.3f);
        name->addChild(plate, -1);
    }
    return name;
}
