/*
 * An interval that only lets time pass, since it inherits the empty update.
 */
#pragma once

#include "actions/ActionInterval.h"

namespace ax {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
};

}  // namespace ax
