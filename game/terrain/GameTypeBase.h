#pragma once

#include "game/terrain/GameObjectType.h"

// The type tag every battle physics object carries (combatants, projectiles, ground tiles). It is
// a mix-in next to the engine class the object derives from, so contact handling can ask any node
// what it is with one cast.
class GameTypeBase {
public:
    virtual ~GameTypeBase() = default;

    GameObjectType getGameObjType() const { return gameObjType_; }
    void setGameObjType(GameObjectType type) { gameObjType_ = type; }

protected:
    GameObjectType gameObjType_ = GameObjectType::PlayerSide;
};
