/*
 * Builds a fade to opacity 255 from whatever the node has at start.
 */
#include "actions/FadeIn.h"

namespace ax {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->initFade(duration, 255);
    action->autorelease();
    return action;
}

}  // namespace ax
