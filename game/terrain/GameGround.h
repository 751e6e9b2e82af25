#pragma once

#include <string>
#include <vector>

#include "base/Size.h"
#include "base/Vec2.h"
#include "game/terrain/GameTypeBase.h"
#include "game/terrain/GroundTracer.h"
#include "scene/Node.h"

class GameGroundDelegate;
class GameImage;
class GameObjectBase;

namespace ax {
class PhysicsBody;
}

// One tile (at most 80 x 80 pixels) of a battle map's ground: the outlines of its solid pixels,
// traced into chains, become the static edge segments of its physics body. A tile is built once
// from the pixels as they are; when a crater touches it the map replaces it with a new one.
class GameGround : public ax::Node, public GameTypeBase {
public:
    using Chain = GroundTracer::Chain;

    static constexpr float kEdgeFriction = 10;
    static constexpr float kEdgeRestitution = 0;
    static constexpr float kEdgeBorder = 1;

    // `position` is the tile's lower-left corner in the map's node space (y up). The image is the
    // map's and must outlive the tile.
    static GameGround* create(GameGroundDelegate* delegate, GameImage* image,
                              const ax::Vec2& position, const ax::Size& size);
    bool init(GameGroundDelegate* delegate, GameImage* image, const ax::Vec2& position,
              const ax::Size& size);
    using ax::Node::init;

    const std::string& getKey() const { return key_; }
    void setKey(const std::string& key) { key_ = key; }
    // The moving object the tile's physics is live for; not owned, only compared with the
    // owner's list of such objects before it is read.
    GameObjectBase* getEnableGroundNode() const { return enableGroundNode_; }
    void setEnableGroundNode(GameObjectBase* node) { enableGroundNode_ = node; }
    bool getEnablePhysics() const { return enablePhysics_; }
    void setEnablePhysics(bool enable);

    // Traces the chains from the current pixels, then rebuilds the body's edges from them.
    void reload();
    void reloadData() { reloadSurfaces(); }
    void reloadSurfaces();
    void reloadPhysicsEdges();
    bool isGroundClear() const { return surfaces_.empty(); }

    // p in tile-local pixels (y up).
    bool isPixelClear(const ax::Vec2& p) const;
    int getIndexForPointInGround(const ax::Vec2& p) const;

    const std::vector<Chain>& getSurfaces() const { return surfaces_; }
    GameGroundDelegate* getDelegate() const { return delegate_; }
    GameImage* getImage() const { return image_; }

private:
    GroundTracer makeTracer() const;
    void ensureBody();

    GameGroundDelegate* delegate_ = nullptr;
    GameImage* image_ = nullptr;
    std::vector<Chain> surfaces_;
    std::string key_;
    GameObjectBase* enableGroundNode_ = nullptr;
    bool enablePhysics_ = true;
    ax::PhysicsBody* body_ = nullptr;
};
