#pragma once

#include <functional>
#include <string>

#include "ui/Widget.h"

namespace ax::ui {

// A two-state box: a background (normal, pressed and disabled looks) with a cross drawn on top
// while selected. A tap that ends inside toggles it and reports SELECTED or UNSELECTED;
// setSelected changes the state silently.
class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using EventCallback = std::function<void(Ref*, EventType)>;

    static CheckBox* create();
    // Empty names leave that look out (the normal background stands in).
    static CheckBox* create(const std::string& background, const std::string& cross,
                            TextureResType type = TextureResType::LOCAL);
    static CheckBox* create(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled,
                            TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTextures(const std::string& background, const std::string& backgroundSelected,
                      const std::string& cross, const std::string& backgroundDisabled,
                      const std::string& crossDisabled,
                      TextureResType type = TextureResType::LOCAL);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void addEventListener(const EventCallback& callback) { eventCallback_ = callback; }

    Node* getRendererBackground() const { return background_; }
    Node* getRendererFrontCross() const { return cross_; }

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void releaseUpEvent() override;

private:
    Node* load(Node* old, const std::string& name, TextureResType type, int z);
    void showState(Node* background, Node* cross);

    Node* background_ = nullptr;
    Node* backgroundSelected_ = nullptr;
    Node* backgroundDisabled_ = nullptr;
    Node* cross_ = nullptr;
    Node* crossDisabled_ = nullptr;
    bool selected_ = false;
    EventCallback eventCallback_;
};

}  // namespace ax::ui
