/*
 * A timing curve that holds the inner action back at first and speeds it up towards the end.
 */
#pragma once

#include "actions/ActionEase.h"

namespace ax {

class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* action) {
        return make<EaseExponentialIn>(action);
    }

protected:
    float ease(float t) const override;
};

}  // namespace ax
