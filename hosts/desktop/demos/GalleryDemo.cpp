// arcshot --demo gallery: every display node and widget of the engine on one screen, on art the
// demo draws itself at start-up (no generated game art needed): sheet sprites, nine-slice panels,
// a clipping node with an alpha-threshold stencil, bars and a radial progress, a particle
// emitter, system-font Chinese text, a bitmap-font label, a character-map label, buttons, a check
// box, a page view and a text field. Widget events show in the status line at the bottom.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DemoRegistry.h"
#include "actions/RepeatForever.h"
#include "actions/RotateBy.h"
#include "base/Log.h"
#include "renderer/Image.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "scene/ClippingNode.h"
#include "scene/DrawNode.h"
#include "scene/FontFreeType.h"
#include "scene/Label.h"
#include "scene/LabelAtlas.h"
#include "scene/ParticleSystem.h"
#include "scene/ProgressTimer.h"
#include "scene/Scale9Sprite.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "scene/SpriteFrameCache.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Menu.h"
#include "ui/MenuItemImage.h"
#include "ui/MenuItemLabel.h"
#include "ui/PageView.h"
#include "ui/TextField.h"

namespace {

using ax::Color4B;
using ax::Rect;
using ax::Vec2;

// The right and bottom edges are exclusive, and a width or height of zero or less paints nothing.
// Pixels are replaced, which panel relies on when it paints its body over its border.
void fillRect(ax::Image& image, int x0, int y0, int w, int h, const Color4B& c) {
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            image.setPixel(x, y, c);
        }
    }
}

// A soft-edged disc of radius r centred in a cell at (cx, cy).
void disc(ax::Image& image, float cx, float cy, float r, const Color4B& c) {
    // The scan reaches one pixel past the radius on each side, so rounding to whole pixels cuts
    // nothing off the rim.
    for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y) {
        for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x) {
            // Distance is measured from the pixel's centre, hence the half. The alpha then fades
            // over the last pixel inside the radius: with r 28, a distance of 27.25 gives 0.75 and
            // 28 gives 0.
            float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
            float a = std::clamp(r - d, 0.0f, 1.0f);
            // Pixels outside the disc keep what was painted before, which lets the small highlight
            // sit on a gem.
            if (a > 0) {
                image.setPixel(x, y, Color4B(c.r, c.g, c.b, uint8_t(float(c.a) * a)));
            }
        }
    }
}

// A bordered rounded-looking panel for nine-slicing: border `b` pixels wide.
void panel(ax::Image& image, int x0, int y0, int w, int h, int b, const Color4B& border,
           const Color4B& body) {
    // The border colour fills the whole area first and the body then covers all but the rim: 96 x
    // 48 with a border of 6 leaves a body of 84 x 36.
    fillRect(image, x0, y0, w, h, border);
    fillRect(image, x0 + b, y0 + b, w - 2 * b, h - 2 * b, body);
}

// The demo's sprite sheet: four gems, button looks, a panel and the check box parts, each a
// named frame.
void makeSheet() {
    ax::Image image;
    // Starting from transparent keeps the gaps between the parts invisible.
    image.initWithSize(256, 256, Color4B::TRANSPARENT);
    const Color4B gems[] = {
        {230, 70, 70, 255}, {70, 200, 90, 255}, {70, 120, 230, 255}, {240, 200, 60, 255}};
    for (int i = 0; i < 4; ++i) {
        // Each gem has a 64-pixel cell with its centre at 32, 96, 160 or 224. A radius of 28
        // leaves four clear pixels on each side, so neighbouring frames do not bleed into each
        // other.
        disc(image, 32.0f + 64.0f * float(i), 32, 28, gems[i]);
        // Mixes one part of the gem's colour with two parts of white: 230 becomes (230 + 510) / 3
        // = 246. A full 255 stays 255, so the cast cannot overflow.
        Color4B shine(uint8_t((gems[i].r + 510) / 3), uint8_t((gems[i].g + 510) / 3),
                      uint8_t((gems[i].b + 510) / 3), 255);
        disc(image, 24.0f + 64.0f * float(i), 24, 8, shine);
    }
    // These rectangles are repeated in the frame list at the end of the function; moving a part
    // means changing both places.
    panel(image, 0, 68, 96, 48, 6, {250, 250, 250, 255}, {60, 110, 200, 255});   // normal
    panel(image, 96, 68, 96, 48, 6, {250, 250, 250, 255}, {30, 70, 150, 255});   // pressed
    panel(image, 0, 120, 96, 48, 6, {150, 150, 150, 255}, {90, 90, 90, 255});    // disabled
    panel(image, 100, 120, 48, 48, 5, {230, 230, 230, 255}, {40, 50, 80, 235});  // panel
    panel(image, 152, 120, 40, 40, 4, {240, 240, 240, 255}, {50, 50, 60, 255});  // check bg
    for (int k = -3; k <= 3; ++k) {  // the cross: two thick diagonals
        for (int i = 6; i < 34; ++i) {
            // k makes each diagonal seven pixels wide. With i from 6 to 33 the horizontal offsets
            // run from 3 to 36, so both strokes stay inside the 40-pixel cell.
            image.setPixel(196 + i + k, 120 + i, Color4B(90, 230, 90, 255));
            image.setPixel(196 + 39 - i + k, 120 + i, Color4B(90, 230, 90, 255));
        }
    }
    // White, so that setColor can tint it for the radial progress. The radius of 19 leaves a
    // one-pixel margin in its 40 x 40 frame.
    disc(image, 216, 188, 19, Color4B::WHITE);
    // All painting is finished before the image becomes a texture, and the frames below are
    // rectangles on that one texture.
    ax::Texture2D* texture = ax::TextureCache::getInstance()->addImage(&image, "gallery/sheet");
    ax::SpriteFrameCache* frames = ax::SpriteFrameCache::getInstance();
    auto add = [&](const char* name, Rect r) {
        frames->addSpriteFrame(ax::SpriteFrame::createWithTexture(texture, r), name);
    };
    for (int i = 0; i < 4; ++i) {
        // The temporary string lives until the call to add ends, so the pointer from c_str is
        // valid throughout it.
        add(("gallery_gem_" + std::to_string(i)).c_str(), Rect(float(64 * i), 0, 64, 64));
    }
    add("gallery_disc", Rect(196, 168, 40, 40));
    add("gallery_btn_normal", Rect(0, 68, 96, 48));
    add("gallery_btn_pressed", Rect(96, 68, 96, 48));
    add("gallery_btn_disabled", Rect(0, 120, 96, 48));
    add("gallery_panel", Rect(100, 120, 48, 48));
    add("gallery_check_bg", Rect(152, 120, 40, 40));
    add("gallery_check_cross", Rect(196, 120, 40, 40));
}

// Loose images by file-like name, for the widgets that load files.
void makeImages() {
    // The names look like paths but act as cache keys. The clipping, button and menu steps ask for
    // the same names later, so these images must be in the cache before those steps run.
    ax::TextureCache* cache = ax::TextureCache::getInstance();
    ax::Image a, b;
    a.initWithSize(160, 56, Color4B::TRANSPARENT);
    panel(a, 0, 0, 160, 56, 4, {255, 230, 150, 255}, {200, 120, 30, 255});
    cache->addImage(&a, "gallery/button.png");
    b.initWithSize(160, 56, Color4B::TRANSPARENT);
    panel(b, 0, 0, 160, 56, 4, {255, 230, 150, 255}, {150, 80, 10, 255});
    cache->addImage(&b, "gallery/button_pressed.png");
    ax::Image star;
    star.initWithSize(128, 128, Color4B::TRANSPARENT);
    for (int y = 0; y < 128; ++y) {  // a five-pointed star in alpha, for the stencil
        for (int x = 0; x < 128; ++x) {
            // 63.5 is the middle of 128 pixels and falls between two of them, so dx and dy are
            // never zero and the angle is always defined.
            float dx = float(x) - 63.5f, dy = float(y) - 63.5f;
            float angle = std::atan2(dy, dx), r = std::hypot(dx, dy);
            // The outline's radius swings five times per turn between 14 and 62: 62 at angle 0, a
            // tip, and 14 at 36 degrees, a notch. The tips stay within the 63.5 pixels available.
            float edge = 38 + 24 * std::cos(5 * angle);
            if (r < edge) {
                star.setPixel(x, y, Color4B(255, 255, 255, 255));
            }
        }
    }
    cache->addImage(&star, "gallery/star.png");
}

// Glyph cells drawn with the system font into an image: the fixture art of the bitmap-font and
// character-map labels.
struct GlyphSheet {
    ax::Image image;
    std::string fnt;
};

// Draws a glyph with a vertical gradient from top to bottom. The coverage becomes the alpha, so
// the alpha of the two colours is not used, and a glyph without pixels, such as a space, draws
// nothing.
void stamp(ax::Image& image, const ax::FontFreeType::GlyphBitmap& g, int x, int y, Color4B top,
           Color4B bottom) {
    for (int row = 0; row < g.height; ++row) {
        // A glyph of a single row would divide by zero, so it takes the top colour.
        float t = g.height > 1 ? float(row) / float(g.height - 1) : 0;
        Color4B c(uint8_t(top.r + (bottom.r - top.r) * t), uint8_t(top.g + (bottom.g - top.g) * t),
                  uint8_t(top.b + (bottom.b - top.b) * t), 255);
        for (int col = 0; col < g.width; ++col) {
            // Coverage is stored row by row with g.width bytes to a row.
            uint8_t a = g.coverage[size_t(row) * size_t(g.width) + size_t(col)];
            if (a > 0) {
                image.setPixel(x + col, y + row, Color4B(c.r, c.g, c.b, a));
            }
        }
    }
}

// A text-format bitmap font of A-Z, 0-9 and a few signs, gradient-coloured, one page.
bool makeBitmapFont(const std::string& dir, std::string& fntPath) {
    // Writes the page image and its description into dir. A missing font, a page that cannot be
    // saved or a file that cannot be opened gives false, and the caller then leaves the bitmap
    // labels out.
    std::string error;
    auto font = ax::FontFreeType::create("DejaVu Sans", 40, error);
    if (!font) {
        ax::log("gallery: %s", error.c_str());
        return false;
    }
    const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 !-:.";
    ax::Image page;
    page.initWithSize(512, 256, Color4B::TRANSPARENT);
    // The ascender serves as the baseline, measured down from the top of the line.
    int lineHeight = int(font->getLineHeight()), base = int(font->getAscender());
    std::string body;
    int x = 1, y = 1, rowHeight = 0;
    for (char ch : chars) {
        auto g = font->renderGlyph(uint32_t(ch));
        // Glyphs are packed in rows with a one-pixel gap. When the next one would pass the right
        // edge, a new row starts below the tallest glyph of the current one, so the row height has
        // to be reset here.
        if (x + g.width + 1 > 512) {
            x = 1;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        stamp(page, g, x, y, Color4B(255, 250, 160, 255), Color4B(255, 110, 40, 255));
        char line[200];
        // yoffset is the distance from the line's top to the glyph's top: with a base of 37 and a
        // bearing of 29 it is 8. The format holds whole numbers, so the advance is rounded.
        std::snprintf(line, sizeof line,
                      "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d "
                      "xadvance=%d page=0 chnl=15\n",
                      int(ch), x, y, g.width, g.height, g.bearingX, base - g.bearingY,
                      int(std::lround(g.advance)));
        body += line;
        x += g.width + 1;
        rowHeight = std::max(rowHeight, g.height);
    }
    // The description names the page without a folder, so both files have to lie in the same one.
    if (!page.saveToFile(dir + "/gallery_font.png")) {
        return false;
    }
    char head[300];
    // The count matches the body because each character adds one line, the space included: it has
    // no pixels but still needs its advance.
    std::snprintf(head, sizeof head,
                  "info face=\"Gallery\" size=40 bold=0 italic=0 charset=\"\" unicode=1\n"
                  "common lineHeight=%d base=%d scaleW=512 scaleH=256 pages=1 packed=0\n"
                  "page id=0 file=\"gallery_font.png\"\nchars count=%zu\n",
                  lineHeight, base, chars.size());
    fntPath = dir + "/gallery_font.fnt";
    std::FILE* f = std::fopen(fntPath.c_str(), "w");
    if (!f) {
        return false;
    }
    // The ids are character codes, so this pair pulls a V three pixels closer to an A before it.
    std::string all =
        std::string(head) + body + "kernings count=1\nkerning first=65 second=86 amount=-3\n";
    std::fwrite(all.data(), 1, all.size(), f);
    std::fclose(f);
    return true;
}

// Digits 0-9 as 32x44 cells with a dark backing, for the character-map label.
void makeDigitMap() {
    std::string error;
    auto font = ax::FontFreeType::create("DejaVu Sans Mono", 38, error);
    ax::Image map;
    map.initWithSize(320, 44, Color4B::TRANSPARENT);
    for (int d = 0; d < 10; ++d) {
        // The panel is inset by one pixel in its 32 x 44 cell, which keeps a clear line between
        // neighbouring digits.
        panel(map, d * 32 + 1, 1, 30, 42, 2, {120, 220, 255, 255}, {10, 30, 60, 255});
        // Without the font the cells keep their backing and simply show no digit.
        if (font) {
            auto g = font->renderGlyph(uint32_t('0' + d));
            // Centres the glyph in its cell: one 22 pixels wide starts (32 - 22) / 2 = 5 pixels
            // in.
            stamp(map, g, d * 32 + (32 - g.width) / 2, (44 - g.height) / 2,
                  Color4B(180, 255, 255, 255), Color4B(60, 200, 255, 255));
        }
    }
    ax::TextureCache::getInstance()->addImage(&map, "gallery/digits.png");
}

// The anchor makes (x, y) the text's bottom-left corner, and order 20 puts it above the other
// nodes. The answer may be null when no label could be made.
ax::Label* caption(ax::Node* parent, const std::string& text, float x, float y) {
    ax::Label* label = ax::Label::createWithSystemFont(text, "Arial", 22);
    if (label) {
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(x, y);
        label->setTextColor(Color4B(200, 210, 230, 255));
        parent->addChild(label, 20);
    }
    return label;
}

// Builds the whole screen once in init; afterwards update only turns the radial progress. The
// widget listeners all go through report, which writes to the status line.
class GalleryDemo : public ax::Scene {
public:
    bool init() override {
        if (!ax::Scene::init()) {
            return false;
        }
        // mkdtemp writes the final name into this array and returns a pointer to it, so the
        // pattern has to be a writable array. On failure tempDir_ stays empty and the bitmap font
        // is skipped.
        char pattern[] = "/tmp/arcshot-gallery-XXXXXX";
        if (const char* dir = mkdtemp(pattern)) {
            tempDir_ = dir;
        }
        // The three make steps come first because the add steps look up their textures and frames
        // by name. addText must also run before the temporary folder is deleted.
        makeSheet();
        makeImages();
        makeDigitMap();
        addBackground();
        addText();
        // The bitmap font is loaded (its page is a texture now): its files are no longer needed.
        if (!tempDir_.empty()) {
            // The overload with an error code does not throw on a file system error, so a failed
            // clean-up does not stop the demo.
            std::error_code ignored;
            std::filesystem::remove_all(tempDir_, ignored);
        }
        addSprites();
        addClipping();
        addProgress();
        addParticles();
        addButtons();
        addCheckBoxAndField();
        addPageView();
        addMenu();
        status_ = caption(this, "Tap the widgets: events show here.", 40, 16);
        scheduleUpdate();
        return true;
    }

    void update(float dt) override {
        time_ += dt;
        if (radial_) {
            // Advances 20 percent a second from 35 and wraps at 100: after four seconds 115
            // becomes 15.
            radial_->setPercentage(std::fmod(35 + time_ * 20, 100));
        }
    }

private:
    void report(const std::string& what) {
        // Until init reaches its last steps there is no status line, and its creation can fail, so
        // a report may have nowhere to go.
        if (status_) {
            status_->setString(what);
        }
    }

    void addBackground() {
        auto* bg = ax::DrawNode::create();
        bg->drawSolidRect(Vec2(0, 0), Vec2(1920, 1080), ax::Color4F(0.09f, 0.1f, 0.14f, 1));
        for (int i = 0; i < 3; ++i) {  // section bands
            // The bands start at y 60, 400 and 740 and are 320 high with gaps of 20. The section
            // captions at 300, 640 and 990 sit near the top of each.
            float y = 60 + 340 * float(i);
            bg->drawSolidRect(Vec2(20, y), Vec2(1900, y + 320), ax::Color4F(0.13f, 0.15f, 0.2f, 1));
        }
        addChild(bg, -10);
    }

    void addText() {
        caption(this, "Labels", 40, 1030 - 40);
        ax::Label* title = ax::Label::createWithSystemFont("Engine gallery", "Arial", 54);
        title->setAnchorPoint(Vec2(0, 0.5f));
        title->setPosition(40, 920);
        title->setTextColor(Color4B(255, 255, 255, 255));
        addChild(title);

        ax::Label* chinese = ax::Label::createWithSystemFont(
            "系统字体：中文文字显示正常，自动换行也没问题。", "Arial", 36, ax::Size(460, 0),
            ax::TextHAlignment::LEFT);
        chinese->setAnchorPoint(Vec2(0, 1));
        // With the anchor at the top left, wrapped lines grow downwards from y 880 whatever their
        // number.
        chinese->setPosition(40, 880);
        chinese->setTextColor(Color4B(255, 220, 120, 255));
        addChild(chinese);

        ax::Label* aligned = ax::Label::createWithSystemFont(
            "Right aligned\nin a 300 x 120 box", "Arial", 26, ax::Size(300, 120),
            ax::TextHAlignment::RIGHT, ax::TextVAlignment::CENTER);
        aligned->setAnchorPoint(Vec2(0, 1));
        aligned->setPosition(540, 880);
        aligned->setTextColor(Color4B(150, 230, 255, 255));
        addChild(aligned);
        auto* box = ax::DrawNode::create();
        // Traces the label's own box, 300 x 120 with its top-left corner at (540, 880), so the
        // alignment can be checked by eye.
        box->drawRect(Vec2(540, 760), Vec2(840, 880), ax::Color4F(0.5f, 0.6f, 0.8f, 0.7f));
        addChild(box);

        std::string fnt;
        if (!tempDir_.empty() && makeBitmapFont(tempDir_, fnt)) {
            ax::Label* bm = ax::Label::createWithBMFont(fnt, "BITMAP FONT: 1-2-3!");
            if (bm) {
                bm->setAnchorPoint(Vec2(0, 0.5f));
                bm->setPosition(900, 930);
                addChild(bm);
                ax::Label* small = ax::Label::createWithBMFont(fnt, "SCALED AND WRAPPED AT 260",
                                                               ax::TextHAlignment::CENTER, 260);
                // The font file declares size 40, so 24 shows the glyphs at 0.6 of their drawn
                // size.
                small->setBMFontSize(24);
                small->setAnchorPoint(Vec2(0, 1));
                small->setPosition(900, 890);
                addChild(small);
            }
        }
        // A character's cell is its distance from '0' times the cell width, so '7' starts at x
        // 224. The cell size must match the one used in makeDigitMap.
        ax::LabelAtlas* digits =
            ax::LabelAtlas::create("0123456789", "gallery/digits.png", 32, 44, '0');
        if (digits) {
            digits->setPosition(1480, 900);
            addChild(digits);
            ax::LabelAtlas* score =
                ax::LabelAtlas::create("2048", "gallery/digits.png", 32, 44, '0');
            score->setPosition(1480, 800);
            score->setScale(1.5f);
            addChild(score);
        }
        caption(this, "system font (CJK fallback) / aligned box / bitmap font / character map", 300,
                1030 - 40);
    }

    void addSprites() {
        caption(this, "Sheet sprites and nine-slice panels", 40, 680 - 40);
        for (int i = 0; i < 8; ++i) {
            // Eight sprites share four frames: the second four are the same gems mirrored, each
            // turned 20 degrees further than the one before, and every odd one is smaller.
            auto* gem =
                ax::Sprite::createWithSpriteFrameName("gallery_gem_" + std::to_string(i % 4));
            gem->setPosition(80 + 70 * float(i), 560);
            gem->setRotation(float(i * 20));
            gem->setScale(i % 2 ? 0.8f : 1.0f);
            gem->setFlippedX(i >= 4);
            addChild(gem);
        }
        const ax::Size sizes[] = {{220, 140}, {120, 60}, {300, 60}};
        const Vec2 places[] = {{150, 420}, {340, 460}, {420, 400}};
        for (int i = 0; i < 3; ++i) {
            auto* nine =
                ax::Scale9Sprite::createWithSpriteFrameName("gallery_panel", Rect(10, 10, 28, 28));
            nine->setPreferredSize(sizes[i]);
            nine->setPosition(places[i]);
            addChild(nine);
        }
    }

    void addClipping() {
        caption(this, "Clipping (alpha threshold)", 640, 680 - 40);
        auto* stencil = ax::Sprite::create("gallery/star.png");
        stencil->setScale(2);
        auto* clip = ax::ClippingNode::create(stencil);
        // The star's pixels are either clear or opaque, so any threshold between the two cuts
        // along its outline instead of along the square image.
        clip->setAlphaThreshold(0.5f);
        clip->setPosition(780, 480);
        auto* stripes = ax::DrawNode::create();
        for (int i = 0; i < 14; ++i) {
            // Stripes 10 wide start every 20 units from -140 to 120, so the background shows
            // between them.
            float x = -140 + 20 * float(i);
            stripes->drawSolidRect(
                Vec2(x, -140), Vec2(x + 10, 140),
                i % 2 ? ax::Color4F(0.3f, 0.8f, 1, 1) : ax::Color4F(1, 0.4f, 0.6f, 1));
        }
        clip->addChild(stripes);
        // Only the stripes turn, once in eight seconds; the stencil stays still, which shows that
        // the clip does not follow its content.
        stripes->runAction(ax::RepeatForever::create(ax::RotateBy::create(8, 360)));
        addChild(clip);
    }

    void addProgress() {
        caption(this, "Bars and radial progress", 980, 680 - 40);
        ax::Image white;
        white.initWithSize(4, 4, Color4B::WHITE);
        ax::Texture2D* tex = ax::TextureCache::getInstance()->addImage(&white, "gallery/white");
        struct Bar {
            ax::ProgressTimer::Type type;
            Vec2 mid, rate, pos, scale;
            ax::Color3B colour;
            float percent;
        };
        // The midpoint is where the fill starts and the rate is the axis it grows along: the first
        // bar fills from the left, the second from the right and the third from the bottom.
        const Bar bars[] = {
            {ax::ProgressTimer::Type::BAR, {0, 0}, {1, 0}, {1100, 580}, {50, 6}, {80, 220, 80}, 75},
            {ax::ProgressTimer::Type::BAR, {1, 0}, {1, 0}, {1100, 530}, {50, 6}, {220, 80, 80}, 40},
            {ax::ProgressTimer::Type::BAR,
             {0, 0},
             {0, 1},
             {1260, 480},
             {6, 30},
             {80, 120, 240},
             60},
            {ax::ProgressTimer::Type::RADIAL,
             {0.5f, 0.5f},
             {1, 1},
             {1120, 440},
             {2, 2},
             {240, 200, 60},
             35},
        };
        for (const Bar& b : bars) {
            // The radial one sweeps over a white disc of the sheet, the bars fill white quads.
            bool radial = b.type == ax::ProgressTimer::Type::RADIAL;
            // Called twice per entry, because the backing and the progress timer each need a
            // sprite of their own.
            auto make = [&] {
                return radial ? ax::Sprite::createWithSpriteFrameName("gallery_disc")
                              : ax::Sprite::createWithTexture(tex);
            };
            auto* back = make();
            // A dark copy at full size lies behind the coloured one and shows the part not yet
            // filled.
            back->setColor(ax::Color3B(50, 55, 70));
            back->setPosition(b.pos);
            // The white image is 4 x 4, so a scale of 50 by 6 makes a bar of 200 x 24.
            back->setScale(b.scale.x, b.scale.y);
            addChild(back);
            auto* sprite = make();
            sprite->setColor(b.colour);
            auto* p = ax::ProgressTimer::create(sprite);
            p->setType(b.type);
            p->setMidpoint(b.mid);
            p->setBarChangeRate(b.rate);
            p->setPercentage(b.percent);
            p->setColor(b.colour);
            p->setPosition(b.pos);
            p->setScale(b.scale.x, b.scale.y);
            addChild(p);
            if (b.type == ax::ProgressTimer::Type::RADIAL) {
                // Kept for update, which starts from the same 35 percent, so the sweep begins
                // without a jump.
                radial_ = p;
            }
        }
    }

    void addParticles() {
        caption(this, "Particles", 1400, 680 - 40);
        ax::EmitterConfig c;
        c.maxParticles = 250;
        c.life = 1.4f;
        c.lifeVar = 0.4f;
        c.angle = 90;
        c.angleVar = 25;
        // At 260 upwards against a gravity of 300 an average particle rises for about 0.87 seconds
        // and some 113 units, then falls back.
        c.speed = 260;
        c.speedVar = 60;
        c.gravity = Vec2(0, -300);
        c.startSize = 34;
        c.endSize = 6;
        c.startColor = ax::Color4F(1, 0.7f, 0.2f, 1);
        // The alpha ends at zero, so particles fade out before they are removed.
        c.endColor = ax::Color4F(1, 0.2f, 0.1f, 0);
        c.blendDst = 1;  // additive
        auto* fountain = ax::ParticleSystem::createWithConfig(c, nullptr);
        if (fountain) {
            fountain->setPosition(1650, 420);
            addChild(fountain, 5);
            // Run the emitter ahead so that the first frames already show a full fountain.
            for (int i = 0; i < 40; ++i) {
                // Forty steps of 0.05 make two seconds, more than the longest life of 1.8, so
                // particles of every age are present.
                fountain->update(0.05f);
            }
        }
    }

    void addButtons() {
        using ax::ui::Button;
        using ax::ui::Widget;
        caption(this, "Buttons", 40, 340 - 40);
        Button* files = Button::create("gallery/button.png", "gallery/button_pressed.png");
        files->setTitleText("Files");
        files->setTitleFontSize(26);
        files->setPosition(130, 220);
        files->addClickEventListener([this](ax::Ref*) { report("Button from files: click"); });
        addChild(files);

        Button* frames = Button::create("gallery_btn_normal", "gallery_btn_pressed",
                                        "gallery_btn_disabled", Widget::TextureResType::PLIST);
        frames->setScale9Enabled(true);
        // The insets leave 10 pixels on each side of the 96 x 48 frame, enough to keep its 6-pixel
        // border from being stretched at 220 x 64.
        frames->setCapInsets(Rect(10, 10, 76, 28));
        frames->setContentSize(ax::Size(220, 64));
        frames->setTitleText("Nine-slice 按钮");
        frames->setTitleFontSize(26);
        frames->setPosition(340, 220);
        frames->addTouchEventListener([this](ax::Ref*, Widget::TouchEventType t) {
            // Indexed by the event's number, so the order must follow TouchEventType, and a value
            // added to that enum needs a name here.
            static const char* names[] = {"began", "moved", "ended", "cancelled"};
            report(std::string("Sheet button: ") + names[int(t)]);
        });
        addChild(frames);

        // No disabled frame is named, so this button shows how the widget looks disabled without
        // one.
        Button* disabled =
            Button::create("gallery_btn_normal", "", "", Widget::TextureResType::PLIST);
        disabled->setTitleText("Off");
        disabled->setTitleFontSize(24);
        disabled->setEnabled(false);
        disabled->setPosition(130, 130);
        addChild(disabled);
        caption(this, "(disabled: grey)", 200, 118);
    }

    void addCheckBoxAndField() {
        using ax::ui::CheckBox;
        caption(this, "Check box and text field", 520, 340 - 40);
        CheckBox* box = CheckBox::create("gallery_check_bg", "gallery_check_cross",
                                         ax::ui::Widget::TextureResType::PLIST);
        // Set before the listener is attached, so the starting state is not reported as an event.
        box->setSelected(true);
        box->setPosition(560, 220);
        box->addEventListener([this](ax::Ref*, CheckBox::EventType e) {
            report(e == CheckBox::EventType::SELECTED ? "Check box: selected"
                                                      : "Check box: unselected");
        });
        addChild(box);
        caption(this, "Sound on", 590, 208);

        // The panel is added before the field and shares its centre, so it shows as a frame 10
        // units wider on the left and right and 5 above and below.
        auto* back =
            ax::Scale9Sprite::createWithSpriteFrameName("gallery_panel", Rect(10, 10, 28, 28));
        back->setPreferredSize(ax::Size(360, 60));
        back->setPosition(720, 130);
        addChild(back);
        auto* field = ax::ui::TextField::create("Tap and type your name", "Arial", 26);
        field->setContentSize(ax::Size(340, 50));
        field->setPosition(720, 130);
        field->setMaxLengthEnabled(true);
        field->setMaxLength(16);
        // The field holds this listener itself, so the captured pointer is valid whenever it is
        // called. Events other than gaining and losing focus are ignored.
        field->addEventListener([this, field](ax::Ref*, ax::ui::TextField::EventType e) {
            if (e == ax::ui::TextField::EventType::ATTACH_WITH_IME) {
                report("Text field: focused");
            } else if (e == ax::ui::TextField::EventType::DETACH_WITH_IME) {
                report("Text field: done (" + field->getString() + ")");
            }
        });
        addChild(field);
        auto* password = ax::ui::TextField::create("password", "Arial", 26);
        password->setPasswordEnabled(true);
        password->setString("secret");
        password->setPosition(720, 70);
        addChild(password);
    }

    void addPageView() {
        caption(this, "Page view (drag)", 960, 340 - 40);
        auto* view = ax::ui::PageView::create();
        // With the anchor at the bottom left, the view covers (960, 70) to (1380, 290), just below
        // its caption at y 300.
        view->setAnchorPoint(Vec2());
        view->setContentSize(ax::Size(420, 220));
        view->setPosition(960, 70);
        const ax::Color4F colours[] = {
            {0.3f, 0.25f, 0.5f, 1}, {0.2f, 0.45f, 0.35f, 1}, {0.5f, 0.3f, 0.2f, 1}};
        for (int i = 0; i < 3; ++i) {
            auto* page = ax::ui::Widget::create();
            view->addPage(page);
            auto* fill = ax::DrawNode::create();
            // The fill repeats the view's content size; the two have to change together or a page
            // would not cover the view.
            fill->drawSolidRect(Vec2(), Vec2(420, 220), colours[i]);
            page->addChild(fill);
            ax::Label* label = ax::Label::createWithSystemFont(
                "第 " + std::to_string(i + 1) + " 页 / Page " + std::to_string(i + 1), "Arial", 30);
            label->setPosition(210, 130);
            page->addChild(label);
        }
        view->setIndicatorEnabled(true);
        view->addEventListener([this, view](ax::Ref*, ax::ui::PageView::EventType) {
            // Page indices start at 0, while the page labels start at 1.
            report("Page view: page " + std::to_string(view->getCurrentPageIndex() + 1));
        });
        addChild(view);
    }

    void addMenu() {
        using namespace ax::ui;
        caption(this, "Menu", 1440, 340 - 40);
        ax::Label* text = ax::Label::createWithSystemFont("Menu label item", "Arial", 30);
        auto* labelItem =
            MenuItemLabel::create(text, [this](ax::Ref*) { report("Menu: label item"); });
        auto* imageItem = MenuItemImage::create("gallery/button.png", "gallery/button_pressed.png",
                                                [this](ax::Ref*) { report("Menu: image item"); });
        // Takes its pictures from the sheet by frame name, gem 2 at rest and gem 3 when pressed;
        // the item above uses the cached images instead.
        auto* gemItem = MenuItemImage::create(
            "gallery_gem_2", "gallery_gem_3", "", [this](ax::Ref*) { report("Menu: sprite item"); },
            MenuItemImage::Source::FRAME);
        Menu* menu = Menu::createWithItems({labelItem, imageItem, gemItem});
        menu->alignItemsVerticallyWithPadding(12);
        menu->setPosition(1640, 180);
        addChild(menu);
    }

    std::string tempDir_;
    // status_ and radial_ are plain pointers to children of this scene and stay null until init
    // has created them.
    ax::Label* status_ = nullptr;
    ax::ProgressTimer* radial_ = nullptr;
    float time_ = 0;
};

arcshot_host::DemoRegistry::Entry reg("gallery", [](const std::vector<std::string>&) -> ax::Scene* {
    return ax::createAutoreleased<GalleryDemo>();
});

}  // namespace
