#pragma once

#include "ui/MenuItem.h"

namespace ax::ui {

// A menu entry showing a label (any node, usually a Label). It grows a little while selected
// and takes the disabled colour while disabled.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, const Callback& callback = nullptr);
    using MenuItem::init;
    bool init(Node* label, const Callback& callback);

    void setLabel(Node* label);
    Node* getLabel() const { return label_; }
    void setDisabledColor(const Color3B& color) { disabledColor_ = color; }
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    Node* label_ = nullptr;
    Color3B disabledColor_{126, 126, 126};
    Color3B enabledColor_;
    float originalScale_ = 1;
};

}  // namespace ax::ui
