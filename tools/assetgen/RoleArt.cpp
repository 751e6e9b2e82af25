/*
 * Draws the separate parts of the game's figures, such as heads, bodies and limbs, onto a canvas
 * at a position the caller gives. The figure number selects a palette through look() and switches
 * on extras such as a helmet or headband. Within each part the shapes are painted back to front,
 * so moving a step changes what covers what. Faces, shoes and hands point toward +x. Heads scale
 * with their radius or factor, while the other parts have fixed sizes.
 */
#include "RoleArt.h"

#include <cmath>

namespace assetgen {

// Any figure outside 1 to 6 gets greys that include the tones used by the wolf parts. The colours
// are filled by position, so their order must follow the fields of Look.
RoleArt::Look RoleArt::look(int figure) {
    switch (figure) {
        case 1:
            return {hex(0x4caf50), hex(0xf4d35e), hex(0x7b4a2a), hex(0xffd9b8), hex(0x3b5d2e)};
        case 2:
            return {hex(0x3f7fd9), hex(0xffffff), hex(0x2a2a3a), hex(0xf7d2ae), hex(0x2c3e66)};
        case 3:
            return {hex(0x8d5a3b), hex(0xd63a3a), hex(0x3a2a20), hex(0xe8b98f), hex(0x4a3a2a)};
        case 4:
            return {hex(0xd9473f), hex(0xffc94a), hex(0xf08a2c), hex(0xffdcc0), hex(0x7a2a26)};
        case 5:
            return {hex(0x9b59b6), hex(0xf7c6e8), hex(0x3b2a5a), hex(0xffe0cc), hex(0x5b3a78)};
        case 6:
            return {hex(0x59677d), hex(0xc0392b), hex(0x2b2f38), hex(0xd8c4b0), hex(0x363c48)};
        default:
            return {hex(0x8e96a3), hex(0xe9eef3), hex(0x6b7380), hex(0xdfe4ea), hex(0x5c6470)};
    }
}

static void eyes(Canvas& c, double cx, double cy, double r, bool fierce) {
    cairo_t* cr = c.cr();
    for (int k = 0; k < 2; ++k) {
        double ex = cx + r * (0.05 + k * 0.42), ey = cy + r * 0.05;
        c.ellipse(ex, ey, r * 0.13, r * 0.18);
        c.fillFlat(hex(0x2b2b2b));
        c.ellipse(ex + r * 0.04, ey - r * 0.07, r * 0.05, r * 0.05);
        c.fillFlat(hex(0xffffff));
        if (fierce) {
            // The brows slope down toward +x, but not equally: with r 30 the first drops 4.2
            // pixels and the second only 0.6.
            cairo_move_to(cr, ex - r * 0.16, ey - r * 0.3 - (k ? 0 : r * 0.06));
            cairo_line_to(cr, ex + r * 0.16, ey - r * 0.22 - (k ? r * 0.06 : 0));
            c.strokeOutline(r * 0.07, hex(0x2b2b2b));
        }
    }
    c.ellipse(cx + r * 0.62, cy + r * 0.38, r * 0.12, r * 0.07);  // blush
    c.fillFlat(hex(0xff7f7f), 0.45);
    cairo_move_to(cr, cx + r * 0.12, cy + r * 0.45);
    cairo_curve_to(cr, cx + r * 0.2, cy + r * 0.55, cx + r * 0.35, cy + r * 0.55, cx + r * 0.42,
                   cy + r * 0.44);
    c.strokeOutline(r * 0.06, hex(0x7a3b2b));
}

// Paints hair behind the face, then the face, then hair or helmet, then accessories, and the eyes
// last so that they lie on top of the mask.
void RoleArt::head(Canvas& c, double cx, double cy, double r, int figure) {
    if (figure == 0) {
        // The wolf is laid out for radius 30, so r 30 gives scale 1 and r 15 gives 0.5.
        wolfHead(c, cx, cy, r / 30.0);
        return;
    }
    Look L = look(figure);
    cairo_t* cr = c.cr();
    // Hair behind the face.
    if (figure == 1) {  // ponytail
        cairo_move_to(cr, cx - r * 0.8, cy - r * 0.4);
        cairo_curve_to(cr, cx - r * 1.6, cy - r * 0.2, cx - r * 1.5, cy + r * 0.9, cx - r * 1.0,
                       cy + r * 1.1);
        cairo_curve_to(cr, cx - r * 1.1, cy + r * 0.5, cx - r * 0.9, cy, cx - r * 0.6,
                       cy - r * 0.1);
        c.fillStyled(L.hair, 0.2, 0.2, r * 0.08);
    } else if (figure == 5) {  // long hair
        c.roundRect(cx - r * 1.05, cy - r * 0.6, r * 1.7, r * 1.9, r * 0.6);
        c.fillStyled(L.hair, 0.2, 0.2, r * 0.08);
    } else if (figure == 4) {  // feather crest
        for (int k = 0; k < 3; ++k) {
            cairo_save(cr);
            cairo_translate(cr, cx - r * 0.1, cy - r * 0.85);
            // The feathers turn by -0.9, -0.45 and 0 radians about a point just inside the top of
            // the face, so the face drawn later hides their roots.
            cairo_rotate(cr, -0.9 + k * 0.45);
            c.ellipse(0, -r * 0.55, r * 0.16, r * 0.6);
            // Cairo does not keep the path in the saved state, so the rotated ellipse survives the
            // restore and is then filled in unrotated coordinates.
            cairo_restore(cr);
            c.fillStyled(k == 1 ? L.trim : hex(0xe53935), 0.3, 0.2, r * 0.06);
        }
    }
    c.ellipse(cx, cy, r, r * 0.95);
    c.fillStyled(L.skin, 0.2, 0.12, r * 0.08);
    // Hair or helmet on top.
    if (figure == 6) {
        cairo_move_to(cr, cx - r * 1.05, cy + r * 0.1);
        cairo_curve_to(cr, cx - r * 1.1, cy - r * 1.3, cx + r * 1.1, cy - r * 1.3, cx + r * 1.05,
                       cy + r * 0.1);
        cairo_line_to(cr, cx + r * 1.05, cy + r * 0.35);
        cairo_line_to(cr, cx - r * 1.05, cy + r * 0.35);
        cairo_close_path(cr);
        c.fillStyled(L.cloth, 0.35, 0.3, r * 0.08);
        c.roundRect(cx - r * 0.1, cy - r * 0.12, r * 1.05, r * 0.2, r * 0.08);  // visor slit
        c.fillFlat(hex(0x14161a));
        c.ellipse(cx + r * 0.2, cy - r * 0.03, r * 0.08, r * 0.06);
        c.fillFlat(hex(0xff5252));
        c.ellipse(cx + r * 0.65, cy - r * 0.03, r * 0.08, r * 0.06);
        c.fillFlat(hex(0xff5252));
        cairo_move_to(cr, cx - r * 0.2, cy - r * 1.0);
        cairo_curve_to(cr, cx - r * 0.6, cy - r * 1.7, cx - r * 1.4, cy - r * 1.3, cx - r * 1.5,
                       cy - r * 0.7);
        cairo_curve_to(cr, cx - r * 1.0, cy - r * 1.0, cx - r * 0.6, cy - r * 0.9, cx - r * 0.2,
                       cy - r * 0.8);
        c.fillStyled(L.trim, 0.3, 0.2, r * 0.06);
        // The helmet replaces hair and eyes; the two red glints in the visor slit stand in for
        // them.
        return;
    }
    cairo_move_to(cr, cx - r * 1.02, cy + r * 0.05);
    cairo_curve_to(cr, cx - r * 1.1, cy - r * 1.25, cx + r * 1.1, cy - r * 1.25, cx + r * 1.02,
                   cy - r * 0.05);
    if (figure == 2) {  // spikes
        // Zigzags the fringe from right to left, with x at 0.8, 0.3, -0.2 and -0.7 r and the
        // height alternating between 0.4 and 0.75 r above the centre.
        for (int k = 0; k < 4; ++k) {
            cairo_line_to(cr, cx + r * (0.8 - k * 0.5), cy - r * (0.4 + (k % 2) * 0.35));
        }
    } else {
        cairo_curve_to(cr, cx + r * 0.5, cy - r * 0.55, cx - r * 0.2, cy - r * 0.35, cx - r * 0.5,
                       cy - r * 0.2);
    }
    cairo_line_to(cr, cx - r * 0.75, cy + r * 0.35);
    cairo_close_path(cr);
    c.fillStyled(L.hair, 0.25, 0.2, r * 0.08);
    if (figure == 2) {  // headband
        // The band covers 0.55 to 0.35 r above the centre, and so hides the lower fringe points at
        // 0.4 r.
        c.roundRect(cx - r * 0.98, cy - r * 0.55, r * 1.96, r * 0.2, r * 0.1);
        c.fillStyled(L.trim, 0.0, 0.15, r * 0.05);
    } else if (figure == 3) {  // bandana and eye mask
        cairo_move_to(cr, cx - r * 1.02, cy - r * 0.2);
        cairo_curve_to(cr, cx - r * 1.0, cy - r * 1.3, cx + r * 1.0, cy - r * 1.3, cx + r * 1.0,
                       cy - r * 0.3);
        cairo_close_path(cr);
        c.fillStyled(L.trim, 0.2, 0.2, r * 0.08);
        c.ellipse(cx - r * 1.15, cy - r * 0.35, r * 0.25, r * 0.14);
        c.fillStyled(L.trim, 0.2, 0.2, r * 0.06);
        c.roundRect(cx - r * 0.2, cy - r * 0.12, r * 1.2, r * 0.34, r * 0.15);
        c.fillFlat(hex(0x2b2b2b), 0.9);
    } else if (figure == 5) {  // flower
        for (int k = 0; k < 5; ++k) {
            double a = k * 2 * M_PI / 5;
            // Five petals 72 degrees apart on a ring of 0.16 r. Their radius of 0.13 r makes
            // neighbours overlap, and the yellow centre goes on afterwards.
            c.ellipse(cx - r * 0.55 + std::cos(a) * r * 0.16, cy - r * 0.7 + std::sin(a) * r * 0.16,
                      r * 0.13, r * 0.13);
            c.fillStyled(L.trim, 0.2, 0.1, r * 0.04);
        }
        c.ellipse(cx - r * 0.55, cy - r * 0.7, r * 0.08, r * 0.08);
        c.fillFlat(hex(0xffd54f));
    }
    eyes(c, cx, cy, r, figure == 3 || figure == 4);
}

// Draws the torso centred on cx, cy, narrower at the shoulders than at the hem.
void RoleArt::body(Canvas& c, double cx, double cy, int figure) {
    Look L = look(figure);
    cairo_t* cr = c.cr();
    // Both are half sizes: the torso is 60 high and its hem 52 wide, or 60 wide for figure 6.
    double w = figure == 6 ? 30 : 26, h = 30;
    cairo_move_to(cr, cx - w * 0.75, cy - h);
    cairo_line_to(cr, cx + w * 0.75, cy - h);
    cairo_curve_to(cr, cx + w * 1.0, cy, cx + w * 1.05, cy + h * 0.6, cx + w, cy + h);
    cairo_line_to(cr, cx - w, cy + h);
    cairo_curve_to(cr, cx - w * 1.05, cy + h * 0.6, cx - w * 1.0, cy, cx - w * 0.75, cy - h);
    cairo_close_path(cr);
    c.fillStyled(L.cloth, 0.25, 0.25, 3);
    c.roundRect(cx - w * 0.98, cy + h * 0.25, w * 1.96, 9, 3);  // belt
    c.fillStyled(L.trim, 0.1, 0.2, 2);
    c.roundRect(cx - 5, cy + h * 0.25 - 1, 10, 11, 2);
    c.fillStyled(hex(0xffd54f), 0.3, 0.2, 1.5);
    if (figure == 5) {  // robe collar
        cairo_move_to(cr, cx - 10, cy - h);
        cairo_line_to(cr, cx, cy - h + 16);
        cairo_line_to(cr, cx + 10, cy - h);
        c.strokeOutline(4, L.trim);
    }
    if (figure == 6) {  // chest plate
        // Runs from cy - 24 to cy + 3, ending above the belt, which starts at cy + 7.5.
        c.roundRect(cx - w * 0.6, cy - h * 0.8, w * 1.2, h * 0.9, 8);
        c.fillStyled(L.cloth.lighter(0.3), 0.3, 0.2, 2);
    }
}

// Hangs down from top and ends at top + 38, the same depth as wolfLeg.
void RoleArt::leg(Canvas& c, double cx, double top, int figure) {
    Look L = look(figure);
    c.roundRect(cx - 9, top, 18, 30, 7);
    c.fillStyled(L.pants, 0.2, 0.2, 2.5);
    // Overlaps the last 6 pixels of the leg to hide its end, and reaches 5 pixels past it toward
    // +x but only 1 behind.
    c.roundRect(cx - 10, top + 24, 24, 14, 6);
    c.fillStyled(figure == 6 ? hex(0x2b2f38) : hex(0x5d4037), 0.25, 0.2, 2.5);
}

// x0 is the shoulder end, not the middle. The hand is centred at x0 + 30 with radius 9, so it
// covers the sleeve's end and the arm reaches x0 + 39.
void RoleArt::arm(Canvas& c, double x0, double cy, int figure) {
    Look L = look(figure);
    c.roundRect(x0, cy - 8, 28, 16, 8);
    c.fillStyled(L.cloth, 0.25, 0.2, 2.5);
    c.ellipse(x0 + 30, cy, 9, 9);
    c.fillStyled(figure == 6 ? hex(0x59677d) : L.skin, 0.2, 0.15, 2.5);
}

// A side view with a single eye. The fills reach about 42 s to the right of cx and 36 s above cy,
// well beyond the skull, so leave room for them.
void RoleArt::wolfHead(Canvas& c, double cx, double cy, double s) {
    cairo_t* cr = c.cr();
    Rgb fur = hex(0x8e96a3), light = hex(0xe9eef3);
    // Drawn before the skull, which covers the ear bases at cy - 14 s.
    for (int k = 0; k < 2; ++k) {  // ears
        double ex = cx - 8 * s + k * 16 * s;
        cairo_move_to(cr, ex - 9 * s, cy - 14 * s);
        cairo_line_to(cr, ex - 2 * s, cy - 36 * s);
        cairo_line_to(cr, ex + 8 * s, cy - 14 * s);
        cairo_close_path(cr);
        c.fillStyled(fur, 0.2, 0.25, 2.5 * s);
    }
    c.ellipse(cx, cy, 26 * s, 23 * s);
    c.fillStyled(fur, 0.25, 0.25, 2.5 * s);
    // Snout toward +x.
    cairo_move_to(cr, cx + 8 * s, cy - 4 * s);
    cairo_curve_to(cr, cx + 30 * s, cy - 8 * s, cx + 40 * s, cy + 2 * s, cx + 38 * s, cy + 8 * s);
    cairo_curve_to(cr, cx + 30 * s, cy + 18 * s, cx + 12 * s, cy + 18 * s, cx + 6 * s, cy + 12 * s);
    cairo_close_path(cr);
    c.fillStyled(light, 0.1, 0.2, 2.5 * s);
    c.ellipse(cx + 37 * s, cy + 3 * s, 5 * s, 4 * s);
    c.fillFlat(hex(0x2b2b2b));
    cairo_move_to(cr, cx + 24 * s, cy + 14 * s);  // fang
    cairo_line_to(cr, cx + 27 * s, cy + 22 * s);
    cairo_line_to(cr, cx + 30 * s, cy + 13 * s);
    c.fillStyled(hex(0xffffff), 0, 0.1, 1.2 * s);
    c.ellipse(cx + 6 * s, cy - 6 * s, 5 * s, 6 * s);
    c.fillFlat(hex(0xffeb3b));
    c.ellipse(cx + 7 * s, cy - 6 * s, 2 * s, 4 * s);
    c.fillFlat(hex(0x2b2b2b));
    cairo_move_to(cr, cx - 2 * s, cy - 14 * s);
    cairo_line_to(cr, cx + 12 * s, cy - 10 * s);
    c.strokeOutline(2.5 * s, hex(0x2b2b2b));
}

// The pale belly patch sits low and toward +x, yet stays inside the 88 by 48 body ellipse.
void RoleArt::wolfBody(Canvas& c, double cx, double cy) {
    c.ellipse(cx, cy, 44, 24);
    c.fillStyled(hex(0x8e96a3), 0.25, 0.25, 3);
    c.ellipse(cx + 10, cy + 8, 26, 12);
    c.fillStyled(hex(0xe9eef3), 0.1, 0.1, 0);
}

// The paw ellipse is centred on the leg's lower end, hiding it, and its bottom lies at top + 38.
void RoleArt::wolfLeg(Canvas& c, double cx, double top) {
    c.roundRect(cx - 7, top, 14, 32, 6);
    c.fillStyled(hex(0x7d8591), 0.2, 0.2, 2.5);
    c.ellipse(cx + 2, top + 32, 10, 6);
    c.fillStyled(hex(0x6b7380), 0.2, 0.2, 2);
}

// The blunt edge at cx + 20, 8 pixels high, is the root; the tail tapers to a tip at cx - 26,
// pointing away from the head's direction.
void RoleArt::wolfTail(Canvas& c, double cx, double cy) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, cx + 20, cy);
    cairo_curve_to(cr, cx, cy - 20, cx - 20, cy - 18, cx - 26, cy - 6);
    cairo_curve_to(cr, cx - 14, cy - 2, cx, cy + 8, cx + 20, cy + 8);
    cairo_close_path(cr);
    c.fillStyled(hex(0x8e96a3), 0.25, 0.25, 2.5);
}

}  // namespace assetgen
