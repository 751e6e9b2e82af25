#pragma once

// What owns a ground tile: the battle map. Tiles only keep it to know where they belong.
class GameGroundDelegate {
public:
    virtual ~GameGroundDelegate() = default;
};
