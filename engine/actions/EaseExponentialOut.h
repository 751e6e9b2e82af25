/*
 * A timing curve that moves the inner action fast at first and slows it towards the end.
 */
#pragma once

#include "actions/ActionEase.h"

namespace ax {

class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action) {
        return make<EaseExponentialOut>(action);
    }

protected:
    float ease(float t) const override;
};

}  // namespace ax
