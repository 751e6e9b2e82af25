#include "data/GameArt.h"

// The display classes (pictures, labels, skeletal displays) are filled in as the engine provides
// them; until then nothing is built and callers get null.
ax::Node* GameArt::sprite(const std::string&) {
    return nullptr;
}

ax::Node* GameArt::spriteWithFrameName(const std::string&) {
    return nullptr;
}

ax::Node* GameArt::bitmapLabel(const std::string&, const std::string&) {
    return nullptr;
}

void GameArt::playLoop(ax::Node*, const std::string&) {}

void GameArt::activate(ax::Node*) {}
