#pragma once

#include <functional>

#include "scene/Node.h"

namespace ax::ui {

// One entry of a Menu. The menu selects it while a finger is on it and activates it when the
// finger lifts on it; activation runs the callback. Disabled items are never selected.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    static MenuItem* create(const Callback& callback = nullptr);
    MenuItem();
    bool init() override { return init(nullptr); }
    bool init(const Callback& callback);

    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    void setCallback(const Callback& callback) { callback_ = callback; }
    // The touch area in the parent's (the menu's) space.
    virtual Rect rect() const;

protected:
    bool selected_ = false;
    bool enabled_ = true;
    Callback callback_;
};

}  // namespace ax::ui
