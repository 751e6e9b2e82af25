#pragma once

namespace assetgen {

class ResourceWriter;
class Canvas;

// Projectiles, blast and muzzle frames, emoticons, the target arrow and the battle sprite sheet.
class BattlefieldPainter {
public:
    explicit BattlefieldPainter(ResourceWriter& out) : out_(out) {}
    void writeAll();

    // Shared with the menus: a round badge with a figure's face (armature number, 0 = wolf).
    static void headBadge(Canvas& c, double cx, double cy, double r, int figure);

private:
    void projectiles();
    void blasts();
    void muzzles();
    void emoticons();
    void sheet();
    ResourceWriter& out_;
};

}  // namespace assetgen
