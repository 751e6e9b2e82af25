/*
 * Draws the weapon pictures with cairo: held() paints a weapon as it is carried, pointing along
 * +x, and ammo() paints what it fires. Both choose a case by weapon number, take the main colour
 * from tint() and put the picture together from shared shapes: bell() and arrow() serve both,
 * bow() and crossbow() only the held side. Parts are painted back to front, so the order of calls
 * decides what covers what. The caller owns the returned canvas, and no state is kept between
 * calls.
 */
#include "WeaponArt.h"

#include <cmath>

namespace assetgen {

// The index is used unchecked, so the caller must pass 0 to 9. Number 10 has a tint but no key.
// The strings are literals, so the pointer stays valid for the whole run.
const char* WeaponArt::key(int weapon) {
    static const char* k[] = {"tielingdang", "yinlingdang", "canhongjian", "zhedienu", "poyuejian",
                              "hanbingjian", "luoxuannu",   "gongjian",    "heixiazi", "tieshanzi"};
    return k[weapon];
}

// Any number outside 0 to 10 falls back to entry 10, so -1 and 11 both give 0x9aa3ad.
Rgb WeaponArt::tint(int weapon) {
    static const unsigned t[] = {0x7a7f87, 0xc6d4e6, 0xe0403a, 0x9a6b3f, 0xf2c14e, 0x7fd6f5,
                                 0x9b59b6, 0xb07a43, 0x3a3a44, 0x8f9aa8, 0x9aa3ad};
    return hex(t[weapon < 0 || weapon > 10 ? 10 : weapon]);
}

// All offsets are multiples of s around (cx, cy), but the shape is not centred on that point: it
// reaches from cy - 24s to cy + 21s, before line widths. With the 1.2 and cy 30 used in ammo()
// that is 1.2 to 55.2 on a canvas 64 high. The parts go down in the order ring, body, rim,
// clapper, highlight.
void WeaponArt::bell(Canvas& c, double cx, double cy, double s, Rgb col) {
    cairo_t* cr = c.cr();
    c.ellipse(cx, cy - 19 * s, 5 * s, 5 * s);
    c.strokeOutline(3 * s, col.darker(0.4));
    cairo_move_to(cr, cx - 6 * s, cy - 14 * s);
    cairo_curve_to(cr, cx - 16 * s, cy - 12 * s, cx - 14 * s, cy + 6 * s, cx - 20 * s, cy + 12 * s);
    cairo_line_to(cr, cx + 20 * s, cy + 12 * s);
    cairo_curve_to(cr, cx + 14 * s, cy + 6 * s, cx + 16 * s, cy - 12 * s, cx + 6 * s, cy - 14 * s);
    cairo_close_path(cr);
    c.fillStyled(col, 0.35, 0.35, 2.5 * s);
    c.roundRect(cx - 20 * s, cy + 8 * s, 40 * s, 6 * s, 3 * s);
    c.fillStyled(col.darker(0.15), 0.2, 0.2, 2 * s);
    c.ellipse(cx, cy + 16 * s, 5 * s, 5 * s);
    c.fillStyled(hex(0xffd54f), 0.3, 0.2, 1.5 * s);
    c.ellipse(cx - 7 * s, cy - 4 * s, 3 * s, 7 * s);
    c.fillFlat(hex(0xffffff), 0.5);
}

// Every part is sized from thick, so one number scales the whole arrow between tail x0 and tip x1.
// The fletching reaches 2 units behind x0, so leave that much room. headStyle 1 is the crescent, 2
// the crystal, and any other value the plain barbed head.
void WeaponArt::arrow(Canvas& c, double x0, double x1, double cy, double thick, Rgb shaft, Rgb head,
                      Rgb fletch, int headStyle) {
    cairo_t* cr = c.cr();
    // k takes only -1 and 1, which mirrors one vane above and below the shaft.
    for (int k = -1; k <= 1; k += 2) {  // fletching
        cairo_move_to(cr, x0, cy);
        cairo_line_to(cr, x0 - 2, cy + k * thick * 2.2);
        cairo_line_to(cr, x0 + thick * 3.5, cy + k * thick * 2.0);
        cairo_line_to(cr, x0 + thick * 4.5, cy);
        cairo_close_path(cr);
        c.fillStyled(fletch, 0.2, 0.2, 1.5);
    }
    // The shaft stops 3 * thick short of the tip and the head starts 4 * thick short of it, so
    // they overlap and no gap shows. For x1 = 98 and thick = 4 the shaft ends at 86 and hx is 82;
    // the head is painted later and covers the joint.
    c.roundRect(x0, cy - thick / 2, x1 - x0 - thick * 3, thick, thick / 2);
    c.fillStyled(shaft, 0.25, 0.25, 1.5);
    double hx = x1 - thick * 4;
    if (headStyle == 1) {  // crescent
        cairo_move_to(cr, hx, cy - thick * 3);
        // The control points lie beyond x1, but the curve itself does not: its foremost point is
        // x1 - thick / 4, or 97 for x1 = 98 and thick = 4.
        cairo_curve_to(cr, x1 + thick, cy - thick * 2, x1 + thick, cy + thick * 2, hx,
                       cy + thick * 3);
        cairo_curve_to(cr, hx + thick * 2, cy + thick, hx + thick * 2, cy - thick, hx,
                       cy - thick * 3);
        cairo_close_path(cr);
    } else if (headStyle == 2) {  // crystal
        cairo_move_to(cr, x1, cy);
        cairo_line_to(cr, hx + thick, cy - thick * 2);
        cairo_line_to(cr, hx - thick * 2, cy);
        cairo_line_to(cr, hx + thick, cy + thick * 2);
        cairo_close_path(cr);
    } else {
        cairo_move_to(cr, x1, cy);
        cairo_line_to(cr, hx, cy - thick * 1.8);
        cairo_line_to(cr, hx + thick, cy);
        cairo_line_to(cr, hx, cy + thick * 1.8);
        cairo_close_path(cr);
    }
    c.fillStyled(head, 0.35, 0.25, 1.5);
}

// The limb tips sit at x - 8 and the string is pulled back to x - 14, so x = 40 gives 32 and 26.
// recurve changes only the control points between the same tips. The tallest bow drawn here, h =
// 62 around cy = 32, has its tips at y 1 and 63 in a frame 64 high.
static void bow(Canvas& c, double x, double cy, double h, Rgb col, bool recurve) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, x - 8, cy - h / 2);
    if (recurve) {
        cairo_curve_to(cr, x + 20, cy - h / 3, x + 14, cy + h / 3, x - 8, cy + h / 2);
    } else {
        cairo_curve_to(cr, x + 16, cy - h / 4, x + 16, cy + h / 4, x - 8, cy + h / 2);
    }
    c.strokeOutline(7, col.darker(0.45));
    // The same curve is traced again with a narrower pen, which leaves (7 - 4.5) / 2 = 1.25 units
    // of the dark stroke as a rim on each side. Keep both curves identical or the rim becomes
    // uneven.
    cairo_move_to(cr, x - 8, cy - h / 2);
    if (recurve) {
        cairo_curve_to(cr, x + 20, cy - h / 3, x + 14, cy + h / 3, x - 8, cy + h / 2);
    } else {
        cairo_curve_to(cr, x + 16, cy - h / 4, x + 16, cy + h / 4, x - 8, cy + h / 2);
    }
    c.strokeOutline(4.5, col);
    cairo_move_to(cr, x - 8, cy - h / 2);
    cairo_line_to(cr, x - 14, cy);
    cairo_line_to(cr, x - 8, cy + h / 2);
    c.strokeOutline(1.2, hex(0xf5f5f5));
}

// Coordinates are fixed for the 100 by 64 held frame and the limbs are symmetric about its middle,
// y = 32. The bolt lies along the top edge of the stock, y = 27, with its tail at x = 40 where the
// string is drawn back to.
static void crossbow(Canvas& c, Rgb wood, Rgb metal, bool spiral) {
    cairo_t* cr = c.cr();
    c.roundRect(8, 27, 74, 10, 4);  // stock
    c.fillStyled(wood, 0.25, 0.25, 2);
    cairo_move_to(cr, 66, 6);
    cairo_curve_to(cr, 80, 18, 80, 46, 66, 58);
    c.strokeOutline(8, metal.darker(0.45));
    cairo_move_to(cr, 66, 6);
    cairo_curve_to(cr, 80, 18, 80, 46, 66, 58);
    c.strokeOutline(5, metal);
    cairo_move_to(cr, 66, 6);
    cairo_line_to(cr, 40, 32);
    cairo_line_to(cr, 66, 58);
    c.strokeOutline(1.2, hex(0xf5f5f5));
    WeaponArt::arrow(c, 40, 98, 27, 4, hex(0x8d6e63), metal.lighter(0.3), metal, 0);
    if (spiral) {
        c.ellipse(40, 40, 12, 12);
        c.fillStyled(metal, 0.3, 0.3, 2);
        for (int k = 0; k < 3; ++k) {
            // The three arcs have radii 4, 7 and 10, all inside the disc of radius 12. Each sweeps
            // 4 radians and starts 2 radians after the one before, which gives the spiral look.
            cairo_arc(cr, 40, 40, 4 + k * 3, k * 2.0, k * 2.0 + 4.0);
            c.strokeOutline(1.5, metal.lighter(0.6));
        }
    }
    c.roundRect(14, 34, 10, 20, 4);  // grip
    c.fillStyled(wood.darker(0.2), 0.2, 0.2, 2);
}

std::unique_ptr<Canvas> WeaponArt::held(int weapon, double scale) {
    auto c = std::make_unique<Canvas>(static_cast<int>(std::ceil(kHeldW * scale)),
                                      static_cast<int>(std::ceil(kHeldH * scale)));
    cairo_t* cr = c->cr();
    cairo_scale(cr, scale, scale);
    Rgb t = tint(weapon);
    double cy = kHeldH / 2.0;
    switch (weapon) {
        case 0:
        case 1:  // bell on a short handle
            c->roundRect(6, cy - 4, 52, 8, 4);
            c->fillStyled(hex(0x8d6e63), 0.25, 0.25, 2);
            cairo_move_to(cr, 58, cy);
            cairo_line_to(cr, 70, cy - 6);
            c->strokeOutline(2.5, hex(0x5d4037));
            bell(*c, 78, cy + 8, 0.95, t);
            // Weapons 0 and 1 share the bell and handle; the trailing ribbon and the tint are what
            // tell them apart.
            if (weapon == 1) {
                cairo_move_to(cr, 60, cy - 2);
                cairo_curve_to(cr, 52, cy + 16, 64, cy + 24, 56, cy + 30);
                c->strokeOutline(4, hex(0xe57373));
            }
            break;
        case 2:
            // In the four bow cases the arrow is painted first, so that the bow and its string
            // pass over the shaft. The arrow runs from 22 to 98, which keeps its tip just inside
            // the frame.
            arrow(*c, 22, 98, cy, 4, hex(0xa1887f), t, hex(0xffcdd2), 0);
            bow(*c, 40, cy, 58, t, true);
            break;
        case 3:
            crossbow(*c, hex(0x9a6b3f), hex(0x8a96a3), false);
            break;
        case 4:
            arrow(*c, 22, 98, cy, 4, hex(0xa1887f), t, hex(0xfff3c4), 1);
            bow(*c, 40, cy, 60, t, true);
            break;
        case 5:
            arrow(*c, 22, 98, cy, 4, hex(0xb3e5fc), t, hex(0xe1f5fe), 2);
            bow(*c, 40, cy, 58, t, false);
            break;
        case 6:
            crossbow(*c, hex(0x5b3a78), t, true);
            break;
        case 7:
            arrow(*c, 22, 98, cy, 3.5, hex(0xbcaaa4), hex(0x90a4ae), hex(0xf5f5f5), 0);
            bow(*c, 40, cy, 62, t, false);
            break;
        case 8:  // black box, open end toward +x
            c->roundRect(6, cy - 4, 24, 8, 4);
            c->fillStyled(hex(0x5d4037), 0.2, 0.2, 2);
            c->roundRect(28, cy - 20, 60, 40, 6);
            c->fillStyled(t, 0.3, 0.3, 2.5);
            c->roundRect(28, cy - 4, 60, 8, 2);
            c->fillStyled(hex(0xffc107), 0.3, 0.2, 1.5);
            c->ellipse(88, cy, 5, 14);
            c->fillFlat(hex(0x111111));
            c->star(56, cy - 12, 6, 2.5, 5);
            c->fillFlat(hex(0xffd54f));
            break;
        // Weapon 9 has no case of its own and lands here, as does any number outside 0 to 8.
        default:  // opened iron fan around a pivot at the grip end
            for (int k = 0; k < 9; ++k) {
                // Nine ribs spread evenly from -1.1 to 1.1 radians, since 8 * 0.275 = 2.2. Their
                // reach, 70 across and 66 * 0.45 = 29.7 down, stays within the sector painted over
                // them, which reaches 72 and 72 * 0.42 = 30.24.
                double a = -1.1 + k * 0.275;
                cairo_move_to(cr, 22, cy);
                cairo_line_to(cr, 22 + 70 * std::cos(a), cy + 66 * std::sin(a) * 0.45);
                c->strokeOutline(2.5, t.darker(0.5));
            }
            // Drawn squashed vertically so the open fan fits the held-picture frame.
            cairo_save(cr);
            cairo_translate(cr, 22, cy);
            cairo_scale(cr, 1.0, 0.42);
            cairo_move_to(cr, 0, 0);
            cairo_arc(cr, 0, 0, 72, -1.15, 1.15);
            cairo_close_path(cr);
            // Restoring drops the squashed transform but keeps the path, which cairo does not save
            // with the state. The outline is therefore drawn with an even pen instead of one
            // flattened to 0.42 of its height.
            cairo_restore(cr);
            c->fillStyled(t, 0.35, 0.3, 2.5, 0.9);
            cairo_save(cr);
            cairo_translate(cr, 22, cy);
            cairo_scale(cr, 1.0, 0.42);
            cairo_arc(cr, 0, 0, 64, -1.1, 1.1);
            cairo_restore(cr);
            c->strokeOutline(3, hex(0xd6dde5));
            c->ellipse(22, cy, 6, 6);
            c->fillStyled(hex(0xffc107), 0.3, 0.2, 1.5);
    }
    return c;
}

// Unlike held() this has no scale: each projectile has a canvas of its own fixed size. Numbers
// without a case, 9 among them, get the plain arrow from the default branch, so the result is
// never null.
std::unique_ptr<Canvas> WeaponArt::ammo(int weapon) {
    Rgb t = tint(weapon);
    std::unique_ptr<Canvas> c;
    switch (weapon) {
        case 0:
        case 1:
            c = std::make_unique<Canvas>(64, 64);
            bell(*c, 32, 30, 1.2, t);
            break;
        case 8:
            c = std::make_unique<Canvas>(64, 64);
            c->roundRect(8, 12, 48, 42, 6);
            c->fillStyled(t, 0.3, 0.3, 3);
            c->roundRect(8, 28, 48, 9, 2);
            c->fillStyled(hex(0xffc107), 0.3, 0.2, 1.5);
            cairo_move_to(c->cr(), 32, 12);
            cairo_curve_to(c->cr(), 34, 2, 44, 6, 46, 2);
            c->strokeOutline(2.5, hex(0x6d4c41));
            c->star(46, 3, 4, 1.6, 6);
            c->fillFlat(hex(0xff9800));
            break;
        case 10: {  // the wolf's howl: a glowing fang crescent
            c = std::make_unique<Canvas>(90, 50);
            cairo_t* cr = c->cr();
            cairo_move_to(cr, 86, 25);
            // The two halves mirror each other about y = 25. The control points at -4 and 54 are
            // off the canvas, but the curve stays about 2.6 units inside its edges.
            cairo_curve_to(cr, 60, -4, 20, 0, 4, 10);
            cairo_curve_to(cr, 24, 14, 40, 20, 46, 25);
            cairo_curve_to(cr, 40, 30, 24, 36, 4, 40);
            cairo_curve_to(cr, 20, 50, 60, 54, 86, 25);
            cairo_close_path(cr);
            c->fillStyled(hex(0xb0bec5), 0.5, 0.2, 2.5);
            c->ellipse(66, 25, 10, 8);
            c->fillFlat(hex(0xffffff), 0.7);
            break;
        }
        default: {
            // Weapons 3 and 6 shoot bolts, shorter and thicker than arrows: 96 long with thick 5,
            // against 124 with thick 4. Weapon 4 gets a taller canvas, and cy follows the height,
            // 20 instead of 15.
            int len = weapon == 3 || weapon == 6 ? 96 : 124;
            c = std::make_unique<Canvas>(len, weapon == 4 ? 40 : 30);
            double cy = c->height() / 2.0;
            Rgb shaft = weapon == 5 ? hex(0xb3e5fc) : weapon == 6 ? hex(0x7e57c2) : hex(0xa1887f);
            int style = weapon == 4 ? 1 : weapon == 5 ? 2 : 0;
            if (weapon == 2 || weapon == 5) {  // glow trail along the shaft
                // Painted before the arrow so that it shows only around it. The radius is half the
                // height, which rounds both ends fully.
                c->roundRect(4, cy - 7, len - 10, 14, 7);
                c->fillFlat(t.lighter(0.3), 0.35);
            }
            // Weapon 7 uses the same grey head here as in held() instead of its tint; change both
            // together so the shot matches the weapon.
            arrow(*c, 6, len - 2, cy, weapon == 3 || weapon == 6 ? 5 : 4, shaft,
                  weapon == 7 ? hex(0x90a4ae) : t, weapon == 2 ? hex(0xffcdd2) : hex(0xf5f5f5),
                  style);
            if (weapon == 6) {
                // Six slanted strokes from x = 20 to 76, all short of the shaft's end at 94 - 15 =
                // 79.
                for (int k = 0; k < 6; ++k) {
                    cairo_move_to(c->cr(), 20 + k * 10, cy - 6);
                    cairo_line_to(c->cr(), 26 + k * 10, cy + 6);
                    c->strokeOutline(2, hex(0xe1bee7));
                }
            }
        }
    }
    return c;
}

}  // namespace assetgen
