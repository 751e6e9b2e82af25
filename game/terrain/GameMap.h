#pragma once

#include <string>

#include "base/Rect.h"
#include "base/Vec2.h"
#include "base/Vector.h"
#include "game/terrain/GameGroundDelegate.h"
#include "scene/Sprite.h"

class GameGround;
class GameImage;
class GameMapOwner;

// One destructible piece of battlefield: a sprite showing a picture whose opaque pixels are the
// ground. It owns the editable pixels, cuts itself into ground tiles, carves craters and keeps
// tile physics live only near moving objects.
//
// Node space has its origin at the picture's lower-left corner, y up; the picture's rows run
// down, so the node point (x, y) is the picture point (x, H - y).
class GameMap : public ax::Sprite, public GameGroundDelegate {
public:
    static constexpr int kTileSize = 80;
    // Tiles whose lower-left corner is this close to a crater are rebuilt; farther ones keep
    // their edges.
    static constexpr float kCraterRebuildDistance = 130;
    // Moving objects switch on the physics of tiles below them whose corner is this close.
    static constexpr float kPhysicsEnableDistance = 150;
    static constexpr float kRangeMargin = 50;

    static GameMap* create(const std::string& filename);
    // A map over pixels already in memory; `key` names its texture (made unique like a file name).
    static GameMap* createWithImage(GameImage* image, const std::string& key);
    bool init(const std::string& filename);
    bool initWithImage(GameImage* image, const std::string& key);
    using ax::Sprite::init;
    ~GameMap() override;

    // The battle this map belongs to; without one the zoom counts as 1, craters are reported to
    // nobody and no object needs tile physics.
    void setOwner(GameMapOwner* owner) { owner_ = owner; }
    GameMapOwner* getOwner() const { return owner_; }

    bool getIsTransparent(const ax::Vec2& worldPoint) const;
    bool getIsInMapRange(const ax::Vec2& worldPoint) const;
    // Carves a crater of `radius` picture pixels, whatever the zoom of the layer the map sits on.
    void attacked(const ax::Vec2& worldPoint, float radius);
    void update(float dt) override;
    void checkGroundsEnable();

    const std::string& getTextureKey() const { return textureKey_; }
    GameImage* getImage() const { return image_; }
    const ax::Vector<GameGround*>& getGrounds() const { return grounds_; }
    // The picture rectangle (origin top-left) the last crater changed; empty when it changed
    // nothing.
    const ax::Rect& getLastCraterRect() const { return lastCraterRect_; }

private:
    bool setUp(GameImage* image, const std::string& key);
    void showUniqueTexture();
    void loadGrounds();
    GameGround* buildTile(const ax::Vec2& position, const ax::Size& size);
    ax::Rect erasePixels(const ax::Vec2& centre, float r);
    void rebuildTilesNear(const ax::Vec2& nodePoint);
    ax::Vec2 nodePositionOf(ax::Node* node) const;

    std::string textureKey_;
    GameImage* image_ = nullptr;
    ax::Vector<GameGround*> grounds_;
    GameMapOwner* owner_ = nullptr;
    ax::Rect lastCraterRect_;
};
