/*
 * An instant action with one setting, whether the removal also asks for cleanup.
 */
#pragma once

#include "actions/ActionInterval.h"

namespace ax {

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;

private:
    bool cleanup_ = true;
};

}  // namespace ax
