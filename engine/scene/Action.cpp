/*
 * Remembers an action's target; stopping clears the current one but keeps the original.
 */
#include "scene/Action.h"

namespace ax {

void Action::startWithTarget(Node* target) {
    originalTarget_ = target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void Action::update(float) {}

}  // namespace ax
