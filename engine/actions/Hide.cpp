/*
 * Makes the target invisible whenever it is updated, whatever the progress value, and does nothing
 * without a target.
 */
#include "actions/Hide.h"

#include "scene/Node.h"

namespace ax {

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::update(float) {
    if (target_) {
        target_->setVisible(false);
    }
}

}  // namespace ax
