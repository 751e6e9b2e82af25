/*
 * Turns an absolute destination into an offset at start and leaves the movement to MoveBy's
 * update.
 */
#include "actions/MoveTo.h"

#include "scene/Node.h"

namespace ax {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleased<MoveTo>(&MoveTo::init, duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    end_ = position;
    return MoveBy::init(duration, Vec2());
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Must follow the base call, which reads start_: going from x = 10 to x = 30 gives 20.
    delta_ = end_ - start_;
}

}  // namespace ax
