#include "game/combat/AttackNum.h"

#include "actions/DelayTime.h"
#include "actions/EaseExponentialOut.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/MoveBy.h"
#include "actions/RemoveSelf.h"
#include "actions/ScaleTo.h"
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
    setCascadeOpacityEnabled(true);
    text_ = GameCommonUtils::getNumTxetAtlax("-" + std::to_string(value));
    if (text_) {
        // The numerals are white with a dark rim: tinted warm they stand out from sky and
        // grass, and a critical hit is red and bigger still. The number pops in large and
        // settles at its size.
        const float size = critical ? kCriticalScale : kScale;
        text_->setColor(critical ? ax::Color3B(255, 40, 30) : ax::Color3B(255, 205, 40));
        // The node's position is the number's right edge, however many digits it has.
        text_->setAnchorPoint(ax::Vec2(1, 0.5f));
        text_->setScale(size * 1.3f);
        text_->runAction(ax::EaseExponentialOut::create(ax::ScaleTo::create(0.25f, size)));
        addChild(text_);
    }
    setOpacity(0);
    auto* fade = ax::Sequence::create(
        {ax::FadeIn::create(0.2f), ax::DelayTime::create(1.1f), ax::FadeOut::create(0.2f)});
    auto* rise = ax::Sequence::create(
        {ax::MoveBy::create(kDuration, ax::Vec2(0, kRise)), ax::RemoveSelf::create()});
    runAction(ax::Spawn::create({fade, rise}));
    return true;
}
