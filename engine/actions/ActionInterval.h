#pragma once

#include "scene/Action.h"

namespace ax {

// A finite action driven by elapsed time: each step adds dt, and update gets elapsed/duration,
// so an action of d seconds stepped at a fixed dt completes on the step that reaches d.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return static_cast<float>(elapsed_); }

protected:
    bool initWithDuration(float duration);

private:
    double elapsed_ = 0;
};

// Runs once, at its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

private:
    bool done_ = false;
};

}  // namespace ax
