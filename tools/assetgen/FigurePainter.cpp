#include "FigurePainter.h"

#include <cmath>

#include "Canvas.h"
#include "ResourceWriter.h"
#include "RoleArt.h"
#include "SheetPacker.h"
#include "WeaponArt.h"

namespace assetgen {

namespace {

// Role pictures are drawn facing right and flipped, because roles face left by default.
std::shared_ptr<Canvas> flip(const Canvas& c) {
    return std::make_shared<Canvas>(c.flippedX());
}

BoneTimeline rot(const std::string& bone, int duration, std::vector<double> v) {
    BoneTimeline t;
    t.bone = bone;
    t.rotate = keys(duration, v);
    return t;
}

BoneTimeline move(const std::string& bone, int duration, std::vector<double> x,
                  std::vector<double> y) {
    BoneTimeline t;
    t.bone = bone;
    t.translate = keys(duration, x, y);
    return t;
}

// A part picture of w x h design units, drawn `scale` times larger.
Canvas part(double w, double h, double scale) {
    // Rounds up so that a fractional size never cuts off the last row or column: a 32 x 44 leg at
    // 2.2 is 70.4 x 96.8, giving 71 x 97 pixels. After the cairo_scale below, callers draw in
    // design units.
    Canvas c(static_cast<int>(std::ceil(w * scale)), static_cast<int>(std::ceil(h * scale)));
    cairo_scale(c.cr(), scale, scale);
    return c;
}

// The one source of weapon picture names, shared by the sheet entries in writeAll() and the
// displays in role() and weaponArmature().
std::string weaponDisplay(int w) {
    return std::string("weapon_") + WeaponArt::key(w);
}

}  // namespace

// The point handed to each RoleArt call is tied to the display offset in role(). The leg is drawn
// at (14, 2) in a 32 x 44 picture whose centre is (16, 22), hence its offset of (2, 20) from the
// leg bone. One leg and one arm picture serve both sides.
void FigurePainter::roleParts(SheetPacker& sheet, int f) const {
    std::string p = "juese" + std::to_string(f) + "/";
    Canvas head = part(110, 100, kRoleArtScale);
    RoleArt::head(head, 50, 56, 30, f);
    sheet.add(p + "head", flip(head));
    Canvas body = part(76, 72, kRoleArtScale);
    RoleArt::body(body, 38, 36, f);
    sheet.add(p + "body", flip(body));
    Canvas leg = part(32, 44, kRoleArtScale);
    RoleArt::leg(leg, 14, 2, f);
    sheet.add(p + "leg", flip(leg));
    Canvas arm = part(46, 24, kRoleArtScale);
    RoleArt::arm(arm, 2, 12, f);
    sheet.add(p + "arm", flip(arm));
}

// The layout has y pointing down and its origin at the feet, so heights are negative. Everything
// here is in design units facing right until the last line scales and mirrors it.
ArmatureDef FigurePainter::role(int f) const {
    std::string p = "juese" + std::to_string(f) + "/";
    std::string n = std::to_string(f);
    ArmatureDef a;
    a.name = "juese" + n;
    a.aabbX = -55;
    a.aabbY = -165;
    a.aabbW = 150;
    a.aabbH = 168;
    // Offsets are relative to the parent, which is listed before its children: the head rests at
    // -62 - 40 = -102. The firepoint hangs from the weapon and the weapon from the arm, so turning
    // the arm alone aims all three.
    a.bones = {{"root", "", 0, 0, 0, 0},
               {"body", "root", 0, -62, 0, 30},
               {"head", "body", 2, -40, 0, 30},
               {"legB", "root", -9, -38, 0, 38},
               {"legF", "root", 9, -38, 0, 38},
               {"armB", "body", -8, -18, 0, 30},
               {"arm", "body", 6, -18, 0, 32},
               {"weapon", "arm", 32, 0, 0, 60},
               {"firepoint", "weapon", WeaponArt::kHeldW - WeaponArt::kGripX - 4, 0, 0, 0}};
    // Moves the weapon picture from its centre to its grip, so that it turns in the hand.
    double weaponX = WeaponArt::kHeldW / 2.0 - WeaponArt::kGripX;
    int own = (f * 3) % WeaponArt::kWeapons;  // a different weapon in each role's hand by default
    // Listed from back to front: the rear arm lies behind the body, and the front arm covers the
    // weapon's grip.
    a.slots = {{"armB", "armB", {{p + "arm", 20, 0, 0}}},
               {"legB", "legB", {{p + "leg", 2, 20, 0}}},
               {"legF", "legF", {{p + "leg", 2, 20, 0}}},
               {"body", "body", {{p + "body", 0, 0, 0}}},
               {"head", "head", {{p + "head", 0, -24, 0}}},
               {"weapon", "weapon", {{weaponDisplay(own), weaponX, 0, 0}}},
               {"arm", "arm", {{p + "arm", 20, 0, 0}}}};
    // Begins and ends on the same values, so a repeat joins without a jump. The walk keeps to this
    // too.
    AnimationDef stand{n + "_stand", 36, 0};
    stand.bones = {move("body", 36, {0, 0, 0}, {0, -2, 0}), rot("head", 36, {0, 3, 0}),
                   rot("arm", 36, {45, 49, 45}), rot("armB", 36, {70, 75, 70})};
    // The legs swing in opposition, and the body rises 3 units twice a cycle, each time they are
    // furthest apart.
    AnimationDef walk{n + "_move", 16, 0};
    walk.bones = {rot("legF", 16, {0, 28, 0, -28, 0}), rot("legB", 16, {0, -28, 0, 28, 0}),
                  move("body", 16, {0, 0, 0, 0, 0}, {0, -3, 0, -3, 0}),
                  rot("arm", 16, {35, 42, 35, 28, 35}), rot("armB", 16, {70, 50, 70, 90, 70})};
    // A flick of the weapon: aiming waits for it to finish, so it must be over before a quick
    // drag is.
    AnimationDef attack{n + "_attack", kRaiseFrames, 1};
    // Starts from the standing arm angles (45 and 70) and ends on the first keys of the aim (0 and
    // 70, head 0), so neither change of animation makes the figure jump.
    attack.bones = {rot("arm", kRaiseFrames, {45, -40, 0}),
                    move("body", kRaiseFrames, {0, -3, 0}, {0, 0, 0}),
                    rot("head", kRaiseFrames, {0, -6, 0}), rot("armB", kRaiseFrames, {70, 40, 70})};
    // Negative angles raise the arm; halfway, at frame 12, it stands at -42.5. The rear arm has a
    // constant track because its bone rests at 0 and would otherwise drop out of the raised pose.
    AnimationDef aim{n + "_aim", kAimFrames, 1};
    // The gauge of the whole game: the weapon arm turns linearly from level to 85 degrees up.
    aim.bones = {rot("arm", kAimFrames, {0, -85}), rot("head", kAimFrames, {0, -12}),
                 rot("armB", kAimFrames, {70, 70})};
    a.animations = {stand, walk, attack, aim};
    return a.scaled(kRoleArtScale).mirrored();
}

ArmatureDef FigurePainter::weaponArmature() const {
    ArmatureDef a;
    a.name = "weaponALL";
    a.aabbX = -50;
    a.aabbY = -40;
    a.aabbW = 100;
    a.aabbH = 80;
    double weaponX = WeaponArt::kHeldW / 2.0 - WeaponArt::kGripX;
    // The displays are the pictures a figure holds, offset from the grip. Shown on their own (the
    // loading screens set one beside each fighter at 1.4) the weapon stands tilted up and
    // smaller, centred on the armature's origin, so it reads as a weapon and not as a long bar
    // lying across the next figure.
    constexpr double kTilt = -55, kShownScale = 0.5;
    const double t = kTilt * M_PI / 180;
    const double px = -kShownScale * weaponX * std::cos(t),
                 py = -kShownScale * weaponX * std::sin(t);
    BoneDef weaponBone{"weapon", "root", px, py, kTilt, 60};
    weaponBone.scale = kShownScale;
    a.bones = {{"root", "", 0, 0, 0, 0}, weaponBone};
    SlotDef s{"weapon", "weapon", {}};
    for (int w = 0; w < WeaponArt::kWeapons; ++w) {
        s.displays.push_back({weaponDisplay(w), weaponX, 0, 0});
    }
    a.slots = {s};
    // A bone has one timeline per animation (a second one for the same bone is not read), so
    // its moves, turns and scales are keyed together.
    AnimationDef idle{"weapon", 36, 0};
    BoneTimeline bob = move("weapon", 36, {0, 0, 0}, {0, -5, 0});
    bob.rotate = rot("weapon", 36, {0, -6, 0}).rotate;
    idle.bones = {bob};
    // The fan thrown as projectile 9 spins about its pivot; 120-degree steps keep the turn
    // direction. A thrown fan is drawn at the projectiles' scale (0.3, against the roles' 1), so
    // the animation shrinks it to the size of the other projectile pictures.
    AnimationDef spin{"weapon_attack", 12, 0};
    constexpr double kThrown = 1.0 / 3;
    // The fan keeps its pivot: 4 units left of the armature's origin at the thrown size.
    BoneTimeline spinning = move("weapon", 12, {-4 * kThrown - px, -4 * kThrown - px}, {-py, -py});
    spinning.rotate = rot("weapon", 12, {0, 120, 240, 360}).rotate;
    spinning.scale = keys(12, {kThrown, kThrown}, {kThrown, kThrown});
    spin.bones = {spinning};
    SlotTimeline fan{"weapon", {{0, 9, 0}}, {}};
    spin.slots = {fan};
    a.animations = {idle, spin};
    return a.scaled(kRoleArtScale).mirrored();
}

// No flip here, matching wolf(), which does not mirror. The single leg picture is used by four
// slots.
void FigurePainter::wolfParts(SheetPacker& sheet) const {
    Canvas head = part(100, 90, kWolfArtScale);
    RoleArt::wolfHead(head, 40, 48, 1.0);
    sheet.add("wolf/head", std::make_shared<Canvas>(std::move(head)));
    Canvas body = part(100, 56, kWolfArtScale);
    RoleArt::wolfBody(body, 50, 28);
    sheet.add("wolf/body", std::make_shared<Canvas>(std::move(body)));
    Canvas leg = part(28, 44, kWolfArtScale);
    RoleArt::wolfLeg(leg, 12, 2);
    sheet.add("wolf/leg", std::make_shared<Canvas>(std::move(leg)));
    Canvas tail = part(56, 34, kWolfArtScale);
    RoleArt::wolfTail(tail, 30, 18);
    sheet.add("wolf/tail", std::make_shared<Canvas>(std::move(tail)));
}

// Shares its armature and animation names with role 1, so it has to stay in a skeleton file of its
// own. The neck has no picture: it is the pivot that carries the head and firepoint, as the arm
// does for a role.
ArmatureDef FigurePainter::wolf() const {
    ArmatureDef a;
    a.name = "juese1";
    a.aabbX = -85;
    a.aabbY = -120;
    a.aabbW = 180;
    a.aabbH = 122;
    a.bones = {{"root", "", 0, 0, 0, 0},         {"body", "root", 0, -46, 0, 40},
               {"tail", "body", -44, -8, 0, 20}, {"legB1", "body", -28, 10, 0, 30},
               {"legB2", "body", 22, 10, 0, 30}, {"legF1", "body", -18, 12, 0, 30},
               {"legF2", "body", 30, 12, 0, 30}, {"neck", "body", 32, -14, 0, 12},
               {"head", "neck", 12, -6, 0, 30},  {"firepoint", "head", 38, 8, 0, 0}};
    a.slots = {
        {"tail", "tail", {{"wolf/tail", -4, 0, 0}}},  {"legB1", "legB1", {{"wolf/leg", 2, 20, 0}}},
        {"legB2", "legB2", {{"wolf/leg", 2, 20, 0}}}, {"body", "body", {{"wolf/body", 0, 0, 0}}},
        {"legF1", "legF1", {{"wolf/leg", 2, 22, 0}}}, {"legF2", "legF2", {{"wolf/leg", 2, 22, 0}}},
        {"head", "head", {{"wolf/head", 10, -3, 0}}}};
    AnimationDef stand{"1_stand", 36, 0};
    stand.bones = {move("body", 36, {0, 0, 0}, {0, -2, 0}), rot("tail", 36, {0, 18, 0}),
                   rot("neck", 36, {0, 4, 0})};
    AnimationDef walk{"1_move", 16, 0};
    // Diagonal legs move together: legF1 with legB2, and legF2 with legB1.
    walk.bones = {rot("legF1", 16, {0, 25, 0, -25, 0}),
                  rot("legB2", 16, {0, 25, 0, -25, 0}),
                  rot("legF2", 16, {0, -25, 0, 25, 0}),
                  rot("legB1", 16, {0, -25, 0, 25, 0}),
                  move("body", 16, {0, 0, 0, 0, 0}, {0, -3, 0, -3, 0}),
                  rot("tail", 16, {0, 12, 0, -12, 0})};
    AnimationDef attack{"1_attack", kRaiseFrames, 1};
    attack.bones = {rot("neck", kRaiseFrames, {0, 18, -12, 0}),
                    move("body", kRaiseFrames, {0, -6, 8, 0}, {0, 0, 0, 0}),
                    rot("tail", kRaiseFrames, {0, 25, 0, 0})};
    AnimationDef aim{"1_aim", kAimFrames, 1};
    // Same angle and length as the roles' aim, so one aiming progress means the same elevation for
    // either figure.
    aim.bones = {rot("neck", kAimFrames, {0, -85}), rot("tail", kAimFrames, {0, 20})};
    a.animations = {stand, walk, attack, aim};
    return a.scaled(kWolfArtScale);
}

void FigurePainter::writeAll() {
    SheetPacker sheet;
    SkeletonFile juese("juese", kFrameRate);
    for (int f = 1; f <= 6; ++f) {
        roleParts(sheet, f);
        juese.add(role(f));
    }
    for (int w = 0; w < WeaponArt::kWeapons; ++w) {
        sheet.add(weaponDisplay(w), flip(*WeaponArt::held(w, kRoleArtScale)));
    }
    juese.add(weaponArmature());
    // Packing comes after the last add and before the atlas is written. The weapons share this
    // sheet because the role armatures show them too.
    sheet.pack(2048);
    sheet.writeSkeletonAtlas(out_, "player/juese", "juese");
    out_.text("player/juese_ske.json", juese.toJson());

    SheetPacker wolfSheet;
    wolfParts(wolfSheet);
    wolfSheet.pack(1024);
    wolfSheet.writeSkeletonAtlas(out_, "player/moster_l_stand_001", "enemy1");
    SkeletonFile enemy("enemy1", kFrameRate);
    enemy.add(wolf());
    out_.text("player/moster_l_stand_001_ske.json", enemy.toJson());
}

}  // namespace assetgen
