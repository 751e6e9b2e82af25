#pragma once

#include "ui/Widget.h"

namespace ax {
class Node;
class Ref;
}  // namespace ax

// How every button handler starts: it acts once, when the touch ends on the control, and a menu
// button's action starts with its click. A handler keeps the engine's (sender, type) signature so
// that any event may reach it; these say whether this one is the tap it acts on.
namespace ButtonTouch {

using Type = ax::ui::Widget::TouchEventType;

// The click of every menu button.
inline constexpr const char* kClickSound = "sound/button.ogg";

// True for the one event a handler acts on: the touch ending on the control.
inline bool ended(Type type) {
    return type == Type::ENDED;
}

// ended(type); when true the button's sound plays first.
bool clicked(Type type, const char* sound = kClickSound);

// The node the touch ended on; null for any other event or a sender that is no node.
ax::Node* endedOn(ax::Ref* sender, Type type);

// endedOn(sender, type); when it finds the node the button's sound plays first.
ax::Node* clickedOn(ax::Ref* sender, Type type, const char* sound = kClickSound);

}  // namespace ButtonTouch
