/*
 * Describes each battle skill by one table row: cost, button picture and caption picture. A skill
 * is created with its type, copies the cost from the table and from then on keeps its own value,
 * while picture names are looked up again on each request. Types outside the table yield a cost of
 * 0, empty names and no button.
 */
#include "game/combat/GameSkillBase.h"

#include "scene/Sprite.h"

namespace {

struct SkillArt {
    int cost;
    const char* button;
    const char* caption;
};

// Indexed by SkillType.
constexpr SkillArt kSkills[] = {
    {30, "jineng_sanshe.png", "gameUI/ziti_fenliegongji.png"},
    {30, "jineng_zengshe.png", "gameUI/ziti_duochonggongji.png"},
    {70, "jineng_huixue.png", "gameUI/ziti_jiaxue.png"},
    {70, "jineng_wudi.png", "gameUI/ziti_wudi.png"},
    {0, "jineng_zhuqingting.png", "gameUI/ziti_zhuqingting.png"},
};

// The range check matters because menu tags are plain numbers, which can be cast to a SkillType
// without a row.
const SkillArt* artOf(SkillType type) {
    int i = static_cast<int>(type);
    if (i < 0 || i >= static_cast<int>(std::size(kSkills))) {
        return nullptr;
    }
    return &kSkills[i];
}

}  // namespace

GameSkillBase* GameSkillBase::create(SkillType type) {
    return ax::createAutoreleased<GameSkillBase>(type);
}

bool GameSkillBase::init(SkillType type) {
    // Set first, because initSkillData reads it to find the cost.
    skillType_ = type;
    isSkillEnable_ = true;
    initSkillData();
    return true;
}

int GameSkillBase::costOf(SkillType type) {
    const SkillArt* art = artOf(type);
    return art ? art->cost : 0;
}

void GameSkillBase::initSkillData() {
    needBodyPower_ = costOf(skillType_);
}

bool GameSkillBase::getCanUseSkill(int bodyPower) const {
    // Having exactly the cost is enough: 70 body power pays for HuiXue, 69 does not.
    return bodyPower >= needBodyPower_ && isSkillEnable_;
}

std::string GameSkillBase::getSkillButtonFrameName() const {
    const SkillArt* art = artOf(skillType_);
    return art ? art->button : "";
}

std::string GameSkillBase::getSkillInfoString() const {
    const SkillArt* art = artOf(skillType_);
    return art ? art->caption : "";
}

ax::Sprite* GameSkillBase::getSkillButtonSpr(bool framed) const {
    std::string frame = getSkillButtonFrameName();
    if (frame.empty()) {
        return nullptr;
    }
    ax::Sprite* button = ax::Sprite::createWithSpriteFrameName(frame);
    if (!button || !framed) {
        return button;
    }
    ax::Sprite* box = ax::Sprite::createWithSpriteFrameName("kuangti_jinengkuang.png");
    if (!box) {
        return button;
    }
    const ax::Size size = box->getContentSize();
    button->setPosition(size.width / 2, size.height / 2);
    box->addChild(button, 1);
    return box;
}
