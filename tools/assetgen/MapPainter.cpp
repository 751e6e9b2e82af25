/*
 * Paints the three pictures of a battlefield family, numbered from 0, and derives the solid-pixel
 * mask of its terrain. A colour table and a height profile describe each family, and heightAt
 * turns the profile into the surface that the terrain outline and its ornaments both follow. The
 * terrain has to be painted before the backdrop, because the backdrop copies the finished terrain
 * canvas, mirrored, into its own margins; the platform depends on neither. Random details come
 * from generators seeded by the family number, so repeated runs of the same build paint the same
 * pictures.
 */
#include "MapPainter.h"

#include <cmath>
#include <random>

#include "ResourceWriter.h"
#include "game/data/MapTerrains.h"

namespace assetgen {

namespace {
// Profile x values and heights are in these pixels, with heights measured up from the bottom edge.
// Cairo's y runs downwards, so height h is drawn at y = 1080 - h: the default family's 330 at the
// left edge lands at y 750.
constexpr int kTerrainW = 1920, kTerrainH = 1080;
// The backdrop is 1.2 times the terrain each way, which leaves a margin of 192 at either side and
// 108 above and below once the terrain is centred on it.
constexpr int kBackW = 2304, kBackH = 1296;

// The tables in style() fill these colours by position, so the field order is part of their
// meaning: moving or inserting a field silently recolours every family.
struct FamilyStyle {
    Rgb skyTop, skyBottom, far, mid, soil, soilDeep, top, topLight, speck;
};

// A family number without its own case gets the meadow colours, and profile() falls back the same
// way, so a new family needs a case in both.
FamilyStyle style(int family) {
    switch (family) {
        case 1:  // sunny canyon
            return {hex(0x7ec8f0), hex(0xfde3b0), hex(0xe9b98a), hex(0xc98a5a), hex(0xd9893f),
                    hex(0x9c5526), hex(0xf3d38a), hex(0xfff0c0), hex(0x7a3f1a)};
        case 2:  // snowfield
            return {hex(0x6d8fd0), hex(0xd8e8fa), hex(0xb7c8e4), hex(0x8da3c6), hex(0x7890ad),
                    hex(0x46566e), hex(0xf4faff), hex(0xffffff), hex(0x34425a)};
        case 3:  // volcano: basalt under a crust of cooling lava
            return {hex(0x3a2438), hex(0xf09050), hex(0x7a5060), hex(0x4a3040), hex(0x4d454e),
                    hex(0x1f1a22), hex(0xc8461e), hex(0xffa050), hex(0xff7a28)};
        case 4:  // marsh: peat and moss under a misty sky
            return {hex(0x5f8070), hex(0xd2e2b8), hex(0x90ae94), hex(0x5c7c60), hex(0x5a4630),
                    hex(0x2b2116), hex(0x4e7a34), hex(0x9cc45e), hex(0x1c2c18)};
        case 5:  // crystal heights at dusk
            return {hex(0x241c4c), hex(0xb48ad8), hex(0x6c5c9c), hex(0x483a7c), hex(0x6e5e92),
                    hex(0x2e2250), hex(0xb894f4), hex(0xf2e6ff), hex(0x1e1838)};
        default:  // meadow
            return {hex(0x5fb4ef), hex(0xd6f1ff), hex(0xa9d5b6), hex(0x77b884), hex(0x9a6434),
                    hex(0x5c3818), hex(0x62bd4f), hex(0xa6e36b), hex(0x3f2510)};
    }
}
}  // namespace

// The family must lie from 0 to kFamilies - 1: the cast would turn a negative number into a huge
// index.
const char* MapPainter::familyKey(int family) {
    return kMapTerrainKeys[static_cast<size_t>(family)];
}

// The points must run left to right with strictly rising x, from 0 to 1920, because heightAt
// searches neighbouring pairs and divides by the distance between them. Chasms and ledges are laid
// over that line and do not change the points themselves.
MapPainter::Profile MapPainter::profile(int family) {
    Profile p;
    switch (family) {
        case 1:
            p.points = {{0, 300},    {200, 310},  {250, 520},  {420, 530},
                        {470, 290},  {620, 250},  {760, 300},  {900, 300},
                        {980, 420},  {1100, 620}, {1250, 630}, {1300, 360},
                        {1460, 330}, {1600, 480}, {1760, 500}, {1920, 450}};
            // A chasm overrides the points around it: the slope from 330 at 1460 to 480 at 1600
            // stays in the table, yet the height is 0 from 1470 to 1540.
            p.chasms = {{1470, 1540}};
            p.ledges = {{1250, 1430, 610, 40}};
            break;
        case 2:
            p.points = {{0, 420},    {160, 400},  {320, 300},  {480, 330},
                        {600, 480},  {720, 560},  {820, 500},  {900, 320},
                        {1000, 260}, {1180, 280}, {1320, 380}, {1440, 520},
                        {1560, 600}, {1680, 500}, {1800, 420}, {1920, 440}};
            p.chasms = {{1230, 1300}};
            // With x1 below x0 the ledge grows to the left. This one is rooted at x 630, which is
            // 30 inside the slope, and its tip hangs over the hollow at x 430.
            p.ledges = {{600, 430, 470, 38}};
            break;
        case 3:  // a cone in the middle with a notch of a crater and a rift on its far side
            p.points = {{0, 280},    {200, 300},  {380, 360},  {560, 470},  {760, 640},
                        {860, 670},  {910, 600},  {990, 600},  {1040, 665}, {1120, 630},
                        {1300, 460}, {1480, 340}, {1640, 320}, {1800, 380}, {1920, 360}};
            p.chasms = {{1540, 1610}};
            p.ledges = {{1120, 1300, 610, 40}};
            break;
        case 4:  // low ground cut by two pools, with an island between them
            p.points = {{0, 360},    {180, 340},  {300, 250},  {420, 240},  {540, 330},
                        {700, 380},  {820, 300},  {960, 230},  {1080, 240}, {1200, 360},
                        {1360, 420}, {1500, 330}, {1620, 260}, {1760, 300}, {1920, 340}};
            // The ground left standing between the two gaps is 380 wide, from 1180 to 1560. The
            // ledge below ends at 1530, 30 short of the second gap.
            p.chasms = {{1120, 1180}, {1560, 1620}};
            p.ledges = {{1360, 1530, 410, 36}};
            break;
        case 5:  // terraces stepping up and down
            p.points = {{0, 500},    {140, 500},  {200, 380},  {380, 370},  {440, 260},
                        {640, 250},  {700, 360},  {860, 370},  {920, 480},  {1080, 490},
                        {1140, 340}, {1300, 330}, {1360, 240}, {1560, 230}, {1620, 400},
                        {1780, 410}, {1920, 420}};
            p.chasms = {{1440, 1500}};
            // Another ledge growing leftwards: it leaves the terrace about 480 high at x 920 and
            // hangs roughly 100 above the lower terrace beside it.
            p.ledges = {{920, 760, 470, 40}};
            break;
        default:
            p.points = {{0, 330},    {150, 360},  {300, 430},  {420, 400},  {560, 300},
                        {650, 280},  {760, 260},  {860, 270},  {960, 420},  {1080, 560},
                        {1170, 545}, {1260, 270}, {1400, 250}, {1520, 340}, {1650, 430},
                        {1800, 380}, {1920, 400}};
            // The chasm lies beyond the enemies' hill, away from where the player starts.
            p.chasms = {{1480, 1560}};
            p.ledges = {{1165, 1350, 525, 40}};
    }
    return p;
}

// Gives the height of the main surface at x. Ledges are not part of the answer, so whatever is
// placed by this height stands on the ground beneath a ledge and not on top of it.
double MapPainter::heightAt(const Profile& p, double x) {
    // Chasms are tested first and include both end values. Their 0 is what the drawing code takes
    // as "no ground here"; elsewhere the profiles stay above 200, so the two cannot be confused.
    for (auto [a, b] : p.chasms) {
        if (x >= a && x <= b) {
            return 0;
        }
    }
    const auto& pts = p.points;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        auto [x0, h0] = pts[i];
        auto [x1, h1] = pts[i + 1];
        if (x >= x0 && x <= x1) {
            double t = (x - x0) / (x1 - x0);
            double s = (1 - std::cos(t * M_PI)) / 2;  // eased hills, no kinks at the control points
            // The sine adds a ripple of up to 6 either way. For the default family at x 75,
            // halfway from 330 to 360, the eased part gives 345 and the ripple about 5.4, so the
            // surface is near 350.4.
            return h0 + (h1 - h0) * s + 6 * std::sin(x / 37.0);
        }
    }
    // Reached only when x lies outside the listed points; the last height then carries on flat.
    return pts.back().second;
}

// Paints from far to near: sky, sun, clouds, three hill ranges, then the continued ground. The
// ground canvas must already hold this family's finished terrain, since groundSkirt reads its
// pixels.
void MapPainter::backdrop(int family, Canvas& ground) {
    FamilyStyle st = style(family);
    Canvas c(kBackW, kBackH);
    cairo_t* cr = c.cr();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kBackH);
    cairo_pattern_add_color_stop_rgb(sky, 0, st.skyTop.r, st.skyTop.g, st.skyTop.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, st.skyBottom.r, st.skyBottom.g, st.skyBottom.b);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // Sun with a soft halo.
    double sx = family == 2 ? 1750 : family == 5 ? 1500 : family == 3 ? 1150 : 420, sy = 230;
    // For family 3 the sun's x of 1150 is 958 in terrain coordinates after taking off the margin
    // of 192, so it stands over the crater notch between 910 and 990.
    cairo_pattern_t* halo = cairo_pattern_create_radial(sx, sy, 40, sx, sy, 260);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 0.85, 0.8);
    cairo_pattern_add_color_stop_rgba(halo, 1, 1, 1, 0.85, 0);
    cairo_set_source(cr, halo);
    cairo_paint(cr);
    cairo_pattern_destroy(halo);
    c.ellipse(sx, sy, 80, 80);
    c.fillStyled(hex(0xfff2a8), 0.3, 0.05, 0);
    // Clouds, hill phases and trees all draw from this one sequence. Adding or removing a single
    // draw shifts everything painted after it.
    std::mt19937 rng(1000 + family);
    std::uniform_real_distribution<double> u(0, 1);
    // Clouds: clusters of overlapping puffs.
    for (int i = 0; i < 7; ++i) {
        // Each cluster has its own stretch of 330 with at most 120 of random shift, so the seven
        // stay spread over the width and cannot all bunch in one place.
        double cx = 150 + i * 330 + u(rng) * 120, cy = 120 + u(rng) * 260, s = 0.7 + u(rng) * 0.6;
        for (int k = 0; k < 5; ++k) {
            c.ellipse(cx + (k - 2) * 55 * s, cy + (k % 2 ? -20 : 10) * s, 70 * s, 45 * s);
        }
        // The five puffs gather into one path and are filled once, so their overlaps do not turn
        // denser than the rest at 0.85 opacity.
        c.fillStyled(hex(0xffffff), 0.0, 0.08, 0, 0.85);
    }
    // Three ranges of hills, paler with distance.
    for (int layer = 0; layer < 3; ++layer) {
        Rgb col = layer == 0 ? st.far.lighter(0.35) : layer == 1 ? st.far : st.mid;
        // Nearer ranges sit lower and are flatter: the bases are 620, 790 and 960 and the
        // amplitudes 170, 140 and 110.
        double base = 620 + layer * 170, amp = 170 - layer * 30;
        cairo_move_to(cr, 0, kBackH);
        double ph = u(rng) * 6;
        for (int x = 0; x <= kBackW; x += 8) {
            double y = base - amp * (0.5 + 0.5 * std::sin(x / (260.0 - layer * 40) + ph)) -
                       amp * 0.35 * std::sin(x / 97.0 + ph * 2);
            if (family == 1 && layer == 1) {
                // The threshold turns the wave into flat-topped mesas with two levels: with base
                // 790 and amplitude 140, y is 650 on top and 748 between them.
                y = base - amp * (std::sin(x / 300.0 + ph) > 0.2 ? 1 : 0.3);
            }
            if (family == 2 && layer == 0) {
                // The absolute value folds the wave at zero, which gives sharp valleys between
                // rounded peaks. The peaks reach 238 above the base, up to y 382.
                y = base - amp * 1.4 * std::fabs(std::sin(x / 210.0 + ph));
            }
            cairo_line_to(cr, x, y);
        }
        cairo_line_to(cr, kBackW, kBackH);
        cairo_close_path(cr);
        c.fillStyled(col, 0.12, 0.12, 0);
        // Snow caps or scattered trees on the nearest ranges.
        if (layer == 2) {
            for (int t = 0; t < 26; ++t) {
                double tx = u(rng) * kBackW;
                // Repeats the height formula of the nearest range, where the divisor 260 - 2 * 40
                // is 180, and sinks the foot 30 below the crest. The two formulas must change
                // together or the trees float off the hills.
                double ty = base - amp * (0.5 + 0.5 * std::sin(tx / 180.0 + ph)) -
                            amp * 0.35 * std::sin(tx / 97.0 + ph * 2) + 30;
                if (family == 3) {  // rock spires glowing at their feet
                    cairo_move_to(cr, tx, ty - 120);
                    cairo_line_to(cr, tx - 26, ty + 10);
                    cairo_line_to(cr, tx + 26, ty + 10);
                    cairo_close_path(cr);
                    c.fillStyled(hex(0x2a2026), 0.15, 0.2, 2);
                    c.ellipse(tx, ty + 6, 30, 8);
                    c.fillFlat(hex(0xff7a28), 0.35);
                } else if (family == 4) {  // bare swamp trees
                    c.roundRect(tx - 5, ty - 110, 10, 120, 4);
                    c.roundRect(tx - 30, ty - 86, 30, 6, 3);
                    c.roundRect(tx, ty - 64, 26, 6, 3);
                    c.fillStyled(hex(0x3c3a2c), 0.15, 0.2, 2);
                } else if (family == 5) {  // crystal shards
                    for (int k = -1; k <= 1; ++k) {
                        // The middle shard rises 90 above the foot and the two beside it 55, since
                        // each step away from the middle takes off 35.
                        cairo_move_to(cr, tx + k * 18, ty - 90 + std::abs(k) * 35);
                        cairo_line_to(cr, tx + k * 18 - 12, ty + 5);
                        cairo_line_to(cr, tx + k * 18 + 12, ty + 5);
                        cairo_close_path(cr);
                    }
                    c.fillStyled(hex(0xa884e8), 0.3, 0.15, 2, 0.9);
                } else if (family == 1) {  // cactus
                    c.roundRect(tx - 8, ty - 70, 16, 80, 8);
                    c.roundRect(tx - 28, ty - 50, 12, 30, 6);
                    c.roundRect(tx + 16, ty - 60, 12, 30, 6);
                    c.fillStyled(hex(0x6f9e4a), 0.15, 0.2, 2);
                } else {
                    cairo_move_to(cr, tx, ty - 95);
                    cairo_line_to(cr, tx - 34, ty);
                    cairo_line_to(cr, tx + 34, ty);
                    cairo_close_path(cr);
                    c.fillStyled(family == 2 ? hex(0x4f7a78) : hex(0x3f8f4e), 0.2, 0.2, 2);
                    if (family == 2) {
                        cairo_move_to(cr, tx, ty - 95);
                        cairo_line_to(cr, tx - 14, ty - 55);
                        cairo_line_to(cr, tx + 14, ty - 55);
                        cairo_close_path(cr);
                        c.fillFlat(hex(0xffffff), 0.9);
                    }
                }
            }
        }
    }
    // The skirt comes last so that the continued ground covers the hills in the margins.
    groundSkirt(c, family, ground);
    // JPEG stores no transparency, which costs nothing here because the sky has filled the whole
    // canvas. The terrain and the platform need clear pixels and are written as PNG.
    out_.jpeg(std::string("ingame/map_") + familyKey(family) + "_d_001.jpg", c, 86);
}

// Draws the pits first and the mirrored ground over them. Within a chasm the mirrored terrain is
// transparent, so the pit stays visible there and is covered everywhere else.
void MapPainter::groundSkirt(Canvas& c, int family, Canvas& ground) {
    // The battle centres the backdrop on the terrain picture, which therefore starts this far
    // into it. The terrain ends in straight cuts at its sides and bottom, and the camera may look
    // a little past them: there the backdrop carries the ground on as the terrain's own edges
    // mirrored, so soil, bands and surface run on without a seam, and a chasm falls into a dark
    // pit under the map.
    constexpr double ox = (kBackW - kTerrainW) / 2.0, oy = (kBackH - kTerrainH) / 2.0;
    constexpr double floorY = oy + kTerrainH;
    FamilyStyle st = style(family);
    Profile p = profile(family);
    cairo_t* cr = c.cr();
    Rgb d1 = st.soilDeep.darker(0.55);
    for (auto [a, b] : p.chasms) {
        cairo_pattern_t* pit = cairo_pattern_create_linear(0, floorY - 120, 0, kBackH);
        cairo_pattern_add_color_stop_rgba(pit, 0, d1.r, d1.g, d1.b, 0);
        cairo_pattern_add_color_stop_rgba(pit, 0.5, 0.05, 0.03, 0.02, 0.9);
        cairo_pattern_add_color_stop_rgba(pit, 1, 0.02, 0.01, 0.01, 1);
        // The 6 extra on each side covers the painted gap, which is wider than the listed one
        // because the terrain is sampled every 4 pixels: 1480 to 1560 is painted as 1476 to 1564,
        // and the pit spans 1474 to 1566.
        cairo_rectangle(cr, ox + a - 6, floorY - 120, b - a + 12, kBackH - floorY + 120);
        cairo_set_source(cr, pit);
        cairo_fill(cr);
        cairo_pattern_destroy(pit);
    }
    // Completes any drawing still pending on the terrain before its surface serves as a source.
    cairo_surface_flush(ground.surface());
    // Each region past a cut shows the terrain flipped about that cut (sx, sy = -1 flip).
    auto mirrored = [&](double x0, double y0, double x1, double y1, double sx, double sy) {
        cairo_save(cr);
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        cairo_clip(cr);
        // A flip maps terrain x to origin - x, so the origin has to make the cut itself stay in
        // place. At the right cut, x 2112 in the backdrop, 192 + 3840 - 2112 gives terrain column
        // 1920; at the left cut the origin is simply 192. The vertical flip does the same about y
        // 1188.
        cairo_translate(cr, sx < 0 ? (x0 < ox ? ox : ox + 2.0 * kTerrainW) : ox,
                        sy < 0 ? oy + 2.0 * kTerrainH : oy);
        cairo_scale(cr, sx, sy);
        cairo_set_source_surface(cr, ground.surface(), 0, 0);
        // Nearest sampling copies the terrain's pixels without blending, so its hard edges stay
        // hard and no soft line forms along the cut.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
    };
    const double right = ox + kTerrainW;
    // Two sides, the strip underneath and the two lower corners. The corners are flipped both ways
    // so that they meet the side and bottom strips without a break.
    mirrored(0, 0, ox, floorY, -1, 1);
    mirrored(right, 0, kBackW, floorY, -1, 1);
    mirrored(ox, floorY, right, kBackH, 1, -1);
    mirrored(0, floorY, ox, kBackH, -1, -1);
    mirrored(right, floorY, kBackW, kBackH, -1, -1);
}

// Works in layers: outline, bodies, decoration clipped to the bodies, then ornaments from a
// separate canvas. The mask is read from the same finished pixels that are written to the file, so
// picture and collision shape agree.
GroundMask MapPainter::terrain(int family, Canvas& c) {
    FamilyStyle st = style(family);
    Profile p = profile(family);
    cairo_t* cr = c.cr();
    auto mainPath = [&] {
        cairo_new_path(cr);
        bool open = false;
        // The height is sampled every 4 pixels, with the last sample exactly on the right edge
        // because 1920 divides by 4. Each stretch between chasms becomes a closed shape of its
        // own.
        for (int x = 0; x <= kTerrainW; x += 4) {
            double h = heightAt(p, x);
            if (h <= 0) {
                if (open) {
                    // The wall drops at the last solid sample, one step back. For a chasm starting
                    // at 1480 that is x 1476.
                    cairo_line_to(cr, x - 4, kTerrainH + 10);
                    cairo_close_path(cr);
                    open = false;
                }
                continue;
            }
            // At the picture's own sides the path starts and ends outside it, so the outline
            // is drawn only along real ground edges; the backdrop continues the ground there.
            if (!open) {
                double from = x == 0 ? -10 : x;
                cairo_move_to(cr, from, kTerrainH + 10);
                cairo_line_to(cr, from, kTerrainH - h);
                open = true;
            }
            cairo_line_to(cr, x, kTerrainH - h);
        }
        if (open) {
            // The last stretch is still open at the right edge, so it is carried 10 past the
            // picture and closed below it, matching the start at -10.
            cairo_line_to(cr, kTerrainW + 10, kTerrainH - heightAt(p, kTerrainW));
            cairo_line_to(cr, kTerrainW + 10, kTerrainH + 10);
            cairo_close_path(cr);
        }
    };
    auto ledgePath = [&](const Profile::Ledge& l) {
        double dir = l.x1 > l.x0 ? 1 : -1, len = std::fabs(l.x1 - l.x0);
        cairo_new_path(cr);
        for (int i = 0; i <= 20; ++i) {
            double t = i / 20.0;
            // The top runs from the root, 30 inside the ground, to the tip at x1 and bulges by 8
            // in the middle. The default ledge goes from x 1135 to 1350 and is 533 high halfway.
            cairo_line_to(cr, l.x0 - dir * 30 + dir * (len + 30) * t,
                          kTerrainH - (l.top + 8 * std::sin(t * M_PI)));
        }
        for (int i = 20; i >= 0; --i) {
            double t = i / 20.0;
            // The underside thins towards the tip and hangs 30 lower at the root, like a bracket.
            // For the default ledge it is 455 high at the root and 509 at the tip, below a top of
            // 525.
            double th = l.thickness * (1 - 0.6 * t);
            cairo_line_to(cr, l.x0 - dir * 30 + dir * (len + 30) * t,
                          kTerrainH - (l.top - th - 30 * (1 - t)));
        }
        cairo_close_path(cr);
    };
    // Outline first and bodies over it, so only the outer edge of the union shows a line.
    Rgb line = st.soilDeep.darker(0.4);
    mainPath();
    c.strokeOutline(10, line);
    for (const auto& l : p.ledges) {
        ledgePath(l);
        c.strokeOutline(10, line);
    }
    // Ground and ledges share one gradient fixed to the picture and not to each shape, so the
    // colours match where a ledge enters the ground and no join shows.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kTerrainH - 650, 0, kTerrainH);
    cairo_pattern_add_color_stop_rgb(g, 0, st.soil.r, st.soil.g, st.soil.b);
    cairo_pattern_add_color_stop_rgb(g, 1, st.soilDeep.r, st.soilDeep.g, st.soilDeep.b);
    mainPath();
    cairo_set_source(cr, g);
    cairo_fill(cr);
    for (const auto& l : p.ledges) {
        ledgePath(l);
        cairo_set_source(cr, g);
        cairo_fill(cr);
    }
    cairo_pattern_destroy(g);
    // Decoration only where ground already is, keeping the silhouette unchanged.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    // Pebbles and surface ornaments share this sequence, and each pebble takes four numbers from
    // it. Changing their count or their draws also moves every ornament.
    std::mt19937 rng(2000 + family);
    std::uniform_real_distribution<double> u(0, 1);
    for (int band = 0; band < 9; ++band) {
        // Nine wavy strata 70 apart, from y 1020 up to 460. Adding the band number to the wave's
        // phase keeps neighbouring lines from running parallel.
        double y0 = kTerrainH - 60 - band * 70;
        cairo_move_to(cr, 0, y0);
        for (int x = 0; x <= kTerrainW; x += 16) {
            cairo_line_to(cr, x, y0 + 10 * std::sin(x / 90.0 + band));
        }
        c.strokeOutline(family == 1 ? 9 : 4, st.soilDeep, family == 1 ? 0.35 : 0.25);
    }
    for (int i = 0; i < 420; ++i) {
        double x = u(rng) * kTerrainW, y = kTerrainH - u(rng) * 640;
        double r = 3 + u(rng) * 9;
        c.ellipse(x, y, r * 1.4, r);
        c.fillStyled(st.soil.lighter(0.18 + 0.2 * u(rng)), 0.2, 0.2, 0, 0.6);
        c.ellipse(x + r * 0.3, y + r * 0.3, r * 1.2, r * 0.7);
        c.fillFlat(st.speck, 0.25);
    }
    // Top band: the grass, sand or snow cover along every upper surface.
    auto topLine = [&](double width, Rgb col, double alpha, double lift) {
        cairo_new_path(cr);
        bool drawing = false;
        for (int x = 0; x <= kTerrainW; x += 4) {
            double h = heightAt(p, x);
            if (h <= 0) {
                // Ends the current piece at a chasm, so the next solid sample starts a new one and
                // no cover is drawn across the gap.
                drawing = false;
                continue;
            }
            if (!drawing) {
                cairo_move_to(cr, x, kTerrainH - h + lift);
            } else {
                cairo_line_to(cr, x, kTerrainH - h + lift);
            }
            drawing = true;
        }
        for (const auto& l : p.ledges) {
            double dir = l.x1 > l.x0 ? 1 : -1, len = std::fabs(l.x1 - l.x0);
            for (int i = 0; i <= 20; ++i) {
                double t = i / 20.0;
                // Must follow the same curve as ledgePath's upper side, or the cover would part
                // from the ledge it lies on.
                double x = l.x0 - dir * 30 + dir * (len + 30) * t;
                double y = kTerrainH - (l.top + 8 * std::sin(t * M_PI)) + lift;
                if (i == 0) {
                    cairo_move_to(cr, x, y);
                } else {
                    cairo_line_to(cr, x, y);
                }
            }
        }
        c.strokeOutline(width, col, alpha);
    };
    // The order counts: the darker and wider stroke goes down first, so that its lower rim still
    // shows beneath the brighter one laid over it.
    topLine(52, st.top.darker(0.18), 1, 0);
    topLine(34, st.top, 1, -4);
    topLine(10, st.topLight, 0.9, -14);
    cairo_restore(cr);
    // Tufts, rocks or ice crystals standing on the surface. They are drawn apart and laid on as
    // ornament: blades and tips thinner than the ground tracer's stride would otherwise count as
    // ground and break the traced outline of the surface they stand on.
    Canvas deco(kTerrainW, kTerrainH);
    cairo_t* dcr = deco.cr();
    for (int i = 0; i < 70; ++i) {
        double x = 10 + u(rng) * (kTerrainW - 20);
        double h = heightAt(p, x);
        // A chasm answers 0, so ornaments that fall into one are dropped and the final number
        // varies.
        if (h <= 30) {
            continue;
        }
        double y = kTerrainH - h;
        if (family == 0) {
            for (int k = -2; k <= 2; ++k) {
                cairo_move_to(dcr, x + k * 4, y + 2);
                // The blade tips are spaced 7 apart over roots 4 apart, so the tuft fans out. The
                // middle blade stands 20 high and the outer two 12, and all are rooted 2 below the
                // surface.
                cairo_line_to(dcr, x + k * 7, y - 12 - 4 * (2 - std::abs(k)));
            }
            deco.strokeOutline(3, st.top.darker(0.25));
        } else if (family == 1) {
            deco.ellipse(x, y - 4, 9, 6);
            deco.fillStyled(st.soil.lighter(0.2), 0.3, 0.2, 2);
        } else if (family == 3) {  // embers in the crust
            deco.ellipse(x, y - 3, 8, 5);
            deco.fillStyled(hex(0xffb040), 0.3, 0.1, 1);
        } else if (family == 4) {  // reeds
            for (int k = -1; k <= 1; ++k) {
                cairo_move_to(dcr, x + k * 6, y + 2);
                cairo_line_to(dcr, x + k * 8, y - 22 - 6 * (1 - std::abs(k)));
            }
            deco.strokeOutline(3, hex(0x6a8a3a));
            deco.ellipse(x, y - 28, 3, 7);
            deco.fillFlat(hex(0x5a3a1e), 1);
        } else if (family == 5) {  // crystal tips
            cairo_move_to(dcr, x - 5, y + 2);
            cairo_line_to(dcr, x + 1, y - 18);
            cairo_line_to(dcr, x + 5, y + 2);
            deco.fillStyled(hex(0xe8d4ff), 0.3, 0.1, 2);
        } else {
            cairo_move_to(dcr, x - 6, y + 2);
            cairo_line_to(dcr, x, y - 14);
            cairo_line_to(dcr, x + 6, y + 2);
            deco.fillStyled(hex(0xcfeaff), 0.3, 0.1, 2);
        }
    }
    c.binarizeAlpha();
    deco.binarizeAlpha();
    c.overlayOrnament(deco);
    out_.png(std::string("ingame/map_") + familyKey(family) + "_u_001.png", c);

    GroundMask m;
    m.width = kTerrainW;
    m.height = kTerrainH;
    std::vector<unsigned char> px = c.rgba();
    m.solid.resize(static_cast<size_t>(kTerrainW) * kTerrainH);
    for (size_t i = 0; i < m.solid.size(); ++i) {
        // Each pixel has four bytes with alpha last, and only full opacity counts as solid. Pixel
        // (2, 1) is entry 1922 and its alpha is byte 7691.
        m.solid[i] = px[i * 4 + 3] == 255;
    }
    return m;
}

// Needs no profile and adds nothing to the mask; only the family's colours set its picture apart
// from the others.
void MapPainter::platform(int family) {
    FamilyStyle st = style(family);
    Canvas c(300, 90);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 6, 26);
    cairo_curve_to(cr, 60, 14, 240, 14, 294, 26);
    cairo_curve_to(cr, 290, 50, 230, 60, 190, 70);
    cairo_curve_to(cr, 170, 86, 130, 88, 115, 74);
    cairo_curve_to(cr, 70, 66, 12, 52, 6, 26);
    cairo_close_path(cr);
    c.fillStyled(st.soil, 0.15, 0.35, 4);
    // The cover is stroked after the body along nearly the same upper curve, so it hides the
    // body's top edge.
    cairo_move_to(cr, 8, 24);
    cairo_curve_to(cr, 60, 10, 240, 10, 292, 24);
    c.strokeOutline(18, st.top);
    cairo_move_to(cr, 20, 18);
    cairo_curve_to(cr, 80, 8, 220, 8, 280, 18);
    c.strokeOutline(5, st.topLight, 0.9);
    for (int i = 0; i < 6; ++i) {
        c.ellipse(70 + i * 32, 44 + (i % 2) * 10, 9, 6);
        c.fillFlat(st.soilDeep, 0.45);
    }
    c.binarizeAlpha();
    out_.png(std::string("ingame/map_") + familyKey(family) + "_t_001.png", c);
}

GroundMask MapPainter::paintFamily(int family) {
    Canvas ground(kTerrainW, kTerrainH);
    // The canvas is filled here and then handed to the backdrop as input, so these two calls
    // cannot change places.
    GroundMask mask = terrain(family, ground);
    backdrop(family, ground);
    platform(family);
    return mask;
}

}  // namespace assetgen
