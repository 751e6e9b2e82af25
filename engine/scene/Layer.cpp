/*
 * Makes a node sized once, in init(), to the director's visible area and placed by its bottom-left
 * corner.
 */
#include "scene/Layer.h"

#include "scene/Director.h"

namespace ax {

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return Node::init();
}

}  // namespace ax
