/*
 * An instant action, so it takes no duration and does its work in update.
 */
#pragma once

#include "actions/ActionInterval.h"

namespace ax {

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
};

}  // namespace ax
