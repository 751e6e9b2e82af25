/*
 * Turns the solid pixels of one map tile into static collision edges. A reload traces the pixels
 * into chains, then filters the chains and swaps the body's shapes for segments built from them.
 * Pixel queries make a new tracer over the image's current pixels, so they see later edits at
 * once, while the chains and edges stay as they were at the last reload.
 */
#include "game/terrain/GameGround.h"

#include "game/terrain/GameImage.h"
#include "game/terrain/GameObjectBase.h"
#include "game/terrain/GroundEdgeBuilder.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsShapeEdgeSegment.h"

GameGround* GameGround::create(GameGroundDelegate* delegate, GameImage* image,
                               const ax::Vec2& position, const ax::Size& size) {
    return ax::createAutoreleased<GameGround>(delegate, image, position, size);
}

bool GameGround::init(GameGroundDelegate* delegate, GameImage* image, const ax::Vec2& position,
                      const ax::Size& size) {
    // The image is required because makeTracer dereferences it unchecked; the delegate is only
    // stored and may be null.
    if (!image || !ax::Node::init()) {
        return false;
    }
    delegate_ = delegate;
    image_ = image;
    setGameObjType(GameObjectType::Ground);
    setPosition(position);
    setContentSize(size);
    enableGroundNode_ = nullptr;
    enablePhysics_ = true;
    return true;
}

GroundTracer GameGround::makeTracer() const {
    return GroundTracer(image_->pixels(), getPosition(), getContentSize());
}

bool GameGround::isPixelClear(const ax::Vec2& p) const {
    return makeTracer().isPixelClear(p);
}

int GameGround::getIndexForPointInGround(const ax::Vec2& p) const {
    return makeTracer().getIndexForPointInGround(p);
}

void GameGround::reload() {
    // Tracing has to come first, since the edges are built from the chains it leaves in surfaces_.
    reloadData();
    reloadPhysicsEdges();
}

void GameGround::reloadSurfaces() {
    GroundTracer tracer = makeTracer();
    surfaces_ = tracer.findChains();
}

void GameGround::ensureBody() {
    if (body_) {
        return;
    }
    body_ = ax::PhysicsBody::create();
    body_->setDynamic(false);
    body_->setGravityEnable(false);
    body_->setGroup(0);
    // Until the body exists, setEnablePhysics only records the flag, so a new body has to take its
    // state from it.
    body_->setEnabled(enablePhysics_);
    setPhysicsBody(body_);
}

void GameGround::reloadPhysicsEdges() {
    // The filtered chains replace the traced ones, so getSurfaces and isGroundClear describe what
    // the edges were built from.
    surfaces_ = GroundTracer::checkRemoveNearPoints(surfaces_);
    ensureBody();
    body_->removeAllShapes();
    // The body's origin is the tile's centre; the chains count from its lower-left pixel.
    const ax::Size& size = getContentSize();
    // An 80 x 80 tile gives (-40, -40); one cut to 40 x 80 at the map's border gives (-20, -40).
    ax::Vec2 offset(-size.width / 2, -size.height / 2);
    ax::PhysicsMaterial material = ax::PHYSICSSHAPE_MATERIAL_DEFAULT;
    material.friction = kEdgeFriction;
    material.restitution = kEdgeRestitution;
    for (const GroundSegment& segment : GroundEdgeBuilder::buildSegments(surfaces_, offset)) {
        auto* shape =
            ax::PhysicsShapeEdgeSegment::create(segment.from, segment.to, material, kEdgeBorder);
        // Segments without the flag keep the masks their shape was created with.
        if (segment.groundFilter) {
            GameObjectBase::applyCollisionFilter(shape, GameObjectBase::kGroundFilter);
        }
        body_->addShape(shape);
    }
}

void GameGround::setEnablePhysics(bool enable) {
    if (enable == enablePhysics_) {
        return;
    }
    enablePhysics_ = enable;
    if (body_) {
        body_->setEnabled(enable);
    }
}
