/*
 * Base for timing curves: a subclass supplies ease and a create built on make, which returns an
 * autoreleased wrapper. The wrapper takes its duration from the inner action and does its own
 * timekeeping.
 */
#pragma once

#include "actions/ActionInterval.h"

namespace ax {

// Runs an inner action through a timing curve.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    bool initWithAction(ActionInterval* action);
    virtual float ease(float t) const = 0;

    template <class T>
    static T* make(ActionInterval* action) {
        auto* e = new T();
        e->initWithAction(action);
        e->autorelease();
        return e;
    }

private:
    ActionInterval* inner_ = nullptr;
};

}  // namespace ax
