#include "game/terrain/CraterMarks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Log.h"
#include "game/terrain/GameImage.h"
#include "game/terrain/GameMap.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "scene/ClippingNode.h"
#include "scene/Director.h"
#include "scene/Sprite.h"

namespace {

// The map's own alpha over `region` (whole pixels of its node space, y up) as a texture: the
// stencil the mark is clipped with, read from the picture rather than from the texture being
// drawn into.
ax::Texture2D* groundMask(GameImage* image, const ax::Rect& region) {
    int w = int(region.size.width), h = int(region.size.height);
    int x0 = int(region.origin.x);
    int top = image->getHeight() - int(region.getMaxY());  // picture rows run down
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    const uint8_t* src = image->getData();
    for (int row = 0; row < h; ++row) {
        const uint8_t* from = src + (static_cast<size_t>(top + row) * image->getWidth() + x0) * 4;
        std::copy(from, from + static_cast<size_t>(w) * 4, &rgba[static_cast<size_t>(row) * w * 4]);
    }
    auto* mask = new ax::Texture2D();
    if (!mask->initWithData(rgba.data(), w, h)) {
        delete mask;
        return nullptr;
    }
    mask->autorelease();
    return mask;
}

}  // namespace

void CraterMarks::add(const ax::Vector<GameMap*>& maps, const ax::Vec2& layerPoint, float radius) {
    ++count_;
    if (!ax::Director::getInstance()->getRenderer()) {
        return;
    }
    auto* probe = ax::Sprite::createWithSpriteFrameName(kMarkFrame);
    if (!probe) {
        return;
    }
    float width = probe->getContentSize().width - kMarkMargin;
    float scale = width > 0 ? 2 * radius / width : 1;
    for (GameMap* map : maps) {
        if (!drawInto(map, layerPoint, scale)) {
            static bool warned = false;
            if (!warned) {
                warned = true;
                ax::log("warning: crater marks cannot be drawn into the map's texture here");
            }
            return;
        }
    }
}

bool CraterMarks::drawInto(GameMap* map, const ax::Vec2& layerPoint, float scale) {
    GameImage* image = map->getImage();
    ax::Texture2D* texture = map->getTexture();
    if (!image || !texture || image->getWidth() != texture->getPixelsWide() ||
        image->getHeight() != texture->getPixelsHigh()) {
        return true;  // nothing of ours to draw into
    }
    // The mark as the map sees it: its centre at the crater, turned against the map's turn.
    auto* mark = ax::Sprite::createWithSpriteFrameName(kMarkFrame);
    mark->setScale(scale);
    mark->setPosition(map->getParentToNodeTransform().apply(layerPoint));
    mark->setRotation(-map->getRotation());
    ax::Rect bounds = mark->getBoundingBox();
    float x0 = std::max(0.0f, std::floor(bounds.getMinX()));
    float y0 = std::max(0.0f, std::floor(bounds.getMinY()));
    float x1 = std::min(float(image->getWidth()), std::ceil(bounds.getMaxX()));
    float y1 = std::min(float(image->getHeight()), std::ceil(bounds.getMaxY()));
    if (x1 <= x0 || y1 <= y0) {
        return true;  // the mark misses this map
    }
    ax::Rect region(x0, y0, x1 - x0, y1 - y0);
    ax::Texture2D* mask = groundMask(image, region);
    if (!mask) {
        return true;
    }
    auto* stencil = ax::Sprite::createWithTexture(mask);
    stencil->setAnchorPoint(ax::Vec2(0, 0));
    stencil->setPosition(region.origin);
    auto* clip = ax::ClippingNode::create(stencil);
    clip->setAlphaThreshold(kGroundAlpha);
    clip->addChild(mark);
    ax::Renderer* renderer = ax::Director::getInstance()->getRenderer();
    return renderer->drawIntoTexture(
        texture, region, [&] { clip->visit(renderer, ax::AffineTransform::IDENTITY, 0); });
}
