/*
 * Measures what nodes cover on the screen as upright world rectangles. collectShown skips hidden
 * nodes and appends to the caller's list; drawnBox unites a node's worldBox with those of its
 * visible descendants, and worldBox does the conversion to world space.
 */
#include "game/display/ScreenBoxes.h"

#include <algorithm>

#include "scene/Node.h"
#include "ui/Menu.h"

ax::Rect ScreenBoxes::worldBox(ax::Node* node) {
    ax::Rect box = node->getBoundingBox();
    ax::Node* parent = node->getParent();
    // The bounding box is in the parent's space, so without a parent there is nothing to convert.
    if (!parent) {
        return box;
    }
    // All four corners are needed because a rotated parent can make any of them the extreme: a 10
    // by 2 box under a quarter turn becomes 2 wide and 10 high.
    const ax::Vec2 corners[] = {{box.getMinX(), box.getMinY()},
                                {box.getMaxX(), box.getMinY()},
                                {box.getMinX(), box.getMaxY()},
                                {box.getMaxX(), box.getMaxY()}};
    // The limits start inverted so that the first corner replaces all of them.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const ax::Vec2& c : corners) {
        ax::Vec2 w = parent->convertToWorldSpace(c);
        x0 = std::min(x0, w.x);
        y0 = std::min(y0, w.y);
        x1 = std::max(x1, w.x);
        y1 = std::max(y1, w.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

ax::Rect ScreenBoxes::drawnBox(ax::Node* node) {
    ax::Rect box = worldBox(node);
    for (ax::Node* child : node->getChildren()) {
        // A hidden child drops its whole subtree. The starting node's own visibility is not tested
        // here.
        if (child->isVisible()) {
            box = box.unionWithRect(drawnBox(child));
        }
    }
    return box;
}

bool ScreenBoxes::shown(ax::Node* node) {
    for (ax::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

void ScreenBoxes::collectShown(ax::Node* node, std::vector<ax::Rect>& out) {
    if (!shown(node)) {
        return;
    }
    if (dynamic_cast<ax::ui::Menu*>(node)) {
        for (ax::Node* item : node->getChildren()) {
            if (!shown(item)) {
                continue;
            }
            // An item draws nothing of its own, only its images, which need not fill its box.
            ax::Rect box;
            bool any = false;
            for (ax::Node* image : item->getChildren()) {
                if (image->isVisible()) {
                    // The first visible image replaces the default box rather than joining it, so
                    // only images count.
                    box = any ? box.unionWithRect(drawnBox(image)) : drawnBox(image);
                    any = true;
                }
            }
            out.push_back(any ? box : worldBox(item));
        }
        return;
    }
    out.push_back(drawnBox(node));
}
