#pragma once

#include <string>

namespace ax {
class Node;
}

// The few display pieces the catalogue and the state build for menus: pictures, sheet frames, the
// bitmap-font label, and the animation calls on skeletal displays. Every call answers null (or does
// nothing) when the piece cannot be made, so data code and headless tests never depend on art.
class GameArt {
public:
    // An autoreleased picture from a file, or null.
    static ax::Node* sprite(const std::string& file);
    // An autoreleased picture from a loaded sheet frame, or null.
    static ax::Node* spriteWithFrameName(const std::string& frame);
    // An autoreleased text label in a bitmap font, or null.
    static ax::Node* bitmapLabel(const std::string& text, const std::string& font);

    // Plays a skeletal display's animation in a loop and registers it with the animation clock.
    static void playLoop(ax::Node* display, const std::string& animation);
    // Registers the display with the animation clock again if it is missing there.
    static void activate(ax::Node* display);
};
