#pragma once

#include "actions/ActionInterval.h"

namespace ax {

// Restarts an action every time it ends; never done.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    ActionInterval* inner_ = nullptr;
};

}  // namespace ax
