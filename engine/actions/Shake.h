#pragma once

#include "actions/ActionInterval.h"
#include "base/Vec2.h"

namespace ax {

// Jitters the node around its start position by up to the given strengths; puts it back when
// the shake ends or is stopped.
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
