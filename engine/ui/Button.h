#pragma once

#include <string>

#include "ui/Widget.h"

namespace ax {
class Label;
}

namespace ax::ui {

// A push button: normal, pressed and disabled images (files or sprite-sheet frames), optionally
// nine-sliced to any size, with a title label centred on it. Without a pressed image the normal
// one is shown, zoomed by the zoom scale while pressed; without a disabled image the normal one
// is shown in grey. The content size follows the normal image unless nine-slicing is on, then it
// is whatever was set.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              TextureResType type);

    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled, TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    // Centre rectangle of the images, in their pixels (origin top-left); zero: the middle third.
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets_; }
    void setContentSize(const Size& size) override;

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleFontName(const std::string& family);
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    // Null until a title is set.
    Label* getTitleRenderer() const { return title_; }

    void setPressedActionEnabled(bool enabled) { zoomOnPress_ = enabled; }
    bool isPressedActionEnabled() const { return zoomOnPress_; }
    // The pressed look grows by this fraction (0.1 = 10 %).
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    // What is drawn for each state (for tests and custom looks).
    Node* getRendererNormal() const { return normal_; }
    Node* getRendererPressed() const { return pressed_; }
    Node* getRendererDisabled() const { return disabled_; }

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    struct Source {
        std::string name;
        TextureResType type = TextureResType::LOCAL;
    };
    Node* makeRenderer(const Source& source) const;
    void replaceRenderer(Node*& slot, const Source& source);
    void rebuildRenderers();
    void layoutRenderers();
    void ensureTitle();
    void setRendererZoom(float zoom);

    Source normalSource_, pressedSource_, disabledSource_;
    Node* normal_ = nullptr;
    Node* pressed_ = nullptr;
    Node* disabled_ = nullptr;
    Label* title_ = nullptr;
    std::string titleFont_ = "Arial";
    float titleFontSize_ = 14;
    bool scale9_ = false;
    Rect capInsets_;
    Size scale9Size_;
    bool zoomOnPress_ = true;
    float zoomScale_ = 0.1f;
};

}  // namespace ax::ui
