/*
 * Makes the target visible on any update, ignoring the progress value, provided there is a target.
 */
#include "actions/Show.h"

#include "scene/Node.h"

namespace ax {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::update(float) {
    if (target_) {
        target_->setVisible(true);
    }
}

}  // namespace ax
