/*
 * Supplies only the progress curve; create hands the action being eased to make.
 */
#pragma once

#include "actions/ActionEase.h"

namespace ax {

class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action) { return make<EaseSineInOut>(action); }

protected:
    float ease(float t) const override;
};

}  // namespace ax
