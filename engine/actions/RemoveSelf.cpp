/*
 * Takes the target out of its parent when updated, passing on the cleanup choice made at creation;
 * without a target it does nothing.
 */
#include "actions/RemoveSelf.h"

#include "scene/Node.h"

namespace ax {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->cleanup_ = cleanup;
    action->autorelease();
    return action;
}

void RemoveSelf::update(float) {
    if (Node* target = target_) {
        target->removeFromParentAndCleanup(cleanup_);
    }
}

}  // namespace ax
