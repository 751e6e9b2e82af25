#pragma once

#include "actions/ActionInterval.h"
#include "base/Vec2.h"

namespace ax {

// Jitters the node around its start position; puts it back when the shake ends or is stopped.
// The jitter grows with the action's progress t (0..1): each update draws an offset of up to the
// given strengths and applies t of it, so a shake swells from nothing to full strength.
class Shake : public ActionInterval {
public:
    static Shake* create(float duration, float strength) {
        return create(duration, strength, strength);
    }
    static Shake* create(float duration, float strengthX, float strengthY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    float strengthX_ = 0, strengthY_ = 0;
    Vec2 start_;
};

}  // namespace ax
