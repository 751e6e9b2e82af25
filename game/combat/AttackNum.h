#pragma once

#include "scene/Node.h"

// The floating damage number beside a hit combatant, its right edge at the node's position: "-" and
// the value in the numeral font, warm yellow, larger and red for a critical hit, sized to read on a
// phone. It fades in, rises 80 points in 1.5 s, fades out and removes itself.
class AttackNum : public ax::Node {
public:
    static constexpr float kScale = 1.2f;
    static constexpr float kCriticalScale = 1.5f;
    static constexpr float kRise = 80;
    static constexpr float kDuration = 1.5f;

    static AttackNum* create(int value, bool critical);
    bool init(int value, bool critical);
    using ax::Node::init;

    ax::Node* getText() const { return text_; }

private:
    ax::Node* text_ = nullptr;
};
