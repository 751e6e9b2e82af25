#include "game/terrain/GameMap.h"

#include <algorithm>
#include <cmath>

#include "game/terrain/GameGround.h"
#include "game/terrain/GameImage.h"
#include "game/terrain/GameMapOwner.h"
#include "game/terrain/GameObjectBase.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

GameMap* GameMap::create(const std::string& filename) {
    return ax::createAutoreleased<GameMap>(filename);
}

GameMap* GameMap::createWithImage(GameImage* image, const std::string& key) {
    return ax::createAutoreleased<GameMap>(&GameMap::initWithImage, image, key);
}

bool GameMap::init(const std::string& filename) {
    GameImage* image = GameImage::create(filename);
    if (!image) {
        // Missing art must not stop a battle: an empty picture has no ground, and the texture
        // cache shows its placeholder (and warns once).
        image = new GameImage();
        image->autorelease();
    }
    return setUp(image, filename);
}

bool GameMap::initWithImage(GameImage* image, const std::string& key) {
    return image && setUp(image, key);
}

bool GameMap::setUp(GameImage* image, const std::string& key) {
    if (!ax::Sprite::init()) {
        return false;
    }
    textureKey_ = key;
    image_ = image;
    // The image arrives autoreleased from init, so the map takes its own reference and gives it
    // back in the destructor.
    image_->retain();
    showUniqueTexture();
    loadGrounds();
    return true;
}

GameMap::~GameMap() {
    grounds_.clear();
    if (image_) {
        image_->release();
        image_ = nullptr;
    }
    // The key was free in the cache when this map took it, so removing the entry leaves other
    // maps' textures in place.
    if (!textureKey_.empty()) {
        ax::TextureCache::getInstance()->removeTextureForKey(textureKey_);
    }
}

void GameMap::showUniqueTexture() {
    ax::TextureCache* cache = ax::TextureCache::getInstance();
    // Each map edits its own texture, even when two maps show the same file.
    while (cache->getTextureForKey(textureKey_)) {
        // With "a.png" and "a.png1" taken, the next map gets "a.png11". The final key stays in
        // textureKey_ for the destructor to remove.
        textureKey_ += "1";
    }
    setTexture(cache->addImage(image_, textureKey_));
}

void GameMap::loadGrounds() {
    int w = image_->getWidth();
    int h = image_->getHeight();
    for (int y = 0; y < h; y += kTileSize) {
        // The last row and column are cut to fit: a width of 200 gives tiles 80, 80 and 40 wide.
        // Rows count upwards in node space, so the short ones lie along the top and right edges.
        int tileH = std::min(kTileSize, h - y);
        for (int x = 0; x < w; x += kTileSize) {
            int tileW = std::min(kTileSize, w - x);
            GameGround* tile = buildTile({float(x), float(y)}, {float(tileW), float(tileH)});
            if (tile) {
                addChild(tile);
                // A tile without chains stays out of grounds_, so crater rebuilds and the physics
                // pass do not visit it.
                if (!tile->isGroundClear()) {
                    grounds_.pushBack(tile);
                }
            }
        }
    }
}

GameGround* GameMap::buildTile(const ax::Vec2& position, const ax::Size& size) {
    GameGround* tile = GameGround::create(this, image_, position, size);
    if (tile) {
        // Callers test isGroundClear on the result, and a tile that has not been traced would look
        // clear.
        tile->reload();
    }
    return tile;
}

bool GameMap::getIsTransparent(const ax::Vec2& worldPoint) const {
    ax::Vec2 q = convertToNodeSpace(worldPoint);
    // In a picture 600 pixels high, node y 100 is picture y 500.
    return image_->getIsClearAtPoint({q.x, float(image_->getHeight()) - q.y});
}

bool GameMap::getIsInMapRange(const ax::Vec2& worldPoint) const {
    ax::Vec2 q = convertToNodeSpace(worldPoint);
    float w = float(image_->getWidth());
    float h = float(image_->getHeight());
    float pictureY = h - q.y;
    // The margin is inclusive: a 1000 x 600 picture accepts x from -50 to 1050 and picture y from
    // -50 to 650.
    return q.x >= -kRangeMargin && q.x <= w + kRangeMargin && pictureY >= -kRangeMargin &&
           pictureY <= h + kRangeMargin;
}

void GameMap::attacked(const ax::Vec2& worldPoint, float radius) {
    ax::Vec2 q = convertToNodeSpace(worldPoint);
    ax::Vec2 centre(q.x, float(image_->getHeight()) - q.y);
    // The radius is in the map layer's units, which are the picture's pixels: the maps sit
    // unscaled on that layer. The camera's zoom scales the layer and must not reach the ground.
    float r = radius;
    lastCraterRect_ = erasePixels(centre, r);
    if (lastCraterRect_.size.width > 0) {
        // Only the changed rectangle goes to the GPU: a whole 1920-wide picture per explosion
        // would not fit in a phone's frame. Only the erased pixels change in it, so the crater
        // marks drawn into the texture stay on the ground that is left.
        getTexture()->clearWhereImageIsClear(
            image_, int(lastCraterRect_.origin.x), int(lastCraterRect_.origin.y),
            int(lastCraterRect_.size.width), int(lastCraterRect_.size.height));
    }
    if (owner_) {
        owner_->addDanKeng(worldPoint, r);
    }
    rebuildTilesNear(q);
}

ax::Rect GameMap::erasePixels(const ax::Vec2& centre, float r) {
    TerrainPixels pixels = image_->pixels();
    // The bounds start inside out, so the first erased pixel sets all four, and x1 stays below x0
    // if none is erased.
    int x0 = pixels.width, y0 = pixels.height, x1 = -1, y1 = -1;
    int start = static_cast<int>(-r);  // truncation, as the disc is walked from -r up to r
    for (int dy = start; dy < r; ++dy) {
        for (int dx = start; dx < r; ++dx) {
            // With r = 2.5 the offsets run from -2 to 2; (2, 1) at 2.24 is erased and the corner
            // (2, 2) at 2.83 is kept. A radius of zero or less visits no pixel.
            if (std::sqrt(float(dx * dx + dy * dy)) >= r) {
                continue;
            }
            float px = centre.x + float(dx);
            float py = centre.y + float(dy);
            if (!pixels.contains(px, py)) {
                continue;
            }
            pixels.setColor({0, 0, 0, 0}, px, py);
            // Pixels that were already clear count too, so the rectangle bounds the part of the
            // disc inside the picture.
            int ix = static_cast<int>(px), iy = static_cast<int>(py);
            x0 = std::min(x0, ix);
            y0 = std::min(y0, iy);
            x1 = std::max(x1, ix);
            y1 = std::max(y1, iy);
        }
    }
    if (x1 < x0) {
        return ax::Rect::ZERO;
    }
    // Both bounds are inclusive, hence the + 1: columns 10 to 14 are 5 wide.
    return ax::Rect(float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1));
}

void GameMap::rebuildTilesNear(const ax::Vec2& nodePoint) {
    // Tiles are collected first because the second loop adds to and erases from grounds_, which
    // must not happen while iterating over it. This list also keeps each old tile alive until its
    // replacement is done.
    ax::Vector<GameGround*> replaced;
    for (GameGround* tile : grounds_) {
        // For a crater at (150, 100), the tile at (80, 0) is about 122 away and is rebuilt; the
        // one at (0, 0) is about 180 away and stays.
        if (tile->getPosition().distance(nodePoint) < kCraterRebuildDistance) {
            replaced.pushBack(tile);
        }
    }
    for (GameGround* old : replaced) {
        // The new tile starts with physics on and no holder, so the next checkGroundsEnable pass
        // decides its state afresh.
        GameGround* fresh = buildTile(old->getPosition(), old->getContentSize());
        if (fresh && !fresh->isGroundClear()) {
            addChild(fresh);
            grounds_.pushBack(fresh);
        }
        grounds_.eraseObject(old);
        old->removeFromParentAndCleanup(true);
    }
}

void GameMap::update(float) {
    checkGroundsEnable();
}

ax::Vec2 GameMap::nodePositionOf(ax::Node* node) const {
    ax::Node* parent = node->getParent();
    // A node without a parent has its position taken as a world point.
    ax::Vec2 world =
        parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    return convertToNodeSpace(world);
}

// Works in two passes, whose order matters. The first switches off each tile whose holder is
// unset, no longer listed or has moved; the second lets moved objects claim the tiles now near
// them. Objects that stood still are skipped there, as the first pass left their tiles on. The
// moved flag is only read here, not reset.
void GameMap::checkGroundsEnable() {
    static const ax::Vector<GameObjectBase*> none;
    const ax::Vector<GameObjectBase*>& objects = owner_ ? owner_->getEnabledGroundNodesArr() : none;
    for (GameGround* tile : grounds_) {
        GameObjectBase* holder = tile->getEnableGroundNode();
        // Membership first: the holder is not owned and may be gone.
        if (holder && objects.contains(holder) && !holder->getIsPosChanged()) {
            continue;
        }
        tile->setEnablePhysics(false);
        tile->setEnableGroundNode(nullptr);
    }
    for (GameObjectBase* object : objects) {
        if (!object->getIsPosChanged()) {
            continue;
        }
        ax::Vec2 at = nodePositionOf(object);
        for (GameGround* tile : grounds_) {
            const ax::Vec2& corner = tile->getPosition();
            // A tile already on keeps its holder, so the first object in the list wins. For an
            // object at (100, 200), the tile at (80, 80) is about 122 away and goes on, (0, 80) is
            // about 156 away and stays off, and (80, 240) is skipped for lying above.
            if (!tile->getEnablePhysics() && corner.y < at.y &&
                corner.distance(at) < kPhysicsEnableDistance) {
                tile->setEnablePhysics(true);
                tile->setEnableGroundNode(object);
            }
        }
    }
}
