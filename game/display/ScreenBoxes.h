#pragma once

#include <vector>

#include "base/Rect.h"

namespace ax {
class Node;
}  // namespace ax

// Where nodes are drawn on the screen: boxes in world (screen) points, for pieces of a display
// that others must keep clear of.
class ScreenBoxes {
public:
    // The node's own box in world space (its content rectangle through its transforms).
    static ax::Rect worldBox(ax::Node* node);
    // The node's box together with its visible children's, recursively.
    static ax::Rect drawnBox(ax::Node* node);
    // Whether the node and all its ancestors are visible.
    static bool shown(ax::Node* node);
    // Adds the drawn box of a shown node to `out`; a menu adds one box per shown item (its own
    // node spans the screen), each item counted by the images it draws.
    static void collectShown(ax::Node* node, std::vector<ax::Rect>& out);
};
