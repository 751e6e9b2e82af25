#pragma once

#include "base/Vec2.h"

class MainScene;

namespace ax {
class Node;
namespace ui {
class Button;
}
}  // namespace ax

// The hub's three first-visit hints: a dimmed screen with a hole over one control, a stand-in
// of that control wired to its handler, and a bobbing hand. Each writes its key at once, so it
// is shown at most once per installation even when it is never completed.
class MainSceneHints {
public:
    static constexpr int kLeadZ = 10;

    explicit MainSceneHints(MainScene& hub) : hub_(hub) {}
    MainSceneHints(const MainSceneHints&) = delete;
    MainSceneHints& operator=(const MainSceneHints&) = delete;

    // The role button.
    void showLead1();
    // The attack strengthening on the role page.
    void showLead2();
    // The role page's start button.
    void showLead3();
    void removeLead();

    ax::Node* getLeadLayer() const { return leadLayer_; }
    // The copy of the highlighted control inside the current hint (null without a hint).
    ax::ui::Button* getLeadButton() const { return leadButton_; }

private:
    // Builds the modal hint overlay around a control whose image is `stencilImage`, shown at
    // `worldPosition`; `copy` is the control's stand-in, already wired to its handler.
    void showLead(int step, const char* stencilImage, const ax::Vec2& worldPosition,
                  ax::ui::Button* copy);

    MainScene& hub_;
    ax::Node* leadLayer_ = nullptr;
    ax::ui::Button* leadButton_ = nullptr;
};
