/*
 * Paints the textures of the game's effects with Canvas and describes their motion in skeleton
 * files. Each effect method adds its pictures to a sheet, packs it, writes the atlas, then builds
 * armatures whose displays name those same pictures and writes the skeleton as JSON. The texture
 * strings tie both halves together, so a rename must be made in the sheet and in the armature.
 * Small helpers turn short lists of values into armatures and timelines, and writeAll runs the
 * four effect methods in turn, which share only the output writer.
 */
#include "EffectsPainter.h"

#include <cmath>
#include <memory>

#include "Canvas.h"
#include "ResourceWriter.h"
#include "SheetPacker.h"

namespace assetgen {

namespace {

// All four skeleton files are given this rate, so the same frame count means the same length of
// time across them.
constexpr int kRate = 24;

using CanvasPtr = std::shared_ptr<Canvas>;

CanvasPtr canvas(int w, int h) {
    return std::make_shared<Canvas>(w, h);
}

// A soft band of light with bright dashes on top. The band is strongest 0.8 of the way from 0.6 r
// to r + width: for size 180 and width 8, r is 82, the band runs from 49.2 to 90 and peaks at
// 81.8, right under the dashes.
CanvasPtr ring(int size, Rgb col, double width, int dashes) {
    auto c = canvas(size, size);
    cairo_t* cr = c->cr();
    double r = size / 2.0 - width;
    cairo_pattern_t* g = cairo_pattern_create_radial(size / 2.0, size / 2.0, r * 0.6, size / 2.0,
                                                     size / 2.0, r + width);
    cairo_pattern_add_color_stop_rgba(g, 0, col.r, col.g, col.b, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.8, col.r, col.g, col.b, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    for (int k = 0; k < dashes; ++k) {
        double a = k * 2 * M_PI / dashes;
        // Dashes start 2 pi / dashes apart and cover 65% of that; with 6 of them, 39 of every 60
        // degrees before the round caps. Each is stroked at once, since cairo_arc would join a
        // pending dash to the next with a line.
        cairo_arc(cr, size / 2.0, size / 2.0, r, a, a + M_PI / dashes * 1.3);
        c->strokeOutline(width, col.lighter(0.4));
    }
    return c;
}

// The colour has faded to nothing at size / 2, so the square's corners stay clear and no edge
// shows when the glow is scaled.
CanvasPtr glow(int size, Rgb col) {
    auto c = canvas(size, size);
    cairo_pattern_t* g =
        cairo_pattern_create_radial(size / 2.0, size / 2.0, 0, size / 2.0, size / 2.0, size / 2.0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 0.3, col.r, col.g, col.b, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, 0);
    cairo_set_source(c->cr(), g);
    cairo_paint(c->cr());
    cairo_pattern_destroy(g);
    return c;
}

// Bar and letters scale with h: at 150 the bar is 96 high and the text 75. The gloss goes on
// before the text so that it shines on the bar and not on the letters.
CanvasPtr caption(const std::string& text, int w, int h, Rgb fill, Rgb back) {
    auto c = canvas(w, h);
    c->roundRect(8, h * 0.18, w - 16, h * 0.64, h * 0.3);
    c->fillStyled(back, 0.3, 0.3, 4);
    c->gloss(16, h * 0.2, w - 32, h * 0.25, h * 0.12);
    c->text(text, w / 2.0, h / 2.0, h * 0.5, fill, hex(0x3a2000), 7);
    return c;
}

// One bone per slot under a root: enough for effects that only scale, turn and fade.
struct Layer {
    std::string slot, texture;
    double x = 0, y = 0;
};

// Hangs each layer's bone directly from root and gives it one slot with one picture. Bone and slot
// share the layer's name, so names must differ within an armature. The box is a default of 300 by
// 300 around the origin; banner and lightning overwrite parts of it afterwards.
ArmatureDef flat(const std::string& name, const std::vector<Layer>& layers,
                 const std::string& type = "Armature") {
    ArmatureDef a;
    a.name = name;
    a.type = type;
    a.aabbX = -150;
    a.aabbY = -150;
    a.aabbW = 300;
    a.aabbH = 300;
    a.bones.push_back({"root", "", 0, 0, 0, 0});
    for (const Layer& l : layers) {
        a.bones.push_back({l.slot, "root", l.x, l.y, 0, 0});
        a.slots.push_back({l.slot, l.slot, {{l.texture, 0, 0, 0}}});
    }
    return a;
}

// The same values drive both axes; an effect that stretches one axis only has to fill the timeline
// itself, as the rotor does.
BoneTimeline scale(const std::string& bone, int d, std::vector<double> s) {
    BoneTimeline t;
    t.bone = bone;
    t.scale = keys(d, s, s);
    return t;
}

BoneTimeline turn(const std::string& bone, int d, std::vector<double> r) {
    BoneTimeline t;
    t.bone = bone;
    t.rotate = keys(d, r);
    return t;
}

BoneTimeline shift(const std::string& bone, int d, std::vector<double> x, std::vector<double> y) {
    BoneTimeline t;
    t.bone = bone;
    t.translate = keys(d, x, y);
    return t;
}

// Alpha runs from 0 for hidden to 100 for full.
SlotTimeline fade(const std::string& slot, int d, std::vector<double> a) {
    SlotTimeline t;
    t.slot = slot;
    t.alpha = keys(d, a);
    return t;
}

// times is the play count, with 0 meaning that the animation repeats. A repeating one should end
// on the values it starts with, or it jumps at each turn.
AnimationDef anim(const std::string& name, int d, int times, std::vector<BoneTimeline> b,
                  std::vector<SlotTimeline> s = {}) {
    AnimationDef a{name, d, times};
    a.bones = std::move(b);
    a.slots = std::move(s);
    return a;
}

}  // namespace

void EffectsPainter::skillEffects() {
    SheetPacker sheet;
    sheet.add("tx/shengli", caption("胜利", 360, 150, hex(0xfff176), hex(0xf57c00)));
    sheet.add("tx/shibai", caption("失败", 360, 150, hex(0xeeeeee), hex(0x607d8b)));
    auto star = canvas(60, 60);
    star->star(30, 30, 27, 12, 5);
    star->fillStyled(hex(0xffd54f), 0.4, 0.2, 3);
    sheet.add("tx/star", star);
    auto puff = canvas(140, 120);
    // All six ellipses, 60 degrees apart, gather in one path, so a single fill merges them into a
    // cloud with one gradient. The rim still follows each ellipse, which draws the inner curls.
    for (int k = 0; k < 6; ++k) {
        double a = k * M_PI / 3;
        puff->ellipse(70 + 30 * std::cos(a), 62 + 24 * std::sin(a), 34, 30);
    }
    puff->fillStyled(hex(0xe0e0e0), 0.2, 0.25, 3, 0.95);
    sheet.add("tx/puff", puff);
    sheet.add("tx/ring_blue", ring(180, hex(0x4fc3f7), 8, 6));
    sheet.add("tx/ring_gold", ring(180, hex(0xffca28), 8, 8));
    sheet.add("tx/glow_blue", glow(160, hex(0x4fc3f7)));
    sheet.add("tx/glow_gold", glow(160, hex(0xffca28)));
    auto cross = canvas(48, 48);
    cross->roundRect(17, 4, 14, 40, 5);
    cross->roundRect(4, 17, 40, 14, 5);
    cross->fillStyled(hex(0x66bb6a), 0.4, 0.2, 3);
    sheet.add("tx/cross", cross);
    sheet.add("tx/glow_green", glow(170, hex(0x81c784)));
    auto shield = canvas(180, 200);
    shield->ellipse(90, 100, 84, 94);
    // The inner circle sits up and left of the outer one's centre, which puts the highlight off
    // centre as on a bubble. The fill keeps the path so the rim can follow it.
    cairo_pattern_t* g = cairo_pattern_create_radial(70, 70, 10, 90, 100, 94);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.5);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 0.5, 0.8, 1, 0.15);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.3, 0.6, 1, 0.55);
    cairo_set_source(shield->cr(), g);
    cairo_fill_preserve(shield->cr());
    cairo_pattern_destroy(g);
    shield->strokeOutline(4, hex(0x90caf9), 0.9);
    sheet.add("tx/shield", shield);
    auto hint = canvas(70, 90);
    // Bar and dot are painted separately so that each gets a full gradient of its own; one shared
    // path would spread a single gradient over both.
    hint->roundRect(24, 4, 22, 56, 10);
    hint->fillStyled(hex(0xffca28), 0.35, 0.2, 3);
    hint->ellipse(35, 76, 11, 11);
    hint->fillStyled(hex(0xffca28), 0.35, 0.2, 3);
    sheet.add("tx/hint", hint);
    // Rage aura: shown behind a combatant at 1.6 for as long as its rage is full, so it is a
    // glow a little taller than the figure, not a bonfire hiding it.
    auto flame = canvas(60, 76);
    // The shapes below are laid out for 150 by 190, and 0.4 brings that to the 60 by 76 canvas.
    cairo_scale(flame->cr(), 0.4, 0.4);
    for (int k = 0; k < 3; ++k) {
        cairo_t* cr = flame->cr();
        // s is 1, 0.72 and 0.44, so the tips lie at y = 5, 56.8 and 108.6 while all three share
        // the base at 186. The translucent layers pile up toward the core, red outside to yellow
        // inside.
        double s = 1 - k * 0.28;
        cairo_move_to(cr, 75, 190 - 185 * s);
        cairo_curve_to(cr, 75 + 70 * s, 190 - 110 * s, 75 + 60 * s, 186, 75, 186);
        cairo_curve_to(cr, 75 - 60 * s, 186, 75 - 70 * s, 190 - 110 * s, 75, 190 - 185 * s);
        flame->fillStyled(k == 0   ? hex(0xff5722)
                          : k == 1 ? hex(0xff9800)
                                   : hex(0xffeb3b),
                          0.2, 0.1, 0, 0.45);
    }
    sheet.add("tx/flame", flame);
    auto blade = canvas(130, 24);
    blade->ellipse(65, 12, 62, 9);
    blade->fillStyled(hex(0x8bc34a), 0.3, 0.2, 3);
    sheet.add("tx/blade", blade);
    auto stick = canvas(20, 60);
    stick->roundRect(6, 4, 8, 52, 4);
    stick->fillStyled(hex(0xc8a165), 0.3, 0.2, 2.5);
    stick->ellipse(10, 8, 8, 6);
    stick->fillStyled(hex(0xd84315), 0.3, 0.2, 2);
    sheet.add("tx/stick", stick);
    sheet.pack(1024);
    sheet.writeSkeletonAtlas(out_, "teXiao/jinengtexiao", "jinengtexiao");

    SkeletonFile f("jinengtexiao", kRate);
    {
        ArmatureDef a = flat(
            "shengli",
            {{"s1", "tx/star", -150, -40}, {"s2", "tx/star", 150, -40}, {"banner", "tx/shengli"}});
        a.animations = {
            anim("TXshengli", 30, 1,
                 {scale("banner", 30, {0.2, 1.25, 1.0, 1.0}), turn("s1", 30, {0, 120, 240, 300}),
                  turn("s2", 30, {0, -120, -240, -300}), scale("s1", 30, {0, 1.3, 1}),
                  scale("s2", 30, {0, 1.3, 1})},
                 {fade("banner", 30, {0, 100, 100, 100})})};
        f.add(a);
    }
    {
        ArmatureDef a = flat("shibai", {{"banner", "tx/shibai"}});
        // Drops in from 120 above, passes its place by 10, bounces back to 5 above and comes to
        // rest tilted.
        a.animations = {anim("TXshibai", 30, 1,
                             {shift("banner", 30, {0, 0, 0, 0}, {-120, 10, -5, 0}),
                              turn("banner", 30, {0, 0, -4, -6})},
                             {fade("banner", 30, {0, 100, 100, 100})})};
        f.add(a);
    }
    {
        ArmatureDef a = flat("siwang", {{"puff", "tx/puff"}});
        a.animations = {
            anim("TXsiwang", 16, 1,
                 {scale("puff", 16, {0.3, 1.1, 1.5}), shift("puff", 16, {0, 0, 0}, {0, -20, -40})},
                 {fade("puff", 16, {100, 80, 0})})};
        f.add(a);
    }
    for (int k = 1; k <= 2; ++k) {
        std::string n = std::to_string(k);
        const char* ringTex = k == 1 ? "tx/ring_blue" : "tx/ring_gold";
        const char* glowTex = k == 1 ? "tx/glow_blue" : "tx/glow_gold";
        // One armature holds two animations over the same glow and ring. The first teleport fades
        // its ring out at the end; the second returns to its starting scale and alpha and ends on
        // a full circle, so the repeat is seamless. The TXfanguang animation holds the ring at
        // alpha 0, leaving the glow alone.
        ArmatureDef a = flat("tongyong" + n, {{"glow", glowTex}, {"ring", ringTex}});
        // Teleport 1 plays once (it ends the jump); teleport 2 keeps spinning at the landing spot.
        a.animations = {anim("TXchuansong" + n, 16, k == 1 ? 1 : 0,
                             {turn("ring", 16, {0, 120, 240, 360}),
                              scale("ring", 16,
                                    k == 1 ? std::vector<double>{0.2, 1.2, 0.6}
                                           : std::vector<double>{1, 1.1, 1}),
                              scale("glow", 16, {0.5, 1.2, 0.5})},
                             {fade("ring", 16,
                                   k == 1 ? std::vector<double>{100, 100, 0}
                                          : std::vector<double>{100, 70, 100})}),
                        anim("TXfanguang" + n, 24, 0, {scale("glow", 24, {0.8, 1.15, 0.8})},
                             {fade("glow", 24, {60, 100, 60}), fade("ring", 24, {0, 0})})};
        f.add(a);
    }
    {
        ArmatureDef a = flat("huixue", {{"glow", "tx/glow_green"},
                                        {"c1", "tx/cross", -40, 0},
                                        {"c2", "tx/cross", 30, 20},
                                        {"c3", "tx/cross", 0, -30}});
        // All three crosses rise by 110, but from different places and starting offsets, so they
        // do not move as one block.
        a.animations = {
            anim("TXhuixue", 24, 1,
                 {scale("glow", 24, {0.4, 1.2, 1.0}), shift("c1", 24, {0, 0, 0}, {20, -40, -90}),
                  shift("c2", 24, {0, 0, 0}, {30, -30, -80}),
                  shift("c3", 24, {0, 0, 0}, {10, -50, -100})},
                 {fade("c1", 24, {0, 100, 0}), fade("c2", 24, {0, 100, 0}),
                  fade("c3", 24, {0, 100, 0}), fade("glow", 24, {100, 80, 0})})};
        f.add(a);
    }
    {
        ArmatureDef a = flat("wudi", {{"shield", "tx/shield"}});
        a.animations = {anim("TXwudi", 24, 0, {scale("shield", 24, {1, 1.06, 1})},
                             {fade("shield", 24, {85, 60, 85})})};
        f.add(a);
    }
    {
        ArmatureDef a = flat("zhiling", {{"hint", "tx/hint"}});
        a.animations = {anim("TXzhiling", 20, 0, {shift("hint", 20, {0, 0, 0}, {0, -16, 0})})};
        f.add(a);
    }
    {
        ArmatureDef a = flat("baoqi", {{"flame", "tx/flame", 0, -28}});
        a.animations = {anim("TXbaoqi", 12, 0, {scale("flame", 12, {1, 1.08, 1})},
                             {fade("flame", 12, {80, 100, 80})})};
        f.add(a);
    }
    {
        ArmatureDef a =
            flat("zhuqingting", {{"stick", "tx/stick", 0, 0}, {"blade", "tx/blade", 0, -28}});
        // Seen from the side, a spinning rotor only changes its apparent width.
        BoneTimeline spin;
        spin.bone = "blade";
        // Only x is squeezed, to 0.15 halfway, while y stays at 1; the scale helper would shrink
        // the blade in both directions.
        spin.scale = keys(6, {1, 0.15, 1}, {1, 1, 1});
        a.animations = {anim("TXzhuqingting", 6, 0, {spin})};
        f.add(a);
    }
    out_.text("teXiao/jinengtexiao_ske.json", f.toJson());
}

void EffectsPainter::banner() {
    SheetPacker sheet;
    auto band = canvas(900, 170);
    cairo_t* cr = band->cr();
    cairo_move_to(cr, 40, 20);
    cairo_line_to(cr, 890, 20);
    cairo_line_to(cr, 860, 150);
    cairo_line_to(cr, 10, 150);
    cairo_close_path(cr);
    band->fillStyled(hex(0xc62828), 0.3, 0.35, 5);
    band->text("必杀！", 450, 86, 96, hex(0xfff176), hex(0x4a0000), 10);
    sheet.add("bisha/band", band);
    auto streak = canvas(600, 30);
    streak->roundRect(0, 8, 600, 14, 7);
    streak->fillFlat(hex(0xffffff), 0.7);
    sheet.add("bisha/streak", streak);
    sheet.pack(1024);
    sheet.writeSkeletonAtlas(out_, "teXiao/bisha", "bisha");
    SkeletonFile f("bisha", kRate);
    ArmatureDef a = flat("MovieClip",
                         {{"streak1", "bisha/streak", 0, -70},
                          {"streak2", "bisha/streak", 0, 70},
                          {"band", "bisha/band"}},
                         "MovieClip");
    a.aabbX = -450;
    a.aabbW = 900;
    // The first and last of the band's five positions lie 1400 to either side, and the zeros
    // between hold it still to be read. The streaks start from opposite sides, overshoot by 200,
    // come back to the middle and leave in the direction they came in.
    a.animations = {anim("bisha", 36, 1,
                         {shift("band", 36, {-1400, 0, 0, 0, 1400}, {0, 0, 0, 0, 0}),
                          shift("streak1", 36, {1200, -200, 0, 0, -1400}, {0, 0, 0, 0, 0}),
                          shift("streak2", 36, {-1200, 200, 0, 0, 1400}, {0, 0, 0, 0, 0})},
                         {fade("band", 36, {100, 100, 100, 100, 0})})};
    f.add(a);
    out_.text("teXiao/bisha_ske.json", f.toJson());
}

void EffectsPainter::lightning() {
    SheetPacker sheet;
    for (int k = 0; k < 3; ++k) {
        auto bolt = canvas(160, 520);
        cairo_t* cr = bolt->cr();
        double x = 80;
        cairo_move_to(cr, x, 0);
        for (int s = 1; s <= 10; ++s) {
            // A repeatable zigzag without random numbers: the remainder is 0 to 8, so x stays
            // between 32 and 128. For k = 0, step 1 gives 7 - 4 = 3 and x = 116, step 2 gives 5 -
            // 4 = 1 and x = 92. k changes the factor and so the shape.
            x = 80 + ((s * (7 + k * 3)) % 9 - 4) * 12;
            cairo_line_to(cr, x, s * 52);
        }
        bolt->strokeOutline(22, hex(0x82b1ff), 0.45);
        // The first stroke used up the path, so the same points are walked again for the thin
        // white core over the wide bluish glow. Both formulas must stay identical.
        cairo_move_to(cr, 80, 0);
        for (int s = 1; s <= 10; ++s) {
            cairo_line_to(cr, 80 + ((s * (7 + k * 3)) % 9 - 4) * 12, s * 52);
        }
        bolt->strokeOutline(8, hex(0xffffff));
        sheet.add("shandian/bolt" + std::to_string(k + 1), bolt);
    }
    sheet.add("shandian/flash", glow(260, hex(0x82b1ff)));
    sheet.pack(1024);
    sheet.writeSkeletonAtlas(out_, "teXiao/bishashandian", "bishashandian");
    SkeletonFile f("bishashandian", kRate);
    ArmatureDef a = flat("MovieClip", {{"flash", "shandian/flash", 0, 0}}, "MovieClip");
    // Added by hand because flat gives a slot one picture, and this one needs three to flicker
    // between. The bolt is 520 high and sits 260 up, so a centred picture has its foot at the
    // root.
    a.bones.push_back({"bolt", "root", 0, -260, 0, 0});
    a.slots.push_back(
        {"bolt",
         "bolt",
         {{"shandian/bolt1", 0, 0, 0}, {"shandian/bolt2", 0, 0, 0}, {"shandian/bolt3", 0, 0, 0}}});
    a.aabbY = -520;
    a.aabbH = 560;
    AnimationDef an = anim("leiguang", 12, 1, {scale("flash", 12, {0.6, 1.4, 0.8})},
                           {fade("flash", 12, {100, 80, 0}), fade("bolt", 12, {100, 100, 0})});
    SlotTimeline frames;
    frames.slot = "bolt";
    // The first number is a length in frames and the second an index into the slot's three
    // pictures: 3 + 3 + 3 + 3 fills the 12 frames of the animation, showing bolts 1, 2, 3 and 1,
    // and the closing entry has no length.
    frames.display = {{3, 0, 0}, {3, 1, 0}, {3, 2, 0}, {3, 0, 0}, {0, 1, 0}};
    an.slots.push_back(frames);
    a.animations = {an};
    f.add(a);
    out_.text("teXiao/bishashandian_ske.json", f.toJson());
}

void EffectsPainter::turnMarker() {
    SheetPacker sheet;
    auto arrow = canvas(80, 90);
    cairo_t* cr = arrow->cr();
    cairo_move_to(cr, 22, 6);
    cairo_line_to(cr, 58, 6);
    cairo_line_to(cr, 58, 44);
    cairo_line_to(cr, 76, 44);
    cairo_line_to(cr, 40, 84);
    cairo_line_to(cr, 4, 44);
    cairo_line_to(cr, 22, 44);
    cairo_close_path(cr);
    arrow->fillStyled(hex(0xffca28), 0.35, 0.2, 4);
    sheet.add("mubiao/arrow", arrow);
    sheet.add("mubiao/ring", ring(200, hex(0xffca28), 7, 4));
    sheet.pack(512);
    sheet.writeSkeletonAtlas(out_, "teXiao/mubiao1", "mubiao1");
    SkeletonFile f("mubiao1", kRate);
    ArmatureDef a =
        flat("MovieClip", {{"ring", "mubiao/ring", 0, 0}, {"arrow", "mubiao/arrow", 0, -150}},
             "MovieClip");
    // The ring closes in from double size to about its own, while the arrow drops from a further
    // 120 up and bobs once. Both start and end at alpha 0, so the marker appears and leaves
    // without a jump.
    a.animations = {
        anim("mubiaodingwei", 24, 1,
             {scale("ring", 24, {2.0, 0.8, 1.0, 0.9}), turn("ring", 24, {0, 90, 180, 270}),
              shift("arrow", 24, {0, 0, 0, 0}, {-120, 0, -25, 0})},
             {fade("ring", 24, {0, 100, 100, 0}), fade("arrow", 24, {0, 100, 100, 0})})};
    f.add(a);
    out_.text("teXiao/mubiao1_ske.json", f.toJson());
}

void EffectsPainter::writeAll() {
    skillEffects();
    banner();
    lightning();
    turnMarker();
}

}  // namespace assetgen
