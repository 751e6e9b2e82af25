/*
 * Reduces a button's touch events to the ending one and, in the clicked variants, plays the sound
 * before the handler continues.
 */
#include "game/display/ButtonTouch.h"

#include "game/data/MySoundManager.h"
#include "scene/Node.h"

namespace ButtonTouch {

bool clicked(Type type, const char* sound) {
    if (!ended(type)) {
        return false;
    }
    MySoundManager::playSoundEffect(sound, false);
    return true;
}

ax::Node* endedOn(ax::Ref* sender, Type type) {
    return ended(type) ? dynamic_cast<ax::Node*>(sender) : nullptr;
}

ax::Node* clickedOn(ax::Ref* sender, Type type, const char* sound) {
    ax::Node* node = endedOn(sender, type);
    // A sender that is no node stays silent here.
    if (node) {
        MySoundManager::playSoundEffect(sound, false);
    }
    return node;
}

}  // namespace ButtonTouch
