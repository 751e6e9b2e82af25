/*
 * Draws a button from up to three child images, one per press state, and an optional title.
 * Loading textures or changing the nine-slice settings stores the new values, then rebuilds the
 * images, lays them out and reapplies the state. The press callbacks switch visibility, shader and
 * zoom on existing children. Layout and callbacks both set scale through setRendererZoom, which
 * computes it afresh from the content size, so repeated presses never accumulate zoom.
 */
#include "ui/Button.h"

#include "base/Log.h"
#include "scene/Label.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrameCache.h"

namespace ax::ui {

namespace {

// Keeps the images below the title, with -1 and 0 free for children in between.
constexpr int RENDERER_Z = -2;
constexpr int TITLE_Z = 1;

// Renderers are held as plain nodes, so the concrete type is looked up here; null and other node
// types are left alone.
void setShaderOf(Node* node, ShaderKind shader) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        sprite->setShader(shader);
    } else if (auto* nine = dynamic_cast<Scale9Sprite*>(node)) {
        nine->setShader(shader);
    }
}

}  // namespace

Button* Button::create() {
    return createAutoreleased<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, TextureResType type) {
    return ax::createAutoreleased<Button>(normal, pressed, disabled, type);
}

bool Button::init() {
    if (!Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed,
                  const std::string& disabled, TextureResType type) {
    if (!init()) {
        return false;
    }
    loadTextures(normal, pressed, disabled, type);
    return true;
}

// Gives null for an empty name or an unknown sprite frame. The press callbacks treat a null
// pressed or disabled image as absent and show the normal one instead.
Node* Button::makeRenderer(const Source& source) const {
    if (source.name.empty()) {
        return nullptr;
    }
    if (source.type == TextureResType::PLIST) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(source.name);
        if (!frame) {
            log("button: no sprite frame named %s", source.name.c_str());
            return nullptr;
        }
        if (scale9_) {
            return Scale9Sprite::createWithSpriteFrame(frame, capInsets_);
        }
        return Sprite::createWithSpriteFrame(frame);
    }
    // Missing files show the placeholder texture (and warn once), like any sprite.
    if (scale9_) {
        return Scale9Sprite::create(source.name, capInsets_);
    }
    return Sprite::create(source.name);
}

// `slot` refers to one of the three member pointers. It is cleared along with the removed child,
// so it cannot dangle when no new renderer is made.
void Button::replaceRenderer(Node*& slot, const Source& source) {
    if (slot) {
        removeChild(slot, true);
        slot = nullptr;
    }
    slot = makeRenderer(source);
    if (slot) {
        // With a centre anchor, the image sits on the button's middle and the press zoom grows
        // evenly around it.
        slot->setAnchorPoint(Vec2(0.5f, 0.5f));
        addChild(slot, RENDERER_Z);
    }
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureResType type) {
    normalSource_ = {normal, type};
    pressedSource_ = {pressed, type};
    disabledSource_ = {disabled, type};
    // All three sources are stored first, so one rebuild covers them.
    rebuildRenderers();
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    normalSource_ = {name, type};
    // This recreates all three images, not only the normal one, so a pointer kept to any earlier
    // renderer goes stale.
    rebuildRenderers();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    pressedSource_ = {name, type};
    rebuildRenderers();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    disabledSource_ = {name, type};
    rebuildRenderers();
}

void Button::setScale9Enabled(bool enabled) {
    if (enabled == scale9_) {
        return;
    }
    scale9_ = enabled;
    rebuildRenderers();
}

void Button::setCapInsets(const Rect& insets) {
    capInsets_ = insets;
    // Plain sprites ignore the insets; they are kept until nine-slice mode is switched on.
    if (scale9_) {
        rebuildRenderers();
    }
}

void Button::rebuildRenderers() {
    replaceRenderer(normal_, normalSource_);
    replaceRenderer(pressed_, pressedSource_);
    replaceRenderer(disabled_, disabledSource_);
    // Until setContentSize has been given a positive width and height, the button follows the
    // normal image's size. The base version is called on purpose: the override would record that
    // size as an explicit choice, and later images could no longer resize the button.
    if (scale9Size_.width <= 0 || scale9Size_.height <= 0) {
        Widget::setContentSize(normal_ ? normal_->getContentSize() : Size());
    }
    layoutRenderers();
    // Must follow the layout, which has just put the zoom back to 1.
    updateVisualState();
}

void Button::setContentSize(const Size& size) {
    // The size is remembered in plain sprite mode too. A zero or negative side makes the next
    // rebuild return to the normal image's size.
    scale9Size_ = size;
    Widget::setContentSize(size);
    layoutRenderers();
}

// Renderers fill the content size: nine-slices by their preferred size, sprites by scaling.
void Button::layoutRenderers() {
    const Size& size = getContentSize();
    Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    for (Node* r : {normal_, pressed_, disabled_}) {
        if (!r) {
            continue;
        }
        r->setPosition(centre);
        if (auto* nine = dynamic_cast<Scale9Sprite*>(r)) {
            nine->setPreferredSize(size);
        }
    }
    if (title_) {
        title_->setPosition(centre);
    }
    // Also needed for plain sprites, whose stretch to the content size is applied there.
    setRendererZoom(1);
}

void Button::setRendererZoom(float zoom) {
    const Size& size = getContentSize();
    for (Node* r : {normal_, pressed_, disabled_}) {
        if (!r) {
            continue;
        }
        const Size& own = r->getContentSize();
        // Nine-slices already have the full size, so they take the zoom alone. A 50x20 sprite in a
        // 100x40 button at zoom 1.1 gets scale 2.2. Sprites without a size skip the stretch, which
        // would divide by zero.
        bool stretch = !dynamic_cast<Scale9Sprite*>(r) && own.width > 0 && own.height > 0;
        float sx = stretch ? size.width / own.width : 1,
              sy = stretch ? size.height / own.height : 1;
        r->setScale(sx * zoom, sy * zoom);
    }
    if (title_) {
        title_->setScale(zoom);
    }
}

void Button::onPressStateChangedToNormal() {
    if (normal_) {
        normal_->setVisible(true);
        // Undoes the grayscale that the disabled state may have left.
        setShaderOf(normal_, ShaderKind::TEXTURE_COLOR);
    }
    if (pressed_) {
        pressed_->setVisible(false);
    }
    if (disabled_) {
        disabled_->setVisible(false);
    }
    setRendererZoom(1);
}

void Button::onPressStateChangedToPressed() {
    if (normal_) {
        // Without a pressed image the normal one stays visible, so the button does not vanish
        // while held.
        normal_->setVisible(pressed_ == nullptr);
        setShaderOf(normal_, ShaderKind::TEXTURE_COLOR);
    }
    if (pressed_) {
        pressed_->setVisible(true);
    }
    if (disabled_) {
        disabled_->setVisible(false);
    }
    // zoomScale_ is the extra part: 0.1 enlarges the images and title to 1.1.
    setRendererZoom(zoomOnPress_ ? 1 + zoomScale_ : 1);
}

void Button::onPressStateChangedToDisabled() {
    if (normal_) {
        normal_->setVisible(disabled_ == nullptr);
        // The normal image turns grey only when it has to stand in for a missing disabled image.
        setShaderOf(normal_, disabled_ ? ShaderKind::TEXTURE_COLOR : ShaderKind::GRAYSCALE);
    }
    if (pressed_) {
        pressed_->setVisible(false);
    }
    if (disabled_) {
        disabled_->setVisible(true);
    }
    setRendererZoom(1);
}

// Creates the label on first need, from the font name and size stored so far. The font setters
// therefore work before a title exists and do not create one.
void Button::ensureTitle() {
    if (title_) {
        return;
    }
    title_ = Label::createWithSystemFont("", titleFont_, titleFontSize_);
    if (!title_) {
        return;
    }
    title_->setHorizontalAlignment(TextHAlignment::CENTER);
    addChild(title_, TITLE_Z);
    // Centres the new label, and resets the zoom of the images as well.
    layoutRenderers();
}

void Button::setTitleText(const std::string& text) {
    ensureTitle();
    if (title_) {
        title_->setString(text);
    }
}

std::string Button::getTitleText() const {
    return title_ ? title_->getString() : std::string();
}

void Button::setTitleFontSize(float size) {
    titleFontSize_ = size;
    if (title_) {
        title_->setSystemFontSize(size);
    }
}

void Button::setTitleFontName(const std::string& family) {
    titleFont_ = family;
    if (title_) {
        title_->setSystemFontName(family);
    }
}

void Button::setTitleColor(const Color3B& color) {
    ensureTitle();
    if (title_) {
        // Titles are always opaque; the color carries no alpha.
        title_->setTextColor(Color4B(color, 255));
    }
}

Color3B Button::getTitleColor() const {
    if (!title_) {
        // Reading the color does not create a label; white is reported until one exists.
        return Color3B::WHITE;
    }
    const Color4B& c = title_->getTextColor();
    return Color3B(c.r, c.g, c.b);
}

}  // namespace ax::ui
