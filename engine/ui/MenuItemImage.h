#pragma once

#include <string>

#include "ui/MenuItemSprite.h"

namespace ax::ui {

// A MenuItemSprite made from image files (or, with PLIST, sprite frame names). Empty names leave
// that state out. Missing files show the placeholder texture, like any sprite.
class MenuItemImage : public MenuItemSprite {
public:
    enum class Source { FILE, FRAME };

    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled = "",
                                 const Callback& callback = nullptr, Source source = Source::FILE);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const Callback& callback);
    using MenuItemSprite::init;
    bool init(const std::string& normal, const std::string& selected, const std::string& disabled,
              const Callback& callback, Source source);
};

}  // namespace ax::ui
