/*
 * Keeps the target colour from creation and the starting colour, which is read again at each
 * start.
 */
#pragma once

#include "actions/ActionInterval.h"
#include "base/Color.h"

namespace ax {

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B to_, from_;
};

}  // namespace ax
