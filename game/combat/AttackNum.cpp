/*
 * Builds the floating number and starts its whole life in init: a fade and a rise run side by
 * side, and the rise ends by removing the node.
 */
#include "game/combat/AttackNum.h"

#include "actions/DelayTime.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/MoveBy.h"
#include "actions/RemoveSelf.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "game/display/GameCommonUtils.h"
#include "scene/LabelAtlas.h"

AttackNum* AttackNum::create(int value, bool critical) {
    return ax::createAutoreleased<AttackNum>(value, critical);
}

bool AttackNum::init(int value, bool critical) {
    if (!ax::Node::init()) {
        return false;
    }
    // The fade runs on this node but the digits are a child; without cascading they would stay
    // fully visible.
    setCascadeOpacityEnabled(true);
    text_ = GameCommonUtils::getNumTxetAtlax("-" + std::to_string(value));
    if (text_) {
        if (critical) {
            text_->setScale(1.1f);
            text_->setColor(ax::Color3B(255, 0, 0));
        }
        text_->setAnchorPoint(ax::Vec2::ANCHOR_MIDDLE);
        addChild(text_);
    }
    setOpacity(0);
    // 0.2 + 1.1 + 0.2 = 1.5 s, equal to kDuration, so removal comes just as the fade-out ends;
    // change them together.
    auto* fade = ax::Sequence::create(
        {ax::FadeIn::create(0.2f), ax::DelayTime::create(1.1f), ax::FadeOut::create(0.2f)});
    auto* rise = ax::Sequence::create(
        {ax::MoveBy::create(kDuration, ax::Vec2(0, kRise)), ax::RemoveSelf::create()});
    runAction(ax::Spawn::create({fade, rise}));
    return true;
}
