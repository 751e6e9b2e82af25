/*
 * Wraps a function that the inherited single step calls through update; an empty one is skipped.
 */
#include "actions/CallFunc.h"

namespace ax {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->function_ = std::move(function);
    action->autorelease();
    return action;
}

void CallFunc::update(float) {
    if (function_) {
        function_();
    }
}

}  // namespace ax
