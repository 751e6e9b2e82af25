/*
 * The counterpart of Hide: an instant action created without arguments.
 */
#pragma once

#include "actions/ActionInterval.h"

namespace ax {

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
};

}  // namespace ax
