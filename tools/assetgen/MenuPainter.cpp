/*
 * Draws the menu artwork, from backgrounds, frames and buttons to icons, captions, digit strips
 * and the welcome gift, and writes each picture under the resource name given with it. writeAll
 * runs one method per group; the level tile is reached through buttons and the round counter
 * through captions. Each picture starts on its own canvas and the groups hand nothing to each
 * other, so their order is free. Much of the layout is tied to positions at which the screens
 * place text or other pictures, which is why many sizes cannot change alone.
 */
#include "MenuPainter.h"

#include <cmath>
#include <memory>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "BattlefieldPainter.h"
#include "Canvas.h"
#include "ResourceWriter.h"
#include "RoleArt.h"
#include "TextTables.h"
#include "WeaponArt.h"

namespace assetgen {

namespace {

// A panel with equal borders all round and a flat middle, so nine-slicing stretches it cleanly.
void panel(Canvas& c, Rgb fill, Rgb border, double radius) {
    // The border's plate is inset by 3 to leave room for its outline, and the fill by 12, so a
    // band 9 wide remains visible. The inner radius is reduced to suit the smaller rectangle.
    double w = c.width(), h = c.height();
    c.roundRect(3, 3, w - 6, h - 6, radius);
    c.fillFlat(border);
    c.roundRect(3, 3, w - 6, h - 6, radius);
    c.strokeOutline(4, border.darker(0.5));
    c.roundRect(12, 12, w - 24, h - 24, radius * 0.7);
    c.fillFlat(fill);
    c.roundRect(12, 12, w - 24, h - 24, radius * 0.7);
    c.strokeOutline(2, border.darker(0.25));
}

// Rim, ring, sign and line widths are all fractions of r, so the same coin serves as a small icon
// and as the scattered coins of the gift.
void coin(Canvas& c, double cx, double cy, double r) {
    c.ellipse(cx, cy, r, r);
    c.fillStyled(hex(0xffc107), 0.35, 0.3, r * 0.1);
    c.ellipse(cx, cy, r * 0.7, r * 0.7);
    c.strokeOutline(r * 0.08, hex(0xb8860b));
    c.text("¥", cx, cy, r, hex(0xfff3c4), hex(0xa66f00), r * 0.08);
}

// A ribboned medal drawn in a 120-point box scaled to the canvas. It carries no number: the
// leaderboard draws the rank over it, and it fits a board row 52 points high.
void medal(Canvas& c, Rgb col) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // Everything below is given in 120-point units. On the 56-pixel medals the factor is about
    // 0.47, so the disc of radius 40 comes out about 18.7 pixels in radius. The restore at the end
    // hands the canvas back unscaled.
    cairo_scale(cr, c.width() / 120.0, c.height() / 120.0);
    cairo_move_to(cr, 30, 4);
    cairo_line_to(cr, 46, 46);
    cairo_line_to(cr, 60, 40);
    cairo_line_to(cr, 74, 46);
    cairo_line_to(cr, 90, 4);
    cairo_close_path(cr);
    c.fillStyled(hex(0xe53935), 0.2, 0.2, 3);
    c.ellipse(60, 74, 40, 40);
    c.fillStyled(col, 0.4, 0.3, 4);
    cairo_restore(cr);
}

// A total beside the role platform: the screens put the number's left edge at labelLeft, so the
// caption sits on a tab left of that and the number runs on the dark plate after it.
void totalFrame(Canvas& c, const std::string& caption, double labelLeft) {
    double h = c.height();
    panel(c, hex(0x3e2723), hex(0xffca28), h * 0.3);
    // The tab ends 8 short of labelLeft, which keeps it clear of the number. With labelLeft 110 it
    // spans 8 to 102, and the caption is centred on 55, its middle.
    c.roundRect(8, 8, labelLeft - 16, h - 16, (h - 16) * 0.4);
    c.fillStyled(hex(0xffb300), 0.3, 0.2, 2);
    c.text(caption, (labelLeft - 8) / 2.0 + 4, h / 2.0, h * 0.48, hex(0xffffff), hex(0x6d3b00), 4);
}

// The hub's notice: a low board in the lower-left corner, kept below the role stage that stands
// over it, with a title tab and two lines of news.
void noticeBoard(Canvas& c) {
    double w = c.width(), h = c.height();
    c.roundRect(4, 30, w - 8, h - 34, 26);
    c.fillStyled(hex(0x8d6e63), 0.25, 0.2, 4);
    c.roundRect(16, 42, w - 32, h - 58, 18);
    c.fillStyled(hex(0xfffaf0), 0.1, 0.1, 2);
    // Drawn after the board so that it overlaps the board's upper edge. It spans 24 to 224 across
    // and 4 to 60 down, which puts the title's centre at 124, 32.
    c.roundRect(24, 4, 200, 56, 22);
    c.fillStyled(hex(0xe53935), 0.3, 0.25, 3.5);
    c.text("系统公告", 124, 32, 32, hex(0xffffff), hex(0x7f0000), 4);
    const char* lines[] = {"乱斗赛季开启：连胜越多，积分越高！", "强化角色属性，挑战全部二十关。"};
    for (int i = 0; i < 2; ++i) {
        // The lines are centred at y 88 and 132, inside the pale area that runs from 42 to 154 on
        // the 170-high board. An outline width of 0 leaves the small text plain.
        c.text(lines[i], w / 2.0, 88 + i * 44, 30, hex(0x4e342e), hex(0), 0, false);
    }
}

// A star in a box 70 wide and 60 high: three side by side fit a level tile.
void starShape(Canvas& c, bool filled) {
    // Both states use one outline, so a grey star and a gold one cover exactly the same place.
    c.star(35, 31, 28, 12, 5);
    if (filled) {
        c.fillStyled(hex(0xffca28), 0.4, 0.25, 4);
    } else {
        c.fillStyled(hex(0x9e9e9e), 0.2, 0.3, 4, 0.8);
    }
}

}  // namespace

// Sizes the picture to its text, so a longer text gives a wider file and not smaller letters.
void MenuPainter::caption(const std::string& name, const std::string& text, double size,
                          unsigned fill) {
    // Text can be measured only with a canvas at hand, and the real one cannot exist before its
    // width is known; this small one serves for the measuring.
    Canvas probe(8, 8);
    // The added 0.6 of the size leaves 0.3 on each side, more than the outline of 0.14 needs. At
    // size 60 that is 18 a side against an outline of 8.4.
    double w = probe.textWidth(text, size) + size * 0.6;
    Canvas c(static_cast<int>(std::ceil(w)), static_cast<int>(size * 1.5));
    c.text(text, c.width() / 2.0, c.height() / 2.0, size, hex(fill), hex(0x3b2410), size * 0.14);
    out_.png(name, c);
}

void MenuPainter::roundCounter() {
    // The battle writes the round number into this picture with its left edge at x 130 and its
    // middle 35 above the bottom; the plate leaves room for three digits of the 31 px atlas.
    // The plate fills only the lower half: the top half stays clear so the row of head icons
    // along the top edge never runs into the counter, however many enemies it lists.
    Canvas c(240, 140);
    c.roundRect(3, 72, 234, 64, 26);
    c.fillStyled(hex(0x263238), 0.15, 0.25, 3, 0.75);
    // The dark well runs from x 124 to 230. Three digits of 31 starting at x 130 end at 223, and
    // its middle at y 105 is the 35 above the bottom that the number uses.
    c.roundRect(124, 80, 106, 50, 16);
    c.fillFlat(hex(0x102027), 0.8);
    c.text("回合", 64, 104, 40, hex(0xffffff), hex(0x3b2410), 5);
    out_.png("gameUI/ziti_huihe.png", c);
}

// Draws a raised button, with its caption either in one piece or in two halves pushed apart. Empty
// text gives a blank button.
void MenuPainter::button(const std::string& name, const std::string& text, unsigned col, int w,
                         int h, bool split) {
    Canvas c(w, h);
    // The dark base reaches down to h - 4 and the face only to h - 10, which leaves a lip 6 high
    // that makes the button look raised.
    c.roundRect(4, 8, w - 8, h - 12, h * 0.35);
    c.fillFlat(hex(col).darker(0.45));
    c.roundRect(4, 4, w - 8, h - 14, h * 0.35);
    c.fillStyled(hex(col), 0.3, 0.2, 3.5);
    c.gloss(14, 8, w - 28, h * 0.3, h * 0.15);
    Rgb ink = hex(0xffffff), edge = hex(col).darker(0.6);
    if (!split) {
        if (!text.empty()) {
            // The face is centred at h / 2 - 3 and not at the picture's middle, so the text is
            // lifted by the same 3.
            c.text(text, w / 2.0, h / 2.0 - 3, h * 0.42, ink, edge, 5);
        }
    } else {
        // Two characters drawn apart, leaving the middle free for a lock laid over the button.
        size_t half = text.size() / 2;
        // At a height of 140 the characters stand 79.8 either side of the middle. With a text size
        // of 58.8 that leaves about 100 free between them.
        double apart = h * 0.57;
        c.text(text.substr(0, half), w / 2.0 - apart, h / 2.0 - 3, h * 0.42, ink, edge, 5);
        c.text(text.substr(half), w / 2.0 + apart, h / 2.0 - 3, h * 0.42, ink, edge, 5);
    }
    out_.png(name, c);
}

// Writes the shared menu background, the logo, the health advice, the dimming mask and the dashed
// aiming line, each from a fresh canvas.
void MenuPainter::backgrounds() {
    Canvas bg(2048, 1152);
    cairo_t* cr = bg.cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 1152);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.38, 0.72, 0.96);
    cairo_pattern_add_color_stop_rgb(g, 0.7, 0.78, 0.93, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.62, 0.85, 0.55);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Rays from the top centre.
    for (int k = 0; k < 16; ++k) {
        // Each ray covers half of its 22.5 degree step, so rays and gaps are equally wide. The
        // origin lies 200 above the picture, so the half of the rays that point upwards stays out
        // of sight, and a length of 3000 reaches past the farthest corner, about 1700 away.
        double a0 = k * M_PI / 8, a1 = a0 + M_PI / 16;
        cairo_move_to(cr, 1024, -200);
        cairo_line_to(cr, 1024 + 3000 * std::cos(a0), -200 + 3000 * std::sin(a0));
        cairo_line_to(cr, 1024 + 3000 * std::cos(a1), -200 + 3000 * std::sin(a1));
        cairo_close_path(cr);
        bg.fillFlat(hex(0xffffff), 0.07);
    }
    // The fixed seed keeps the clouds in place from one run to the next.
    std::mt19937 rng(77);
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i < 8; ++i) {
        double cx = u(rng) * 2048, cy = 80 + u(rng) * 400, s = 0.6 + u(rng) * 0.7;
        for (int k = 0; k < 5; ++k) {
            bg.ellipse(cx + (k - 2) * 60 * s, cy + (k % 2 ? -22 : 10) * s, 80 * s, 50 * s);
        }
        bg.fillStyled(hex(0xffffff), 0, 0.06, 0, 0.85);
    }
    for (int layer = 0; layer < 2; ++layer) {
        cairo_move_to(cr, 0, 1152);
        for (int x = 0; x <= 2048; x += 8) {
            // The nearer range lies 110 lower and has shorter waves, with divisors 300 and 210. It
            // is painted second and so covers the foot of the farther one.
            cairo_line_to(cr, x,
                          900 + layer * 110 - 90 * std::sin(x / (300.0 - layer * 90) + layer));
        }
        cairo_line_to(cr, 2048, 1152);
        cairo_close_path(cr);
        bg.fillStyled(layer ? hex(0x5cb85c) : hex(0x8fd18f), 0.15, 0.2, 0);
    }
    out_.jpeg("gameUI/beijing_jiemianbeijing.jpg", bg, 86);

    Canvas logo(900, 360);
    logo.roundRect(40, 210, 820, 110, 50);
    logo.fillStyled(hex(0x6d4c41), 0.25, 0.3, 5);
    // The wooden board is already down, so the title and the name below it lie on top.
    logo.text(TextTables::gameTitle(), 450, 130, 170, hex(0xffca28), hex(0x5a1a00), 16);
    logo.text("ARCSHOT", 450, 266, 76, hex(0xffffff), hex(0x3e2723), 8);
    WeaponArt::arrow(logo, 90, 260, 60, 6, hex(0xa1887f), hex(0xe53935), hex(0xffffff), 0);
    WeaponArt::bell(logo, 800, 70, 1.5, hex(0xc6d4e6));
    out_.png("gameUI/youxilogo.png", logo);

    Canvas adv(1200, 420);
    panel(adv, hex(0xfffaf0), hex(0x8d6e63), 30);
    adv.text("健康游戏忠告", 600, 80, 56, hex(0xd84315), hex(0xffffff), 0);
    const char* lines[] = {"抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。",
                           "适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。"};
    for (int i = 0; i < 2; ++i) {
        adv.text(lines[i], 600, 200 + i * 90, 38, hex(0x4e342e), hex(0), 0, false);
    }
    out_.png("gameUI/youxizhonggao.png", adv);

    Canvas mask(64, 64);
    // One even colour over the whole picture, so it can be stretched to any size without a visible
    // pattern.
    cairo_set_source_rgba(mask.cr(), 0, 0, 0.04, 0.7);
    cairo_paint(mask.cr());
    out_.png("gameUI/bisha_zhezhao.png", mask);

    Canvas line(320, 12);
    // Dashes 16 long repeat every 24, leaving gaps of 8.
    for (int x = 0; x < 320; x += 24) {
        line.roundRect(x, 2, 16, 8, 4);
        line.fillStyled(hex(0xffffff), 0, 0.2, 1.5, 0.9);
    }
    out_.png("gameUI/fanweiquan_jiaoduxian.png", line);
}

// Most frames come from one table and the shared panel routine. Those with a tab, clear edges or a
// filling are drawn one by one after it.
void MenuPainter::panels() {
    struct P {
        const char* name;
        int w, h;
        unsigned fill, border;
    };
    // Sizes follow their screens: the pop-ups show the common frame at 1.2 times with their text
    // above the OK button; the player panel holds a name over a gold row.
    const P ps[] = {{"gameUI/kuangti_dakuangti.png", 600, 420, 0xfff8e1, 0xa1887f},
                    {"gameUI/kuangti_dengluxingming.png", 520, 90, 0xffffff, 0x90a4ae},
                    {"gameUI/kuangti_duihuakuang.png", 520, 220, 0xffffff, 0x4fc3f7},
                    {"gameUI/kuangti_juesemingchendi.png", 300, 80, 0x5d4037, 0xffb74d},
                    {"gameUI/kuangti_jueseshuxing.png", 520, 180, 0xfff3e0, 0x8d6e63},
                    {"gameUI/kuangti_tongyong1.png", 620, 400, 0xfff8e1, 0x8d6e63},
                    {"gameUI/kuangti_tongyong2.png", 300, 200, 0xe3f2fd, 0x5c6bc0},
                    {"zhuCeUI/kuangti_jindutiaowaikuang1.png", 640, 50, 0x263238, 0x8d6e63},
                    {"libao/xinzeng_tongyongkuang.png", 640, 440, 0xfff3e0, 0xe65100}};
    for (const P& p : ps) {
        Canvas c(p.w, p.h);
        // The corner radius follows the shorter side, which keeps flat frames from turning into
        // ovals: a 600 x 420 frame gets 92.4 and the 640 x 50 progress frame gets 11.
        panel(c, hex(p.fill), hex(p.border), std::min(p.w, p.h) * 0.22);
        out_.png(p.name, c);
    }
    Canvas power(300, 60);
    // The last argument is where the number starts, not the tab's width. It has to match the
    // position at which the screens write the total.
    totalFrame(power, "战力", 110);
    out_.png("gameUI/kuangti_zhanli.png", power);
    Canvas points(360, 60);
    totalFrame(points, "乱斗积分", 180);
    out_.png("gameUI/kuangti_luandoujifen.png", points);
    Canvas notice(780, 170);
    noticeBoard(notice);
    out_.png("gameUI/kuangti_xitonggonggao.png", notice);
    // The attribute plate: the leaderboard stretches it 2.6 times across its board and stacks
    // rows 52 apart with their contents 30 up, and the result screen sets its number 150 in and
    // 40 up. So the plate shows 52 high within a 64 high picture whose clear top and bottom let
    // the board's rows meet without covering each other.
    Canvas plateArt(264, 52);
    panel(plateArt, hex(0xfffde7), hex(0xbcaaa4), 52 * 0.22);
    Canvas plate(264, 64);
    // The offset of 6 centres the 52-high plate in the 64-high picture, with 6 clear rows above
    // and below.
    plate.blit(plateArt, 0, 6);
    out_.png("gameUI/kuangti_shuxing.png", plate);
    Canvas tick(64, 64);
    panel(tick, hex(0xffffff), hex(0x8d6e63), 12);
    out_.png("gameUI/kuangti_duihaokuang.png", tick);
    // The bar is 20 smaller each way than its 640 x 50 frame, so it fits inside with a margin of
    // 10 all round.
    Canvas fill(620, 30);
    fill.roundRect(1, 1, 618, 28, 14);
    fill.fillStyled(hex(0x66bb6a), 0.35, 0.25, 0);
    fill.gloss(8, 3, 600, 10, 5);
    out_.png("zhuCeUI/kuangti_jindutiao1.png", fill);
}

// Captioned buttons come from a table, and the round ones from one helper that takes a small
// drawing routine for each symbol.
void MenuPainter::buttons() {
    struct Captioned {
        const char* name;
        const char* text;
        // Entries that give no size use 280 x 110 and keep their caption in one piece.
        int w = 280, h = 110;
        bool split = false;
    };
    // The hub's two mode buttons are its largest; its row of page buttons stands 180 apart, so
    // they stay narrower than that. The result screens set home and again side by side on
    // 180 x 100 frames about 190 apart: those two fit inside their frames.
    const Captioned captioned[] = {{"gameUI/anniu_chongxinkaishi.png", "重新开始", 172, 88},
                                   {"gameUI/anniu_jinruyouxi.png", "进入游戏"},
                                   {"gameUI/anniu_juese.png", "角色", 166, 112},
                                   {"gameUI/anniu_kaishiyouxi.png", "开始游戏"},
                                   {"gameUI/anniu_luandou.png", "乱斗", 340, 140, true},
                                   {"gameUI/anniu_paihang.png", "排行", 166, 112},
                                   {"gameUI/anniu_wuqi.png", "武器", 166, 112},
                                   {"gameUI/anniu_zhuye.png", "主页", 172, 88},
                                   {"zhuCeUI/anniu_querendenglu.png", "确认登录"},
                                   {"zhuCeUI/anniu_querenzhuce.png", "确认注册"},
                                   {"libao/xinzeng_kaishiyouxi.png", "开始游戏"},
                                   {"gameUI/anniu_guanka.png", "闯关", 340, 140, true}};
    int k = 0;
    // Colours are dealt out in table order and start again after five: the sixth entry gets the
    // first colour once more. Inserting an entry therefore recolours all those after it.
    const unsigned cols[] = {0x43a047, 0xfb8c00, 0x1e88e5, 0xe53935, 0x8e24aa};
    for (const Captioned& b : captioned) {
        button(b.name, b.text, cols[k++ % 5], b.w, b.h, b.split);
    }
    // The two blanks are drawn without text, so that one picture can carry any caption laid over
    // it.
    button("gameUI/anniu_tongyong.png", "", 0xfb8c00);
    button("libao/xinzeng_tongyong_anniu.png", "", 0xe65100);
    // The battle's exit and sound switches sit over the fight: those are drawn smaller.
    auto round = [&](const char* name, unsigned col, auto&& draw) {
        std::string n = name;
        // The smaller size is chosen by file name, so renaming one of these pictures also has to
        // be done here, or it grows back to 110.
        bool overBattle = n == "gameUI/anniu_tuichu.png" || n == "gameUI/anniu_shengyin.png" ||
                          n == "gameUI/anniu_yinyue.png";
        int size = overBattle ? 92 : 110;
        Canvas c(size, size);
        // Lets every symbol be drawn in 110-point units whatever the real size. At 92 pixels the
        // factor is about 0.84. The scale is not undone because the canvas is dropped after
        // writing.
        cairo_scale(c.cr(), size / 110.0, size / 110.0);
        c.ellipse(55, 58, 50, 50);
        c.fillFlat(hex(col).darker(0.45));
        // The coloured face sits 4 above the dark disc of the same radius, so a dark crescent
        // shows at its lower edge.
        c.ellipse(55, 54, 50, 50);
        c.fillStyled(hex(col), 0.3, 0.25, 3.5);
        c.gloss(22, 12, 66, 30, 15);
        draw(c, c.cr());
        out_.png(name, c);
    };
    Rgb white = hex(0xffffff);
    round("gameUI/anniu_fanhui.png", 0x1e88e5, [&](Canvas& c, cairo_t* cr) {
        cairo_move_to(cr, 28, 54);
        cairo_line_to(cr, 56, 30);
        cairo_line_to(cr, 56, 44);
        cairo_line_to(cr, 82, 44);
        cairo_line_to(cr, 82, 64);
        cairo_line_to(cr, 56, 64);
        cairo_line_to(cr, 56, 78);
        cairo_close_path(cr);
        c.fillStyled(white, 0, 0.1, 2.5);
    });
    round("gameUI/anniu_guanbi.png", 0xe53935, [&](Canvas& c, cairo_t* cr) {
        // The two bars are separate pieces of one path and are stroked together, so the outline
        // runs round the whole cross and does not cut through it at the middle.
        cairo_move_to(cr, 36, 36);
        cairo_line_to(cr, 74, 72);
        cairo_move_to(cr, 74, 36);
        cairo_line_to(cr, 36, 72);
        c.strokeOutline(12, white);
    });
    // Points left: the carousels use it as drawn for their left arrow and mirrored for the right.
    round("gameUI/anniu_jiantou.png", 0x43a047, [&](Canvas& c, cairo_t* cr) {
        cairo_move_to(cr, 70, 30);
        cairo_line_to(cr, 34, 54);
        cairo_line_to(cr, 70, 78);
        cairo_close_path(cr);
        c.fillStyled(white, 0, 0.1, 2.5);
    });
    round("gameUI/anniu_shengyin.png", 0xfb8c00, [&](Canvas& c, cairo_t* cr) {
        cairo_move_to(cr, 28, 44);
        cairo_line_to(cr, 42, 44);
        cairo_line_to(cr, 60, 28);
        cairo_line_to(cr, 60, 80);
        cairo_line_to(cr, 42, 64);
        cairo_line_to(cr, 28, 64);
        cairo_close_path(cr);
        c.fillStyled(white, 0, 0.1, 2.5);
        // cairo_arc joins its start to the current point with a straight line if there is one. The
        // speaker is filled first and each wave stroked on its own, so no stray line links them.
        // The angles, in radians, open the waves to the right.
        cairo_arc(cr, 60, 54, 18, -0.8, 0.8);
        c.strokeOutline(5, white);
        cairo_arc(cr, 60, 54, 28, -0.8, 0.8);
        c.strokeOutline(5, white);
    });
    round("gameUI/anniu_yinyue.png", 0x8e24aa, [&](Canvas& c, cairo_t* cr) {
        c.ellipse(42, 72, 11, 9);
        c.ellipse(72, 64, 11, 9);
        c.fillStyled(white, 0, 0.1, 2);
        // The stem and beam stay an open line on purpose: closing it would draw a second beam
        // along the bottom between the note heads.
        cairo_move_to(cr, 52, 72);
        cairo_line_to(cr, 52, 32);
        cairo_line_to(cr, 82, 24);
        cairo_line_to(cr, 82, 64);
        c.strokeOutline(6, white);
    });
    round("gameUI/anniu_tuichu.png", 0x607d8b, [&](Canvas& c, cairo_t*) {
        c.roundRect(36, 32, 14, 44, 4);
        c.roundRect(60, 32, 14, 44, 4);
        c.fillStyled(white, 0, 0.1, 2);
    });
    round("gameUI/anniu_suiji.png", 0x00897b, [&](Canvas& c, cairo_t*) {
        c.roundRect(30, 28, 50, 50, 10);
        c.fillStyled(white, 0, 0.1, 2.5);
        // The middle pip sits on the centre of the square at 55, 53 and the others 13 away from it
        // in both directions. Only the first item has to name its type; the plain braces after it
        // take the same one.
        for (auto [x, y] : {std::pair{42, 40}, {55, 53}, {68, 66}, {68, 40}, {42, 66}}) {
            c.ellipse(x, y, 5, 5);
            c.fillFlat(hex(0x00695c));
        }
    });
    Canvas no(92, 92);  // the "switched off" mark laid over a switch button
    // Uses the scale of the smaller battle buttons, so the mark and the 92-pixel button beneath it
    // have the same measure.
    cairo_scale(no.cr(), 92 / 110.0, 92 / 110.0);
    no.ellipse(55, 55, 40, 40);
    no.strokeOutline(12, hex(0xd50000));
    // The bar ends about 39.6 from the centre, almost on the ring's radius of 40, so its ends
    // merge with the ring.
    cairo_move_to(no.cr(), 27, 27);
    cairo_line_to(no.cr(), 83, 83);
    no.strokeOutline(12, hex(0xd50000));
    out_.png("gameUI/anniu_jinzhifuhao.png", no);
    levelTile();
}

// The level select's tile, for open and locked levels alike (the screen lays the lock over a
// locked one). It holds the three stars along its bottom, their slots starting 24 in, and the
// "completed" caption over its middle; its height keeps the second row's numbers on the page.
void MenuPainter::levelTile() {
    // The size comes from shared constants and the parts are placed from the edges, so changing
    // the height moves the tray along with the bottom edge.
    const int w = kLevelTileWidth, h = kLevelTileHeight;
    Canvas c(w, h);
    // As with the buttons, the dark shape under the face shows as a lip, here from h - 8 to h - 2.
    c.roundRect(6, 12, w - 12, h - 14, 30);
    c.fillFlat(hex(0xef6c00).darker(0.45));
    c.roundRect(6, 6, w - 12, h - 14, 30);
    c.fillStyled(hex(0xffa726), 0.3, 0.25, 4);
    c.gloss(22, 14, w - 44, h * 0.22, 22);
    // The star tray: the stars are 60 high and centred 30 above the bottom edge.
    c.roundRect(16, h - 70, w - 32, 60, 22);
    c.fillFlat(hex(0x8a3b00), 0.35);
    out_.png("gameUI/anniu_guanka1.png", c);
}

// Draws the small symbols, then one tile for each weapon and the round portraits. The helper gives
// every symbol a fresh canvas of the exact size named in its call, so coordinates are plain
// pixels.
void MenuPainter::icons() {
    auto icon = [&](const char* name, int w, int h, auto&& draw) {
        Canvas c(w, h);
        draw(c, c.cr());
        out_.png(name, c);
    };
    icon("gameUI/tubiao_duihao_.png", 64, 64, [](Canvas& c, cairo_t* cr) {
        // The tick is stroked twice along the same points, dark at 13 and then bright at 8, which
        // leaves a dark rim of 2.5 on each side. The path has to be built again for the second
        // stroke.
        cairo_move_to(cr, 10, 34);
        cairo_line_to(cr, 26, 50);
        cairo_line_to(cr, 56, 12);
        c.strokeOutline(13, hex(0x1b5e20));
        cairo_move_to(cr, 10, 34);
        cairo_line_to(cr, 26, 50);
        cairo_line_to(cr, 56, 12);
        c.strokeOutline(8, hex(0x66bb6a));
    });
    icon("gameUI/tubiao_fangyutubiao.png", 64, 64, [](Canvas& c, cairo_t* cr) {
        cairo_move_to(cr, 32, 4);
        cairo_line_to(cr, 58, 14);
        cairo_curve_to(cr, 56, 40, 46, 52, 32, 60);
        cairo_curve_to(cr, 18, 52, 8, 40, 6, 14);
        cairo_close_path(cr);
        c.fillStyled(hex(0x42a5f5), 0.35, 0.25, 3);
    });
    icon("gameUI/tubiao_gongjitubiao.png", 64, 64, [](Canvas& c, cairo_t* cr) {
        // The blade, the guard and the grip are painted in that order, so the guard covers the
        // lower end of the blade.
        cairo_move_to(cr, 54, 6);
        cairo_line_to(cr, 58, 10);
        cairo_line_to(cr, 24, 44);
        cairo_line_to(cr, 18, 40);
        cairo_close_path(cr);
        c.fillStyled(hex(0xcfd8dc), 0.3, 0.2, 2.5);
        cairo_move_to(cr, 12, 36);
        cairo_line_to(cr, 28, 52);
        c.strokeOutline(7, hex(0xffb300));
        cairo_move_to(cr, 18, 46);
        cairo_line_to(cr, 8, 56);
        c.strokeOutline(7, hex(0x6d4c41));
    });
    icon("gameUI/tubiao_guankasuo.png", 80, 96, [](Canvas& c, cairo_t* cr) {
        // With y running downwards, the angles from pi to two pi give the upper half of the
        // circle. The body is drawn afterwards and hides the lower ends of the shackle.
        cairo_arc(cr, 40, 40, 22, M_PI, 2 * M_PI);
        c.strokeOutline(10, hex(0x546e7a));
        c.roundRect(10, 40, 60, 50, 10);
        c.fillStyled(hex(0xffb300), 0.35, 0.25, 3);
        c.ellipse(40, 62, 6, 6);
        c.fillFlat(hex(0x5d4037));
    });
    icon("gameUI/tubiao_jinbi.png", 64, 64, [](Canvas& c, cairo_t*) { coin(c, 32, 32, 28); });
    icon("gameUI/tubiao_jinpai.png", 56, 56, [](Canvas& c, cairo_t*) { medal(c, hex(0xffc107)); });
    icon("gameUI/tubiao_yinpai.png", 56, 56, [](Canvas& c, cairo_t*) { medal(c, hex(0xcfd8dc)); });
    icon("gameUI/tubiao_tongpai.png", 56, 56, [](Canvas& c, cairo_t*) { medal(c, hex(0xd08a4a)); });
    icon("gameUI/tubiao_juesepingtai.png", 320, 90, [](Canvas& c, cairo_t*) {
        // The darker ellipse lies 10 below the top face and shows as the thickness of the disc.
        c.ellipse(160, 52, 150, 32);
        c.fillFlat(hex(0x5d4037), 0.8);
        c.ellipse(160, 42, 150, 32);
        c.fillStyled(hex(0xffb74d), 0.35, 0.25, 4);
        c.ellipse(160, 40, 110, 20);
        c.strokeOutline(3, hex(0xfff3e0), 0.8);
    });
    icon("gameUI/tubiao_juesetouxiang.png", 104, 104,
         [](Canvas& c, cairo_t*) { BattlefieldPainter::headBadge(c, 52, 52, 48, 3); });
    icon("gameUI/tubiao_shengming.png", 64, 64, [](Canvas& c, cairo_t* cr) {
        cairo_move_to(cr, 32, 56);
        cairo_curve_to(cr, 0, 34, 8, 4, 32, 18);
        cairo_curve_to(cr, 56, 4, 64, 34, 32, 56);
        c.fillStyled(hex(0xe53935), 0.4, 0.2, 3);
    });
    icon("gameUI/tubiao_sudutubiao.png", 64, 64, [](Canvas& c, cairo_t* cr) {
        for (int k = 0; k < 3; ++k) {
            // Each speed line starts 6 further right and 14 lower than the one before it.
            cairo_move_to(cr, 8 + k * 6, 16 + k * 14);
            cairo_line_to(cr, 34 + k * 6, 16 + k * 14);
            c.strokeOutline(6, hex(0x26c6da));
        }
        cairo_move_to(cr, 38, 8);
        cairo_line_to(cr, 60, 32);
        cairo_line_to(cr, 38, 56);
        c.strokeOutline(8, hex(0x00838f));
    });
    icon("gameUI/tubiao_shouzhi.png", 90, 110, [](Canvas& c, cairo_t*) {
        // The finger is drawn before the palm, so the palm covers its lower end and the two look
        // joined.
        c.roundRect(30, 4, 22, 60, 11);
        c.fillStyled(hex(0xffe0b2), 0.2, 0.2, 3);
        c.roundRect(14, 46, 62, 56, 22);
        c.fillStyled(hex(0xffe0b2), 0.2, 0.2, 3);
        c.roundRect(20, 96, 50, 12, 4);
        c.fillStyled(hex(0x1e88e5), 0.2, 0.2, 2);
    });
    icon("gameUI/tubiao_xingxing1.png", 70, 60, [](Canvas& c, cairo_t*) { starShape(c, true); });
    icon("gameUI/tubiao_xingxing2.png", 70, 60, [](Canvas& c, cairo_t*) { starShape(c, false); });
    for (int w = 0; w < WeaponArt::kWeapons; ++w) {
        Canvas c(120, 120);
        c.roundRect(4, 4, 112, 112, 22);
        c.fillStyled(WeaponArt::tint(w).lighter(0.55), 0.3, 0.15, 4);
        cairo_save(c.cr());
        // Moves the origin to the tile's centre before turning, so the weapon swings about that
        // point and not about the tile's corner. A negative angle turns its right end upwards.
        cairo_translate(c.cr(), 60, 60);
        cairo_rotate(c.cr(), -M_PI / 4);
        auto held = WeaponArt::held(w);
        // The offset puts the point 50, 32 of the held picture on the tile's centre, and that
        // point stays fixed however far the weapon is turned.
        c.blit(*held, -50, -32);
        cairo_restore(c.cr());
        out_.png(std::string("gameUI/tubiao_weapon_") + WeaponArt::key(w) + ".png", c);
    }
    // Avatars 1..7: the four buyable roles, the two enemy roles and the wolf.
    const int avatarFigure[] = {1, 2, 4, 5, 3, 6, 0};
    for (int i = 1; i <= 7; ++i) {
        Canvas c(128, 128);
        // File numbers start at 1 and the table at 0. Avatar 5 therefore takes the fifth entry,
        // figure 3, and avatar 7 takes figure 0.
        BattlefieldPainter::headBadge(c, 64, 64, 60, avatarFigure[i - 1]);
        out_.png("gameUI/touxiang_" + std::to_string(i) + ".png", c);
    }
}

// Turns names and fixed words into pictures. Role and weapon names are taken from TextTables, so a
// name changed there changes here too, while the file names stay the same.
void MenuPainter::captions() {
    const auto& roles = TextTables::roleNames();
    const auto& weapons = TextTables::weaponNames();
    // Role name pictures follow the buyable roles, whose armatures are 1, 2, 4 and 5.
    const int buyable[] = {1, 2, 4, 5};
    for (int i = 0; i < 4; ++i) {
        // Files are numbered without gaps although the roles are not: the third file shows role 4,
        // which is entry 3 of the name list.
        caption("gameUI/ziti_juese" + std::to_string(i + 1) + ".png", roles[buyable[i] - 1], 64,
                0xffffff);
    }
    // These file names pair with the weapon names by position alone. Both lists must keep the same
    // order, or a picture gets another weapon's name.
    const char* weaponCaption[] = {"tielingdang", "yinlingdang", "canhongjian", "zhedienu",
                                   "poyuejian",   "hanbingjian", "luoxuanjian", "gongjian",
                                   "heixiazi",    "tieshanzi"};
    for (int w = 0; w < 10; ++w) {
        caption(std::string("gameUI/ziti_") + weaponCaption[w] + ".png", weapons[w], 60, 0xffe082);
    }
    const std::pair<const char*, const char*> words[] = {{"baoji", "暴击"},
                                                         {"duochonggongji", "多重攻击"},
                                                         {"fangyu", "防御"},
                                                         {"fenliegongji", "分裂攻击"},
                                                         {"gongji", "攻击"},
                                                         {"huodejifen", "获得积分"},
                                                         {"huodejinbi", "获得金币"},
                                                         {"jiabei", "加倍"},
                                                         {"jiaodu", "角度"},
                                                         {"jiaxue", "加血"},
                                                         {"jifenpaihang", "积分排行"},
                                                         {"jishashuliang", "击杀数量"},
                                                         {"jueseshuxing", "角色属性"},
                                                         {"qianghua", "强化"},
                                                         {"qianghuafangyu", "强化防御"},
                                                         {"qianghuagongji", "强化攻击"},
                                                         {"qianghuashengming", "强化生命"},
                                                         {"qianghuasudu", "强化速度"},
                                                         {"queren", "确认"},
                                                         {"querengoumai", "确认购买"},
                                                         {"shengming", "生命"},
                                                         {"sudu", "速度"},
                                                         {"tongguanjiesuan", "通关结算"},
                                                         {"wudi", "无敌"},
                                                         {"wuqishuxing", "武器属性"},
                                                         {"xiayiguan", "下一关"},
                                                         {"yizhuangbei", "已装备"},
                                                         {"zhanlipaihang", "战力排行"},
                                                         {"zhuangbei", "装备"},
                                                         {"zhuqingting", "竹蜻蜓"}};
    for (auto [key, text] : words) {
        // One height for all these words keeps their letters level with each other on the screens;
        // only the width differs.
        caption(std::string("gameUI/ziti_") + key + ".png", text, 56, 0xffffff);
    }
    // Leaderboard row captions, between the name and the score that follows 50 after them.
    caption("gameUI/ziti_jifen.png", "积分", 34, 0xffffff);
    // Shares size and colour with the caption before it, so the two kinds of leaderboard row look
    // alike.
    caption("gameUI/ziti_zhanli.png", "战力", 34, 0xffffff);
    // Sits on a level tile between the stars and the tile's top.
    caption("gameUI/ziti_yiwangcheng.png", "已完成", 44, 0xffffff);
    roundCounter();
    const std::pair<const char*, const char*> login[] = {{"mima", "密码"},
                                                         {"nicheng", "昵称"},
                                                         {"pipei", "玩家注册"},
                                                         {"wanjiadenglu", "玩家登录"},
                                                         {"zhanghao", "账号"}};
    for (auto [key, text] : login) {
        caption(std::string("zhuCeUI/ziti_") + key + ".png", text, 52, 0xffffff);
    }
    // One line like the others: the registration panel is wide enough for it beside its box.
    caption("zhuCeUI/ziti_querenmima.png", "确认密码", 52, 0xffffff);
    // Weapon and role entries are indices into the same name lists as above. The role files 2, 3
    // and 4 use entries 1, 3 and 4, the same choice as in the buyable list.
    const std::pair<const char*, std::string> gifts[] = {
        {"bingxuejian", weapons[5]}, {"canhongjian", weapons[2]}, {"gongjian", weapons[7]},
        {"poyuejian", weapons[4]},   {"haoduojinbi", "好多金币"}, {"huode", "获得"},
        {"jinbi", "金币"},           {"juese2", roles[1]},        {"juese3", roles[3]},
        {"juese4", roles[4]},        {"queding", "确定"},         {"dakai", "打开"}};
    for (const auto& [key, text] : gifts) {
        caption(std::string("libao/xinzeng_ziti_") + key + ".png", text, 60, 0xfff176);
    }
}

// Writes digit strips in which every character has a cell of equal width, so a character can be
// found from its position alone.
void MenuPainter::digits() {
    auto atlas = [&](const std::string& name, const std::string& chars, int gw, int gh,
                     unsigned fill) {
        // The strip is exactly as wide as its cells together: 19 characters of 31 make 589 pixels,
        // and the ten large digits of 70 make 700.
        Canvas c(gw * static_cast<int>(chars.size()), gh);
        for (size_t i = 0; i < chars.size(); ++i) {
            // Takes one byte as one character, so the list may hold only ASCII. The half step
            // centres the glyph in its cell.
            c.text(std::string(1, chars[i]), gw * (i + 0.5), gh / 2.0, gh * 0.9, hex(fill),
                   hex(0x3b1a00), gh * 0.1);
        }
        out_.png(name, c);
    };
    // The characters follow their codes without a gap, from 40 for the bracket to 58 for the
    // colon, so a cell is the code less 40. The digit 7, code 55, is cell 15 and starts at x 465.
    // Leaving out an unused sign would shift all those after it.
    atlas("gameUI/ziti_shuzi.png", "()*+,-./0123456789:", 31, 42, 0xffffff);
    atlas("libao/xinzeng_ziti_shuzi.png", "0123456789", 70, 91, 0xffd54f);
}

// Draws the pictures of the welcome gift: glowing weapons, the present, the banner and two clouds.
void MenuPainter::gift() {
    const std::pair<const char*, int> weapons[] = {{"libao/xinzeng_bingxuejian.png", 5},
                                                   {"libao/xinzeng_canghongjian.png", 2},
                                                   {"libao/xinzeng_gongjian.png", 7},
                                                   {"libao/xinzeng_poyuejian.png", 4}};
    for (auto [name, w] : weapons) {
        Canvas c(300, 300);
        // The glow fades to nothing at radius 150, half the picture's width, so its square edge
        // does not show.
        cairo_pattern_t* g = cairo_pattern_create_radial(150, 150, 10, 150, 150, 150);
        Rgb t = WeaponArt::tint(w);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 0.5, t.r, t.g, t.b, 0.5);
        cairo_pattern_add_color_stop_rgba(g, 1, t.r, t.g, t.b, 0);
        cairo_set_source(c.cr(), g);
        cairo_paint(c.cr());
        cairo_pattern_destroy(g);
        cairo_save(c.cr());
        cairo_translate(c.cr(), 150, 150);
        cairo_rotate(c.cr(), -M_PI / 4);
        // Scaling comes last among the three transforms, so the offset in the blit is enlarged as
        // well and the same point of the weapon still lands on the centre.
        cairo_scale(c.cr(), 2.6, 2.6);
        auto held = WeaponArt::held(w);
        c.blit(*held, -50, -32);
        cairo_restore(c.cr());
        out_.png(name, c);
    }
    // The wrapped present on the welcome board, coins spilling from behind it: what the first
    // tap opens.
    Canvas present(300, 220);
    cairo_t* pcr = present.cr();
    for (auto [x, y, r] : {std::tuple{52.0, 176.0, 30.0},
                           {250.0, 172.0, 32.0},
                           {84.0, 194.0, 24.0},
                           {222.0, 196.0, 22.0},
                           {270.0, 130.0, 20.0}}) {
        // The coins go down before the box, which covers the inner part of those beside it.
        coin(present, x, y, r);
    }
    present.roundRect(70, 92, 160, 118, 10);
    present.fillStyled(hex(0xe53935), 0.25, 0.3, 4);
    // The lid is 28 wider than the box and so overhangs it by 14 on each side. The ribbon drawn
    // next runs over both and is centred on x 150.
    present.roundRect(56, 64, 188, 40, 8);
    present.fillStyled(hex(0xef5350), 0.35, 0.2, 4);
    present.roundRect(136, 64, 28, 146, 4);
    present.fillStyled(hex(0xffd54f), 0.4, 0.2, 3);
    // One curve serves both loops of the bow: the sign mirrors every x about 150.
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(pcr, 150, 62);
        cairo_curve_to(pcr, 150 + side * 20, 8, 150 + side * 78, 20, 150 + side * 56, 50);
        cairo_curve_to(pcr, 150 + side * 40, 66, 150 + side * 14, 66, 150, 62);
        cairo_close_path(pcr);
        present.fillStyled(hex(0xffd54f), 0.4, 0.2, 3);
    }
    // The knot comes last to hide the point where the two loops meet.
    present.ellipse(150, 60, 15, 12);
    present.fillStyled(hex(0xffca28), 0.4, 0.2, 3);
    out_.png("libao/xinzeng_lihe.png", present);

    Canvas welcome(700, 160);
    cairo_move_to(welcome.cr(), 30, 20);
    cairo_line_to(welcome.cr(), 670, 20);
    // The points at x 640 and 60, halfway down, lie inside the corners and cut the notches of a
    // ribbon's ends.
    cairo_line_to(welcome.cr(), 640, 80);
    cairo_line_to(welcome.cr(), 670, 140);
    cairo_line_to(welcome.cr(), 30, 140);
    cairo_line_to(welcome.cr(), 60, 80);
    cairo_close_path(welcome.cr());
    welcome.fillStyled(hex(0xe53935), 0.3, 0.3, 5);
    welcome.text("欢迎礼包", 350, 80, 70, hex(0xfff176), hex(0x5a0000), 8);
    out_.png("libao/xinzeng_huanying.png", welcome);
    for (int k = 1; k <= 2; ++k) {
        Canvas cloud(k == 1 ? 360 : 260, k == 1 ? 160 : 120);
        // The smaller cloud is the same shape at 0.72: 360 x 160 becomes about 259 x 115, which
        // fits its canvas of 260 x 120.
        double s = k == 1 ? 1.0 : 0.72;
        for (int i = 0; i < 5; ++i) {
            // Puffs alternate between two heights, and the rightmost one ends at 352 before
            // scaling, just inside the larger canvas.
            cloud.ellipse((70 + i * 55) * s, (i % 2 ? 70 : 95) * s, 62 * s, 52 * s);
        }
        cloud.fillStyled(hex(0xffffff), 0, 0.1, 0, 0.95);
        out_.png("libao/xinzeng_yun" + std::to_string(k) + ".png", cloud);
    }
}

void MenuPainter::writeAll() {
    backgrounds();
    panels();
    buttons();
    icons();
    captions();
    digits();
    gift();
}

}  // namespace assetgen
