#pragma once

#include <string>
#include <vector>

#include "base/Vec2.h"

namespace ax {
class LabelAtlas;
class Node;
}  // namespace ax

// The pieces the hub's role and weapon pages share: the attribute panel and its rows, the row
// of heads (or icons) above a carousel, and the carousel's slide.
namespace ShopPageParts {

// The framed attribute panel with its plate and `title`, added to `page`.
ax::Node* addAttributePanel(ax::Node* page, const char* title);
// One attribute row at `at` in `panel`: plate, caption picture and the value label it returns.
ax::LabelAtlas* addAttributeRow(ax::Node* panel, const char* caption, const ax::Vec2& at);
// Writes an attribute row's value, shrunk only as far as it must to stay on its plate.
void setAttributeValue(ax::LabelAtlas* value, const std::string& text);

// The shown head full size and in front, the others at `otherScale`, greyed, nearer ones on top.
void styleHeads(const std::vector<ax::Node*>& heads, int shown, float otherScale);
// The same after a move from `previous`, the shown head growing (and, with `animatePrevious`,
// the previous one shrinking) over half a second.
void moveHeads(const std::vector<ax::Node*>& heads, int shown, int previous, bool animatePrevious,
               float otherScale);
// Moves `leaving` to `leaveTo` and brings `coming` to `comeTo` over half a second; any earlier
// carousel move of the two is stopped first.
void slideCarousel(ax::Node* leaving, const ax::Vec2& leaveTo, float leaveScale, ax::Node* coming,
                   const ax::Vec2& comeTo, float comeScale, bool easeIn);

}  // namespace ShopPageParts
