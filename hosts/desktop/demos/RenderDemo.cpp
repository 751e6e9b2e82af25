// arcshot --demo render [COUNT]: the display nodes at work on generated art: COUNT sprites from
// one sheet (default 2000) drifting and spinning, a frame animation, nine-slice panels, bars and
// a radial progress, a clipped panel, shapes, and a particle fountain. A tap drops a dot.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "DemoRegistry.h"
#include "actions/Animate.h"
#include "actions/Animation.h"
#include "actions/RepeatForever.h"
#include "actions/RotateBy.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/Touch.h"
#include "renderer/Image.h"
#include "renderer/Texture2D.h"
#include "scene/ClippingNode.h"
#include "scene/DrawNode.h"
#include "scene/EventDispatcher.h"
#include "scene/ParticleSystem.h"
#include "scene/ProgressTimer.h"
#include "scene/Scale9Sprite.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"

namespace {

// Sixteen 64 x 64 discs of different hues on one 256 x 256 sheet.
ax::Texture2D* makeSheet() {
    // Pixels are computed on the CPU and uploaded once as a texture; every disc in the demo is a
    // cell of this one sheet.
    ax::Image image;
    image.initWithSize(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // Cells run row by row from the top left of the image: pixel (70, 130) is in column 1
            // of row 2, so cell 2 * 4 + 1 = 9.
            int cell = (y / 64) * 4 + x / 64;
            // A 64-pixel cell has its centre between pixels 31 and 32, hence 31.5.
            float dx = float(x % 64) - 31.5f, dy = float(y % 64) - 31.5f;
            float r = std::sqrt(dx * dx + dy * dy);
            // Alpha fades over the outer four pixels for a smooth rim: full up to a distance of
            // about 26, 128 at 28 and 0 from 30 on. The clamp must come before the cast, since
            // values outside 0 to 255 don't fit a uint8_t.
            auto a = uint8_t(std::clamp((30 - r) * 64, 0.0f, 255.0f));
            // The cell number becomes an angle around the colour circle; red, green and blue read
            // the same cosine a third of a turn apart, and 128 + 127 * cos stays within 1 to 255.
            float h = float(cell) / 16 * 6.283f;
            image.setPixel(x, y,
                           ax::Color4B(uint8_t(128 + 127 * std::cos(h)),
                                       uint8_t(128 + 127 * std::cos(h + 2.094f)),
                                       uint8_t(128 + 127 * std::cos(h + 4.189f)), a));
        }
    }
    return ax::Texture2D::createWithImage(&image);
}

// Cuts cell i out of the sheet with the numbering used in makeSheet: i = 6 gives column 2, row 1,
// so the rectangle starts at (128, 64). The index isn't checked, so callers keep it within 0 to
// 15.
ax::SpriteFrame* cell(ax::Texture2D* sheet, int i) {
    return ax::SpriteFrame::createWithTexture(
        sheet, ax::Rect(float(i % 4 * 64), float(i / 4 * 64), 64, 64));
}

// A framed panel image: light border, darker body, for the nine-slice sprites.
ax::Texture2D* makePanel() {
    ax::Image image;
    image.initWithSize(48, 48, ax::Color4B(40, 60, 110, 230));
    for (int i = 0; i < 48; ++i) {
        // The border is four pixels thick, which keeps it inside the eight-pixel margins that
        // addPanels leaves around the stretched centre.
        for (int k = 0; k < 4; ++k) {
            image.setPixel(i, k, ax::Color4B::WHITE);
            image.setPixel(i, 47 - k, ax::Color4B::WHITE);
            image.setPixel(k, i, ax::Color4B::WHITE);
            image.setPixel(47 - k, i, ax::Color4B::WHITE);
        }
    }
    return ax::Texture2D::createWithImage(&image);
}

class RenderDemo : public ax::Scene {
public:
    bool init(int count) {
        if (!ax::Scene::init()) {
            return false;
        }
        // The sheet comes first because the sprites, the animated disc and the clipped panel all
        // cut their frames from it.
        sheet_ = makeSheet();
        for (int i = 0; i < count; ++i) {
            auto* s = ax::Sprite::createWithSpriteFrame(cell(sheet_, i % 16));
            // The two step sizes scatter the sprites over 1920 x 1080 without random numbers, so
            // each run starts alike: i = 100 lands at (1780, 980).
            s->setPosition(float(i * 37 % 1920), float(i * 53 % 1080));
            s->setScale(0.5f);
            // The negative z-order also marks a sprite as drifting: update() moves exactly the
            // children below zero, so other nodes placed there would start to move too.
            addChild(s, -1);
        }
        addPanels();
        addProgress();
        addClip();
        addShapesAndParticles();
        auto* listener = ax::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](ax::Touch* touch, ax::Event*) {
            // Dots are added to the node that already holds the shapes and are never cleared. That
            // node stays at the scene's origin, so the touch location is used without conversion.
            dots_->drawDot(touch->getLocation(), 12, ax::Color4F(1, 1, 0, 1));
            return true;
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
        scheduleUpdate();
        return true;
    }

    void update(float dt) override {
        time_ += dt;
        // The bars fill in four seconds and start again: at 5 s, 125 wraps to 25 percent.
        float p = std::fmod(time_ * 25, 100);
        for (ax::ProgressTimer* bar : bars_) {
            bar->setPercentage(p);
        }
        for (ax::Node* child : getChildren()) {
            if (child->getLocalZOrder() < 0) {
                // Sprites leaving on the right re-enter on the left by the distance they overshot:
                // 1921 becomes 1.
                child->setPositionX(std::fmod(child->getPositionX() + 60 * dt, 1920));
            }
        }
    }

private:
    void addPanels() {
        ax::Texture2D* panel = makePanel();
        auto frame = ax::SpriteFrame::createWithTexture(panel, ax::Rect(0, 0, 48, 48));
        const ax::Size sizes[] = {{560, 300}, {300, 120}, {120, 300}};
        const ax::Vec2 places[] = {{320, 880}, {320, 640}, {720, 760}};
        for (int i = 0; i < 3; ++i) {
            // The inner 32 x 32 rectangle stretches, while the eight pixels around it keep the
            // frame's corners undistorted at each of the three sizes.
            auto* s = ax::Scale9Sprite::createWithSpriteFrame(frame, ax::Rect(8, 8, 32, 32));
            s->setPreferredSize(sizes[i]);
            s->setPosition(places[i]);
            addChild(s);
        }
        // The animated disc cycles through the sheet's cells.
        auto* anim = ax::Animation::create();
        for (int i = 0; i < 16; ++i) {
            anim->addSpriteFrame(cell(sheet_, i));
        }
        // Sixteen frames at 0.08 s make one cycle of 1.28 s.
        anim->setDelayPerUnit(0.08f);
        auto* runner = ax::Sprite::createWithSpriteFrame(cell(sheet_, 0));
        runner->setScale(2);
        runner->setPosition(320, 880);
        runner->runAction(ax::RepeatForever::create(ax::Animate::create(anim)));
        addChild(runner);
    }

    void addProgress() {
        ax::Image white;
        white.initWithSize(4, 4, ax::Color4B::WHITE);
        ax::Texture2D* tex = ax::Texture2D::createWithImage(&white);
        struct Bar {
            ax::ProgressTimer::Type type;
            ax::Vec2 mid, rate, pos, scale;
            ax::Color3B colour;
        };
        // The midpoint picks the side a bar grows from and the rate picks its axis: the first
        // fills from the left, the second from the right, the third upwards. The scale applies to
        // a 4 x 4 texture, so {100, 8} gives 400 x 32 pixels.
        const Bar bars[] = {
            {ax::ProgressTimer::Type::BAR, {0, 0}, {1, 0}, {1000, 960}, {100, 8}, {80, 220, 80}},
            {ax::ProgressTimer::Type::BAR, {1, 0}, {1, 0}, {1000, 900}, {100, 8}, {220, 80, 80}},
            {ax::ProgressTimer::Type::BAR, {0, 0}, {0, 1}, {1260, 880}, {8, 40}, {80, 80, 220}},
            {ax::ProgressTimer::Type::RADIAL,
             {0.5f, 0.5f},
             {1, 1},
             {1420, 880},
             {30, 30},
             {240, 200, 60}},
        };
        for (const Bar& b : bars) {
            auto* sprite = ax::Sprite::createWithTexture(tex);
            sprite->setColor(b.colour);
            auto* p = ax::ProgressTimer::create(sprite);
            p->setType(b.type);
            p->setMidpoint(b.mid);
            p->setBarChangeRate(b.rate);
            p->setColor(b.colour);
            p->setPosition(b.pos);
            p->setScale(b.scale.x, b.scale.y);
            addChild(p);
            bars_.push_back(p);
        }
    }

    void addClip() {
        auto* stencil = ax::DrawNode::create();
        stencil->drawSolidCircle(ax::Vec2(), 160, 0, 64, ax::Color4F::WHITE);
        auto* clip = ax::ClippingNode::create(stencil);
        clip->setPosition(1700, 300);
        for (int i = 0; i < 40; ++i) {
            auto* s = ax::Sprite::createWithSpriteFrame(cell(sheet_, i % 16));
            // Eight columns and five rows reach from (-175, -140) to (175, 140). The corners lie
            // about 224 from the centre, well outside the stencil's radius of 160, so the clipping
            // can be seen.
            s->setPosition(float(i % 8 * 50 - 175), float(i / 8 * 70 - 140));
            clip->addChild(s);
        }
        clip->runAction(ax::RepeatForever::create(ax::RotateBy::create(4, 360)));
        addChild(clip);
    }

    void addShapesAndParticles() {
        dots_ = ax::DrawNode::create();
        dots_->drawRect(ax::Vec2(40, 40), ax::Vec2(1880, 1040), ax::Color4F(1, 1, 1, 0.6f));
        const ax::Vec2 tri[3] = {{900, 200}, {1100, 200}, {1000, 380}};
        dots_->drawPolygon(tri, 3, ax::Color4F(0.2f, 0.6f, 1, 0.6f), 3, ax::Color4F::WHITE);
        dots_->drawCircle(ax::Vec2(1000, 500), 80, 0, 48, true, ax::Color4F::GREEN);
        // Order 10 keeps the shapes and new dots above the fountain at 5 and the other nodes.
        addChild(dots_, 10);

        ax::EmitterConfig c;
        c.maxParticles = 300;
        c.life = 1.6f;
        c.lifeVar = 0.4f;
        c.angle = 90;
        c.angleVar = 20;
        // A particle shot straight up at 380 against a gravity of 400 climbs about 180 pixels in
        // 0.95 s, then falls back before its life ends.
        c.speed = 380;
        c.speedVar = 60;
        c.gravity = ax::Vec2(0, -400);
        c.startSize = 40;
        c.endSize = 6;
        c.startColor = ax::Color4F(1, 0.6f, 0.1f, 1);
        c.endColor = ax::Color4F(1, 0.1f, 0.1f, 0);
        c.blendDst = 1;  // additive
        auto* fountain = ax::ParticleSystem::createWithConfig(c, nullptr);
        fountain->setPosition(600, 120);
        addChild(fountain, 5);
    }

    ax::Texture2D* sheet_ = nullptr;
    ax::DrawNode* dots_ = nullptr;
    // Plain pointers: the scene owns the timers as children, and none is removed while the demo
    // runs.
    std::vector<ax::ProgressTimer*> bars_;
    float time_ = 0;
};

arcshot_host::DemoRegistry::Entry reg(
    "render", [](const std::vector<std::string>& args) -> ax::Scene* {
        // Text that isn't a number reads as 0, and negative counts are raised to 0 below; either
        // way the demo runs without drifting sprites.
        int count = args.empty() ? 2000 : std::atoi(args[0].c_str());
        return ax::createAutoreleased<RenderDemo>(std::max(0, count));
    });

}  // namespace
