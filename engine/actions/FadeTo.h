/*
 * Holds both ends of an opacity fade: to_ is set at creation, while from_ is read from the node at
 * each start.
 */
#pragma once

#include <cstdint>

#include "actions/ActionInterval.h"

namespace ax {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    bool initFade(float duration, uint8_t opacity);
    uint8_t to_ = 255;
    uint8_t from_ = 255;
};

}  // namespace ax
