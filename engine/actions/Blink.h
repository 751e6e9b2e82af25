#pragma once

#include "actions/ActionInterval.h"

namespace ax {

// Toggles visibility `times` times over the duration; restores the original visibility on stop.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    int times_ = 1;
    bool originalVisible_ = true;
};

}  // namespace ax
