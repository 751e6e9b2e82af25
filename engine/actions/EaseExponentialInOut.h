/*
 * A timing curve that moves the inner action slowly at both ends and fastest midway.
 */
#pragma once

#include "actions/ActionEase.h"

namespace ax {

class EaseExponentialInOut : public ActionEase {
public:
    static EaseExponentialInOut* create(ActionInterval* action) {
        return make<EaseExponentialInOut>(action);
    }

protected:
    float ease(float t) const override;
};

}  // namespace ax
