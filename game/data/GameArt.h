#pragma once

#include <string>

namespace ax {
class Node;
}

// The few display pieces the catalogue and the state build for menus: pictures, sheet frames, the
// bitmap-font label, and the animation calls on skeletal displays. A piece that cannot be made at
// all answers null (or nothing happens), so callers check before they add it to a scene; a
// picture whose file is missing still answers the engine's visible placeholder.
class GameArt {
public:
    // An autoreleased picture from a file; null only for an empty name.
    static ax::Node* sprite(const std::string& file);
    // An autoreleased picture from a loaded sheet frame, or null.
    static ax::Node* spriteWithFrameName(const std::string& frame);
    // The same, loading `sheet` first when the frame is not cached yet.
    static ax::Node* spriteWithFrameName(const std::string& frame, const std::string& sheet);
    // An autoreleased text label in a bitmap font, centred line by line, or null when the font
    // cannot be read.
    static ax::Node* bitmapLabel(const std::string& text, const std::string& font);

    // Plays a skeletal display's animation in a loop and registers it with the animation clock.
    // Anything that is not a skeletal display is left alone.
    static void playLoop(ax::Node* display, const std::string& animation);
    // Registers the display with the animation clock again if it is missing there.
    static void activate(ax::Node* display);
};
