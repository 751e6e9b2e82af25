/*
 * Builds an autoreleased interval action that has a duration and nothing else.
 */
#include "actions/DelayTime.h"

namespace ax {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

}  // namespace ax
