#pragma once

#include "scene/Node.h"

// The floating damage number over a hit combatant: "-" and the value in the numeral font, larger
// and red for a critical hit. It fades in, rises 100 points in 1.5 s, fades out and removes
// itself.
class AttackNum : public ax::Node {
public:
    static constexpr float kRise = 100;
    static constexpr float kDuration = 1.5f;

    static AttackNum* create(int value, bool critical);
    bool init(int value, bool critical);
    using ax::Node::init;

    ax::Node* getText() const { return text_; }

private:
    ax::Node* text_ = nullptr;
};
