/*
 * Keeps the children, their start times and a cursor that moves only forward until the next start.
 */
#pragma once

#include <initializer_list>
#include <vector>

#include "actions/ActionInterval.h"
#include "base/Vector.h"

namespace ax {

// Runs its actions one after another.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const Vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    bool initWithActions(const Vector<FiniteTimeAction*>& actions);

    Vector<FiniteTimeAction*> actions_;
    // Runs parallel to actions_: entry i is the summed duration of the children before i.
    std::vector<float> starts_;
    size_t current_ = 0;
    // Tells whether the child at current_ has been started and so is owed a stop.
    bool currentStarted_ = false;
};

}  // namespace ax
