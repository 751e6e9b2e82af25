/*
 * An instant action that stores a callable and runs it when it is stepped.
 */
#pragma once

#include <functional>

#include "actions/ActionInterval.h"

namespace ax {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    void update(float t) override;

private:
    std::function<void()> function_;
};

}  // namespace ax
