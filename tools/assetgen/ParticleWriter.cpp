/*
 * Turns a fixed table of emitter settings into pairs of output files: a small white texture drawn
 * with cairo and a property list that names it. writeAll walks the table row by row, has texture
 * draw and store the picture, then builds the matching text in a new PlistWriter and hands it to
 * the same ResourceWriter. Shape and colour are kept apart: the pictures hold only white and
 * alpha, while the tint comes from the row.
 */
#include "ParticleWriter.h"

#include <cmath>
#include <string>
#include <utility>

#include "Canvas.h"
#include "PlistWriter.h"
#include "ResourceWriter.h"

namespace assetgen {

namespace {

// One row of the table in writeAll. Rows are filled by position, and most neighbouring fields are
// doubles, so a new or moved field must be matched in every row or values slide silently into the
// wrong place.
struct Emitter {
    const char* file;
    const char* texture;
    int maxParticles;
    // Angles are in degrees: the rows use 90 for up, 180 for left and 270 for down. A duration of
    // -1 marks the emitters that keep running; the burst uses 0.3.
    double duration, angle, angleVar, speed, speedVar, gravX, gravY;
    double life, lifeVar, startSize, startSizeVar, endSize;
    // Spread to either side of the source point, so the petals' 960 covers a band 1920 wide.
    double posVarX, posVarY;
    // One colour serves both the start and the end of a particle's life; only alpha has a separate
    // end value.
    double r, g, b, a, endA;
    double rotStart, rotEnd;
    bool additive;
};

// A motion streak for particles flying left: a rounded bright head, a body thinning to a point
// and fading out behind it, inside a faint glow. Particles are square, so the streak lies along
// the middle of a square picture and most of the picture stays clear.
void streak(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), mid = c.height() / 2.0;
    // Builds the outline for a given half-height, with the round head at the left because the
    // lines fly left. On the 128-pixel picture x runs from 5.12 to 125.44, and the tail narrows to
    // 8% of the half-height on each side of the middle.
    auto lens = [&](double half) {
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.04, mid);
        cairo_curve_to(cr, w * 0.04, mid - half, w * 0.1, mid - half, w * 0.22, mid - half * 0.9);
        cairo_line_to(cr, w * 0.98, mid - half * 0.08);
        cairo_line_to(cr, w * 0.98, mid + half * 0.08);
        cairo_line_to(cr, w * 0.22, mid + half * 0.9);
        cairo_curve_to(cr, w * 0.1, mid + half, w * 0.04, mid + half, w * 0.04, mid);
        cairo_close_path(cr);
    };
    // The wide, faint glow comes first so that the bright core lands on top. At width 128 the
    // half-heights are 11.52 and 4.48.
    for (auto [half, alpha] : {std::pair{w * 0.09, 0.25}, {w * 0.035, 1.0}}) {
        // Both ends have y = 0, so the fade runs purely along x and spans the same range as the
        // outline, reaching zero alpha exactly at the tail.
        cairo_pattern_t* fade = cairo_pattern_create_linear(w * 0.04, 0, w * 0.98, 0);
        cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 1, alpha);
        cairo_pattern_add_color_stop_rgba(fade, 0.35, 1, 1, 1, alpha * 0.7);
        cairo_pattern_add_color_stop_rgba(fade, 1, 1, 1, 1, 0);
        lens(half);
        cairo_set_source(cr, fade);
        cairo_fill(cr);
        // The context holds its own reference to the pattern set as source, so this releases just
        // the local one. Each pass creates a pattern and must drop it.
        cairo_pattern_destroy(fade);
    }
}

// Draws one picture chosen by kind and stores it under name. The streak gets 128 pixels for its
// long, thin shape, the others 32; the fixed coordinates around 16 below rely on that smaller
// size. Any kind other than 0, 1 or 2 gives the sparkle.
void texture(ResourceWriter& out, const std::string& name, int kind) {
    Canvas c(kind == 2 ? 128 : 32, kind == 2 ? 128 : 32);
    if (kind == 0) {  // soft dot
        // The radius of 16 reaches the edges of the 32-pixel picture. Past it the gradient keeps
        // its last stop, so the corners stay clear.
        cairo_pattern_t* g = cairo_pattern_create_radial(16, 16, 0, 16, 16, 16);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(c.cr(), g);
        cairo_paint(c.cr());
        cairo_pattern_destroy(g);
    } else if (kind == 1) {  // petal
        c.ellipse(16, 16, 13, 7);
        c.fillStyled(hex(0xffffff), 0, 0.15, 0);
    } else if (kind == 2) {
        streak(c);
    } else {  // sparkle
        c.star(16, 16, 15, 4, 4);
        c.fillFlat(hex(0xffffff));
    }
    out.png(name, c);
}

}  // namespace

void ParticleWriter::writeAll() {
    const Emitter emitters[] = {
        // level-up burst: golden sparks thrown upward once
        {"teXiao/shengji.plist",
         "particle_dot.png",
         80,
         0.3,
         90,
         50,
         260,
         60,
         0,
         -300,
         1.0,
         0.3,
         24,
         10,
         4,
         20,
         4,
         1.0,
         0.85,
         0.3,
         1,
         0,
         0,
         180,
         true},
        // falling petals drifting down all the time
        {"teXiao/huaban.plist",
         "particle_petal.png",
         60,
         -1,
         270,
         20,
         60,
         20,
         10,
         -20,
         6.0,
         1.0,
         22,
         6,
         18,
         960,
         0,
         1.0,
         0.6,
         0.75,
         1,
         0.6,
         0,
         360,
         false},
        // speed lines streaming to the left
        {"teXiao/suduxian.plist",
         "particle_streak.png",
         50,
         -1,
         180,
         2,
         900,
         150,
         0,
         0,
         0.6,
         0.2,
         170,
         50,
         210,
         40,
         300,
         1,
         1,
         1,
         0.8,
         0,
         0,
         0,
         true},
        // sparkles twinkling around a point
        {"teXiao/NewParticle_1.plist",
         "particle_sparkle.png",
         40,
         -1,
         90,
         180,
         40,
         20,
         0,
         0,
         1.2,
         0.4,
         26,
         10,
         2,
         40,
         40,
         1,
         1,
         0.7,
         1,
         0,
         0,
         90,
         true},
        // projectile trail: short-lived glow left behind
        {"wuQiTeXiao/jiantou.plist",
         "particle_trail.png",
         60,
         -1,
         0,
         180,
         10,
         5,
         0,
         0,
         0.45,
         0.1,
         22,
         6,
         4,
         3,
         3,
         1,
         0.9,
         0.6,
         0.9,
         0,
         0,
         0,
         true},
    };
    // Texture kind for each row above, matched by index. The trail reuses the soft dot under its
    // own file name. Adding an emitter means extending the table, this list and the loop bound
    // together.
    const int kinds[] = {0, 1, 2, 3, 0};
    for (int i = 0; i < 5; ++i) {
        const Emitter& e = emitters[i];
        std::string file = e.file;
        // Keeps everything up to and including the first slash, so "teXiao/shengji.plist" gives
        // "teXiao/". The picture thus lands beside its plist, which stores just the bare texture
        // name. A path without a slash gives an empty folder, since npos + 1 wraps to 0.
        std::string dir = file.substr(0, file.find('/') + 1);
        texture(out_, dir + e.texture, kinds[i]);
        PlistWriter p;
        p.beginDict();
        // Whole numbers go through entryInt, because an int passed to entry would pick the double
        // overload.
        p.entryInt("maxParticles", e.maxParticles);
        p.entry("duration", e.duration);
        p.entryInt("emitterType", 0);
        p.entry("angle", e.angle);
        p.entry("angleVariance", e.angleVar);
        p.entry("speed", e.speed);
        p.entry("speedVariance", e.speedVar);
        p.entry("gravityx", e.gravX);
        p.entry("gravityy", e.gravY);
        p.entry("radialAcceleration", 0.0);
        p.entry("radialAccelVariance", 0.0);
        p.entry("tangentialAcceleration", 0.0);
        p.entry("tangentialAccelVariance", 0.0);
        p.entry("particleLifespan", e.life);
        p.entry("particleLifespanVariance", e.lifeVar);
        p.entry("startParticleSize", e.startSize);
        p.entry("startParticleSizeVariance", e.startSizeVar);
        p.entry("finishParticleSize", e.endSize);
        p.entry("finishParticleSizeVariance", 0.0);
        p.entry("sourcePositionx", 0.0);
        p.entry("sourcePositiony", 0.0);
        p.entry("sourcePositionVariancex", e.posVarX);
        p.entry("sourcePositionVariancey", e.posVarY);
        p.entry("startColorRed", e.r);
        p.entry("startColorGreen", e.g);
        p.entry("startColorBlue", e.b);
        p.entry("startColorAlpha", e.a);
        p.entry("startColorVarianceRed", 0.1);
        p.entry("startColorVarianceGreen", 0.1);
        p.entry("startColorVarianceBlue", 0.1);
        p.entry("startColorVarianceAlpha", 0.0);
        // The end colour repeats the start's red, green and blue, so a particle changes only in
        // alpha apart from losing its small random tint. Petals end at 0.6; the rest fade to 0.
        p.entry("finishColorRed", e.r);
        p.entry("finishColorGreen", e.g);
        p.entry("finishColorBlue", e.b);
        p.entry("finishColorAlpha", e.endA);
        p.entry("finishColorVarianceRed", 0.0);
        p.entry("finishColorVarianceGreen", 0.0);
        p.entry("finishColorVarianceBlue", 0.0);
        p.entry("finishColorVarianceAlpha", 0.0);
        p.entry("rotationStart", e.rotStart);
        p.entry("rotationStartVariance", e.rotStart > 0 ? 30.0 : 0.0);
        p.entry("rotationEnd", e.rotEnd);
        p.entry("rotationEndVariance", 0.0);
        p.entry("rotatePerSecond", 0.0);
        p.entry("rotatePerSecondVariance", 0.0);
        p.entry("maxRadius", 0.0);
        p.entry("maxRadiusVariance", 0.0);
        p.entry("minRadius", 0.0);
        p.entryInt("blendFuncSource", 770);
        // Additive rows write 1 here; the petals, the one row with additive off, write 771.
        p.entryInt("blendFuncDestination", e.additive ? 1 : 771);
        p.entry("textureFileName", std::string(e.texture));
        p.endDict();
        out_.text(file, p.finish());
    }
}

}  // namespace assetgen
