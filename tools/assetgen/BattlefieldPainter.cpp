/*
 * Paints the fight's artwork with cairo and hands it over as PNG files and one packed sprite
 * sheet. Each step of writeAll makes a fresh Canvas per image, draws on it and writes it under a
 * fixed name. Animation frames are computed from a progress value t between 0 and 1, not from the
 * frame before, so each can be redrawn alone. Random offsets come from fixed seeds, which keeps
 * the frames of one animation consistent. The HUD pieces are collected in a SheetPacker instead
 * and written together at the end.
 */
#include "BattlefieldPainter.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

#include "Canvas.h"
#include "ResourceWriter.h"
#include "RoleArt.h"
#include "SheetPacker.h"
#include "WeaponArt.h"

namespace assetgen {

namespace {

// The pattern must hold exactly one int conversion; a result longer than 127 characters is cut
// off.
std::string fmt(const char* pattern, int i) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, i);
    return buf;
}

// One frame of an explosion: a bright core that grows and fades, a ring of sparks and smoke.
void blastFrame(Canvas& c, double t, Rgb col, int seed) {
    cairo_t* cr = c.cr();
    double cx = c.width() / 2.0, cy = c.height() / 2.0, R = c.width() * 0.46;
    // The square root makes the blast spread fast and then slow down, while the fade starts late:
    // at t = 0.25 grow is already 0.5 and fadeOut still 0.94.
    double grow = std::sqrt(t), fadeOut = 1 - t * t;
    // The frames of one blast share a seed and draw the random numbers in the same order, so each
    // puff and spark keeps its angle and only moves outwards. Adding a draw before the sparks
    // would shift their angles.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0, 1);
    for (int k = 0; k < 7; ++k) {  // smoke puffs
        double a = k * 2 * M_PI / 7 + u(rng);
        double d = R * 0.5 * grow;
        c.ellipse(cx + d * std::cos(a), cy + d * std::sin(a), R * 0.35 * (0.5 + grow),
                  R * 0.3 * (0.5 + grow));
        c.fillFlat(hex(0x6d6d6d).lighter(0.3 * t), 0.55 * fadeOut);
    }
    // The glow widens from 0.3 R to R. Its last stop is fully transparent, so painting the whole
    // canvas leaves the corners clear.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, R * (0.3 + 0.7 * grow));
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, fadeOut);
    cairo_pattern_add_color_stop_rgba(g, 0.45, col.r, col.g, col.b, 0.9 * fadeOut);
    cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    for (int k = 0; k < 12; ++k) {  // sparks
        double a = k * 2 * M_PI / 12 + u(rng) * 0.3;
        // A spark shortens as it flies: its length is 0.18 R at the start and shrinks to nothing
        // with fadeOut.
        double r0 = R * (0.2 + 0.7 * grow), r1 = r0 + R * 0.18 * fadeOut;
        cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a));
        cairo_line_to(cr, cx + r1 * std::cos(a), cy + r1 * std::sin(a));
        c.strokeOutline(4 * fadeOut + 1, col.lighter(0.5), fadeOut);
    }
}

// The flash sits left of the middle, at 35% of the width, because its rays all point to the right
// and need the room there.
void muzzleFrame(Canvas& c, double t, Rgb col) {
    cairo_t* cr = c.cr();
    double cx = c.width() * 0.35, cy = c.height() / 2.0;
    // Half a sine wave: brightness rises from 0 to 1 at t = 0.5 and falls back to 0.
    double life = std::sin(t * M_PI);
    cairo_pattern_t* g =
        cairo_pattern_create_radial(cx, cy, 0, cx, cy, c.width() * 0.45 * (0.4 + t));
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, life);
    cairo_pattern_add_color_stop_rgba(g, 0.5, col.r, col.g, col.b, 0.7 * life);
    cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Five rays, 0.35 radians apart, fan out from -0.7 to 0.7 around the horizontal.
    for (int k = -2; k <= 2; ++k) {
        double a = k * 0.35;
        double len = c.width() * (0.3 + 0.5 * t);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + len * std::cos(a), cy + len * std::sin(a));
        c.strokeOutline(5 * life + 1, col.lighter(0.6), life);
    }
}

// Draws on a 96 by 96 grid, so the caller must scale the canvas to fit. Moods 1 to 6 are cheerful
// and yellow, higher ones unhappy and blue; within each group the features below vary with the
// mood number.
void face(Canvas& c, int mood) {
    cairo_t* cr = c.cr();
    double cx = 48, cy = 48, r = 40;
    bool happy = mood <= 6;
    c.ellipse(cx, cy, r, r);
    c.fillStyled(happy ? hex(0xffd54f) : hex(0x90caf9), 0.3, 0.2, 3);
    // The variant cycles through 0 to 3 across both groups: moods 3, 7 and 11 all get v = 2, which
    // means an open mouth for 3 and X eyes for 7 and 11.
    int v = (mood - 1) % 4;
    // k is -1 for the left eye and 1 for the right, and mirrors whatever is multiplied by it.
    for (int k = -1; k <= 1; k += 2) {
        double ex = cx + k * 14, ey = cy - 8;
        if (happy && v == 1) {  // closed happy eyes
            cairo_arc(cr, ex, ey + 3, 6, M_PI, 2 * M_PI);
            c.strokeOutline(3.5, hex(0x4e342e));
        } else if (!happy && v == 2) {  // X eyes
            cairo_move_to(cr, ex - 5, ey - 5);
            cairo_line_to(cr, ex + 5, ey + 5);
            cairo_move_to(cr, ex + 5, ey - 5);
            cairo_line_to(cr, ex - 5, ey + 5);
            c.strokeOutline(3.5, hex(0x263238));
        } else {
            c.ellipse(ex, ey, 5, 7);
            c.fillFlat(hex(0x3e2723));
        }
        if (!happy && v != 2) {  // sad brows
            cairo_move_to(cr, ex - 8 * k, ey - 16);
            // The inner end of the brow is 16 above the eye. The outer end is normally 12 above,
            // which droops sadly; for v = 3 it is 18 above, which tips the brow into a frown.
            cairo_line_to(cr, ex + 6 * k, ey - 12 + (v == 3 ? -6 : 0));
            c.strokeOutline(3, hex(0x263238));
        }
    }
    if (happy) {
        // y grows downwards, so angles between 0 and pi trace the lower half of the circle, a
        // smile. The unhappy mouth below uses angles beyond pi for the upper half.
        cairo_arc(cr, cx, cy + 8, v == 2 ? 16 : 13, 0.15 * M_PI, 0.85 * M_PI);
        if (v == 2) {
            // Closing the path joins the ends of the arc with a straight line, which turns the
            // smile into a filled open mouth.
            cairo_close_path(cr);
            c.fillStyled(hex(0xd84315), 0.2, 0.2, 3);
        } else {
            c.strokeOutline(4, hex(0x4e342e));
        }
        if (v == 3) {
            c.star(cx + 30, cy - 28, 9, 4, 5);
            c.fillStyled(hex(0xffffff), 0, 0.1, 2);
        }
        c.ellipse(cx - 24, cy + 8, 7, 4);
        c.fillFlat(hex(0xff8a80), 0.6);
        c.ellipse(cx + 24, cy + 8, 7, 4);
        c.fillFlat(hex(0xff8a80), 0.6);
    } else {
        cairo_arc(cr, cx, cy + 26, 12, 1.15 * M_PI, 1.85 * M_PI);
        c.strokeOutline(4, hex(0x263238));
        // Of the moods used here, 8, 10, 12 and 14 get the tear; 12 and 14 also get the drop from
        // the next test.
        if (mood % 2 == 0) {  // a tear
            cairo_move_to(cr, cx + 16, cy - 2);
            cairo_curve_to(cr, cx + 10, cy + 10, cx + 22, cy + 10, cx + 16, cy - 2);
            c.fillStyled(hex(0x4fc3f7), 0.3, 0.1, 2);
        }
        if (mood >= 12) {  // steam of anger or a sweat drop
            c.ellipse(cx + 30, cy - 30, 6, 9);
            c.fillStyled(hex(0x81d4fa), 0.3, 0.1, 2);
        }
    }
}

}  // namespace

void BattlefieldPainter::headBadge(Canvas& c, double cx, double cy, double r, int figure) {
    RoleArt::Look L = RoleArt::look(figure);
    c.ellipse(cx, cy, r, r);
    c.fillStyled(L.cloth.lighter(0.45), 0.3, 0.2, r * 0.08);
    // The clip keeps hair, ears and the like inside the disc. It has to be undone by the matching
    // restore, or it would also cut off the ring, which lies at r, outside the clip's 0.92 r.
    cairo_save(c.cr());
    c.ellipse(cx, cy, r * 0.92, r * 0.92);
    cairo_clip(c.cr());
    if (figure == 0) {
        // The wolf has its own painter, which takes a scale factor instead of a radius: r = 38
        // draws it at scale 1.
        RoleArt::wolfHead(c, cx - r * 0.3, cy + r * 0.1, r / 38.0);
    } else {
        RoleArt::head(c, cx - r * 0.12, cy + r * 0.12, r * 0.62, figure);
    }
    cairo_restore(c.cr());
    c.ellipse(cx, cy, r, r);
    c.strokeOutline(r * 0.1, L.trim.darker(0.1));
}

void BattlefieldPainter::projectiles() {
    for (int w = 0; w <= 8; ++w) {
        out_.png(std::string("ingame/ammo_") + WeaponArt::key(w) + ".png", *WeaponArt::ammo(w));
    }
    // Ammo 10 is outside the loop because its file name is fixed and not built from a weapon key.
    out_.png("ingame/lang.png", *WeaponArt::ammo(10));
    Canvas arrow(56, 70);
    cairo_t* cr = arrow.cr();
    // A block arrow pointing down: the shaft runs from y 4 to 34 and the tip is at (28, 66).
    cairo_move_to(cr, 16, 4);
    cairo_line_to(cr, 40, 4);
    cairo_line_to(cr, 40, 34);
    cairo_line_to(cr, 52, 34);
    cairo_line_to(cr, 28, 66);
    cairo_line_to(cr, 4, 34);
    cairo_line_to(cr, 16, 34);
    cairo_close_path(cr);
    arrow.fillStyled(hex(0xff5252), 0.35, 0.2, 3.5);
    arrow.gloss(18, 7, 20, 18, 6);
    out_.png("ingame/jiantou.png", arrow);
}

// The first and last values are frame numbers in the file names, both inclusive. The weapon number
// picks the colour and also serves as the random seed, so each set gets a different scatter.
void BattlefieldPainter::blasts() {
    struct Set {
        const char* name;
        int first, last, weapon;
    };
    const Set sets[] = {
        {"tieLingDang", 1, 6, 0}, {"yinLingDang", 1, 7, 1}, {"canHongJian", 1, 7, 2},
        {"zheDieNu", 1, 7, 3},    {"hanBingJian", 1, 7, 5}, {"luoXuanNu", 1, 7, 6},
        {"gongJian", 1, 6, 7},    {"heiXiaZi", 1, 6, 8},    {"tieShanZi", 1, 7, 9}};
    auto frames = [&](const std::string& folder, int first, int last, Rgb col, int seed) {
        for (int i = first; i <= last; ++i) {
            Canvas c(180, 180);
            // The extra 1 and 2 keep t strictly between 0 and 1, so no frame is blank: frames 1 to
            // 6 run from 1/7 to 6/7, and frames 0 to 7 from 1/9 to 8/9.
            blastFrame(c, double(i - first + 1) / double(last - first + 2), col, seed);
            out_.png(folder + fmt("/%d.png", i), c);
        }
    };
    for (const Set& s : sets) {
        // Weapon 8 gets a fixed orange in place of its own tint.
        frames(std::string("wuQiTeXiao/boom_") + s.name, s.first, s.last,
               s.weapon == 8 ? hex(0xff7043) : WeaponArt::tint(s.weapon).lighter(0.2), s.weapon);
    }
    frames("wuQiTeXiao/boom5", 0, 7, hex(0xffa726), 55);
}

void BattlefieldPainter::muzzles() {
    struct Set {
        const char* name;
        const char* pattern;
        int last, weapon;
    };
    // The zeros in the patterns are literal text, so frame 3 becomes /003.png or /03.png. This
    // pads correctly only while the last frame has a single digit.
    const Set sets[] = {{"tieLingDang", "/00%d.png", 6, 0}, {"yinLingDang", "/00%d.png", 7, 1},
                        {"canHongJian", "/00%d.png", 6, 2}, {"zheDieNu", "/00%d.png", 6, 3},
                        {"poYueJian", "/0%d.png", 5, 4},    {"hanBingJian", "/00%d.png", 6, 5},
                        {"luoXuanNu", "/00%d.png", 6, 6},   {"gongJian", "/00%d.png", 3, 7},
                        {"heiXiaZi", "/00%d.png", 6, 8},    {"tieShanZi", "/00%d.png", 7, 9}};
    for (const Set& s : sets) {
        for (int i = 1; i <= s.last; ++i) {
            Canvas c(110, 80);
            // Each frame shows the middle of its time slice: with six frames t goes from 0.083 to
            // 0.917. That avoids 0 and 1, where the flash would be invisible.
            muzzleFrame(c, (i - 0.5) / s.last, WeaponArt::tint(s.weapon).lighter(0.3));
            out_.png(std::string("wuQiTeXiao/shoot_") + s.name + fmt(s.pattern, i), c);
        }
    }
}

void BattlefieldPainter::emoticons() {
    // Shown unscaled above a fighter of about 75 map px: a little smaller than him.
    for (int i = 1; i <= 14; ++i) {
        Canvas c(68, 68);
        // face draws on a 96-unit grid, which this fits into 68 pixels.
        cairo_scale(c.cr(), 68.0 / 96, 68.0 / 96);
        face(c, i);
        // The precision pads to two digits, giving 01 to 14.
        out_.png(fmt("biaoqingbao/biaoqingbao_%.2d.png", i), c);
    }
}

// Builds the HUD pieces one after another in the same variable c. Each piece needs a newly made
// canvas before drawing starts, since the packer is given the previous one by shared pointer. The
// names passed to add identify the pieces in the sheet.
void BattlefieldPainter::sheet() {
    SheetPacker s;
    auto make = [](int w, int h) { return std::make_shared<Canvas>(w, h); };
    // The battle HUD is shown at 1.5 over the fight: its pieces are drawn at their design
    // geometry scaled down, so the whole HUD stays a small share of the screen.
    auto scaled = [](int w, int h, double k) {
        // The size is in real pixels but drawing uses design units, so a canvas w pixels wide
        // spans w / k units.
        auto c = std::make_shared<Canvas>(w, h);
        cairo_scale(c->cr(), k, k);
        return c;
    };
    // The factor is 0.6, so the 96-pixel button spans 160 units and its centre is at 80. The
    // 70-pixel icon after it spans about 116.7, which holds a circle of radius 56 around 58.
    constexpr double kBigMove = 96.0 / 160;
    auto c = scaled(96, 96, kBigMove);  // big-move button
    c->ellipse(80, 80, 74, 74);
    c->fillStyled(hex(0x7b1fa2), 0.3, 0.35, 5);
    c->ellipse(80, 80, 60, 60);
    c->fillStyled(hex(0x311b92), 0.1, 0.2, 3);
    for (int k = 0; k < 8; ++k) {
        double a = k * M_PI / 4;
        // Radius 67 is midway between the inner disc at 60 and the outer edge at 74, so the stars
        // sit on the rim.
        c->star(80 + 67 * std::cos(a), 80 + 67 * std::sin(a), 7, 3, 4);
        c->fillFlat(hex(0xffd54f));
    }
    s.add("bisha_kuang.png", c);
    c = scaled(70, 70, kBigMove);  // gauge icon: a lightning fist of power
    c->ellipse(58, 58, 56, 56);
    c->fillStyled(hex(0xff7043), 0.3, 0.3, 0);
    cairo_move_to(c->cr(), 66, 8);
    cairo_line_to(c->cr(), 30, 64);
    cairo_line_to(c->cr(), 56, 64);
    cairo_line_to(c->cr(), 46, 108);
    cairo_line_to(c->cr(), 88, 46);
    cairo_line_to(c->cr(), 62, 46);
    cairo_close_path(c->cr());
    c->fillStyled(hex(0xffeb3b), 0.3, 0.2, 3);
    s.add("bisha_tubiao.png", c);
    c = make(420, 420);  // range circle: the scale ring
    cairo_arc(c->cr(), 210, 210, 196, 0, 2 * M_PI);
    c->strokeOutline(10, hex(0xffffff), 0.55);
    for (int k = 0; k < 36; ++k) {
        // Ticks come every 10 degrees and all end at radius 200. Every third one starts further
        // in, at 172 instead of 184, and is drawn thicker, which marks each 30 degrees.
        double a = k * M_PI / 18, r0 = k % 3 ? 184 : 172;
        cairo_move_to(c->cr(), 210 + r0 * std::cos(a), 210 + r0 * std::sin(a));
        cairo_line_to(c->cr(), 210 + 200 * std::cos(a), 210 + 200 * std::sin(a));
        c->strokeOutline(k % 3 ? 3 : 5, hex(0xffffff), 0.8);
    }
    s.add("fanweiquan_gongjikedu.png", c);
    c = make(346, 346);  // control disc: a light veil the combatant stays visible through
    c->ellipse(173, 173, 166, 166);
    c->fillFlat(hex(0x42a5f5), 0.18);
    cairo_arc(c->cr(), 173, 173, 164, 0, 2 * M_PI);
    c->strokeOutline(5, hex(0xffffff), 0.45);
    s.add("fanweiquan_caokong.png", c);
    c = make(420, 420);  // highlighted arc, swept by a radial progress
    // Same canvas size and radius as the scale ring, so the two line up when they are centred on
    // the same point. With a width of 20 the ring reaches 206, inside the 210 available.
    cairo_arc(c->cr(), 210, 210, 196, 0, 2 * M_PI);
    c->strokeOutline(20, hex(0xffa726), 0.9);
    // A thin pale line along the middle of the wide orange one gives the arc a bright core.
    cairo_arc(c->cr(), 210, 210, 196, 0, 2 * M_PI);
    c->strokeOutline(6, hex(0xfff59d), 0.9);
    s.add("fanweiquan_gongji.png", c);
    const char* skills[] = {"jineng_sanshe.png", "jineng_zengshe.png", "jineng_huixue.png",
                            "jineng_wudi.png", "jineng_zhuqingting.png"};
    // Names, colours and the icon branches below are matched by index alone, so reordering one
    // means reordering all three.
    const unsigned skillCol[] = {0x43a047, 0xfb8c00, 0xe53935, 0x1e88e5, 0x8e24aa};
    for (int k = 0; k < 5; ++k) {
        c = scaled(60, 60, 60.0 / 96);
        cairo_t* cr = c->cr();
        c->ellipse(48, 48, 44, 44);
        c->fillStyled(hex(skillCol[k]), 0.35, 0.3, 4);
        c->gloss(18, 10, 60, 30, 15);
        if (k == 0) {  // three arrows fanned out
            for (int a = -1; a <= 1; ++a) {
                // Each arrow starts from the saved transform; otherwise the rotations would add
                // up. The angles are -1.0, -0.6 and -0.2 radians.
                cairo_save(cr);
                cairo_translate(cr, 30, 62);
                cairo_rotate(cr, -0.6 + a * 0.4);
                WeaponArt::arrow(*c, 0, 46, 0, 3, hex(0xffffff), hex(0xffffff), hex(0xffffff), 0);
                cairo_restore(cr);
            }
        } else if (k == 1) {  // plus one shot
            WeaponArt::arrow(*c, 14, 70, 52, 4, hex(0xffffff), hex(0xffffff), hex(0xffffff), 0);
            c->text("+1", 64, 30, 26, hex(0xffffff), hex(0x6d3a00), 4);
        } else if (k == 2) {  // heart
            cairo_move_to(cr, 48, 72);
            cairo_curve_to(cr, 10, 48, 24, 18, 48, 34);
            cairo_curve_to(cr, 72, 18, 86, 48, 48, 72);
            c->fillStyled(hex(0xffffff), 0, 0.1, 2);
        } else if (k == 3) {  // shield
            cairo_move_to(cr, 48, 18);
            cairo_line_to(cr, 74, 28);
            cairo_curve_to(cr, 72, 56, 62, 70, 48, 80);
            cairo_curve_to(cr, 34, 70, 24, 56, 22, 28);
            cairo_close_path(cr);
            c->fillStyled(hex(0xffffff), 0, 0.1, 2);
        } else {  // bamboo-copter
            c->ellipse(48, 34, 32, 7);
            c->fillStyled(hex(0xc5e1a5), 0.2, 0.2, 2);
            c->roundRect(45, 34, 6, 36, 3);
            c->fillStyled(hex(0xffe0b2), 0.2, 0.2, 2);
        }
        s.add(skills[k], c);
    }
    // Skill frame: also the aim hint's box, whose white text must read over any sky, hence the
    // dark veil inside it. Small enough that a used-skill badge clears the skill buttons.
    c = scaled(76, 76, 76.0 / 104);
    c->roundRect(4, 4, 96, 96, 22);
    c->fillFlat(hex(0x102027), 0.55);
    c->roundRect(4, 4, 96, 96, 22);
    // The narrower brown stroke that follows runs along the same edge and leaves gold showing on
    // both sides of it.
    c->strokeOutline(6, hex(0xffd54f));
    c->roundRect(4, 4, 96, 96, 22);
    c->strokeOutline(2, hex(0x8d6e00));
    s.add("kuangti_jinengkuang.png", c);
    // Bar frame, room on the left for the icon; the fill sits centred at 0.58 of the width.
    c = make(300, 44);
    c->roundRect(3, 5, 294, 34, 17);
    c->fillStyled(hex(0x37474f), 0.15, 0.3, 3, 0.9);
    // The slot spans x 52 to 290. A fill 232 wide, centred at 0.58 * 300 = 174, spans 58 to 290
    // and so stays within it.
    c->roundRect(52, 9, 238, 26, 13);
    c->fillFlat(hex(0x102027), 0.85);
    s.add("kuangti_xuecao.png", c);
    // Both fills share one shape and differ only in colour and name, so either fits the slot of
    // the frame above.
    for (int k = 0; k < 2; ++k) {
        c = make(232, 22);
        c->roundRect(1, 1, 230, 20, 10);
        c->fillStyled(k == 0 ? hex(0xe53935) : hex(0x29b6f6), 0.35, 0.25, 0);
        c->gloss(6, 2, 220, 7, 3.5);
        s.add(k == 0 ? "kuangti_xutiao.png" : "kuangti_nengliang.png", c);
    }
    c = scaled(40, 40, 40.0 / 56);
    cairo_move_to(c->cr(), 28, 48);
    cairo_curve_to(c->cr(), 0, 30, 8, 4, 28, 16);
    cairo_curve_to(c->cr(), 48, 4, 56, 30, 28, 48);
    c->fillStyled(hex(0xe53935), 0.4, 0.2, 3);
    s.add("tubiao_xueliang.png", c);
    c = scaled(40, 40, 40.0 / 56);
    cairo_move_to(c->cr(), 32, 2);
    cairo_line_to(c->cr(), 12, 32);
    cairo_line_to(c->cr(), 26, 32);
    cairo_line_to(c->cr(), 20, 54);
    cairo_line_to(c->cr(), 44, 22);
    cairo_line_to(c->cr(), 30, 22);
    cairo_close_path(c->cr());
    c->fillStyled(hex(0xffca28), 0.4, 0.2, 3);
    s.add("tubiao_nengliang.png", c);
    // Move pad: the game puts its two arrows at x 100 and 300, half-way up; both sit inside.
    c = make(400, 88);
    c->roundRect(4, 4, 392, 80, 40);
    c->fillStyled(hex(0x263238), 0.2, 0.2, 4, 0.6);
    s.add("kuangti_yidong.png", c);
    c = scaled(76, 76, 76.0 / 96);
    c->ellipse(48, 48, 44, 44);
    c->fillStyled(hex(0x26a69a), 0.35, 0.3, 4);
    // Only an arrow pointing left is drawn, with its tip at x 30.
    cairo_move_to(c->cr(), 30, 48);
    cairo_line_to(c->cr(), 58, 26);
    cairo_line_to(c->cr(), 58, 70);
    cairo_close_path(c->cr());
    c->fillStyled(hex(0xffffff), 0, 0.1, 2);
    s.add("kuangti_yidongjiantou.png", c);
    c = make(110, 70);
    c->text("VS", 55, 35, 54, hex(0xffca28), hex(0x6d1b00), 6);
    s.add("tubiao_VS.png", c);
    c = make(18, 18);
    c->ellipse(9, 9, 7, 7);
    c->fillStyled(hex(0xffffff), 0, 0.15, 2);
    s.add("tubiao_tongyongdian.png", c);
    // The number is the figure passed to headBadge, where 0 selects the wolf.
    const std::pair<const char*, int> heads[] = {
        {"tubiao_zhandoutouxiang.png", 1},     {"tubiao_zhandoutouxiang2.png", 2},
        {"tubiao_zhandoutouxiang3.png", 3},    {"tubiao_zhandoutouxiang4.png", 4},
        {"tubiao_zhandoutouxiang5.png", 5},    {"tubiao_zhandoutouxiang6.png", 6},
        {"tubiao_zhandoutouxiang_lang.png", 0}};
    for (auto [name, fig] : heads) {
        // Heads sit 130 apart along the top; at this size six enemies still clear the round
        // counter in the corner.
        c = make(80, 80);
        headBadge(*c, 40, 40, 37, fig);
        s.add(name, c);
    }
    c = make(140, 140);  // crater scorch: dark disc inside a 20-pixel soft margin
    cairo_pattern_t* g = cairo_pattern_create_radial(70, 70, 40, 70, 70, 70);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.16, 0.1, 0.06, 0.85);
    // Stops are measured between the two radii, so 0.43 lies at 40 + 0.43 * 30 = 52.9. The scorch
    // is evenly dark up to there and fades to nothing at 70, the edge of the canvas.
    cairo_pattern_add_color_stop_rgba(g, 0.43, 0.16, 0.1, 0.06, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.16, 0.1, 0.06, 0);
    cairo_set_source(c->cr(), g);
    cairo_paint(c->cr());
    cairo_pattern_destroy(g);
    s.add("map_slc_t_001.png", c);
    // Packing comes after the last add and before the sheet is written; a new piece has to be
    // added above this line.
    s.pack(1024);
    s.writeSpriteSheet(out_, "ingame/ingameUI");
}

void BattlefieldPainter::writeAll() {
    projectiles();
    blasts();
    muzzles();
    emoticons();
    sheet();
}

}  // namespace assetgen
