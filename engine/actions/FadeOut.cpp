/*
 * Builds a fade to opacity 0, leaving the node's visible flag alone.
 */
#include "actions/FadeOut.h"

namespace ax {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->initFade(duration, 0);
    action->autorelease();
    return action;
}

}  // namespace ax
