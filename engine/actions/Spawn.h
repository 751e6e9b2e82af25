#pragma once

#include <initializer_list>
#include <vector>

#include "actions/ActionInterval.h"
#include "base/Vector.h"

namespace ax {

// Runs its actions at the same time; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Vector<FiniteTimeAction*> actions_;
    std::vector<bool> finished_;
};

}  // namespace ax
