/*
 * Turns an armature's current pose into textured quads, and hands its events to listeners. Drawing
 * and measuring share one path: collectQuads walks the slots, recurses into child armatures and
 * appends to a flat list, which draw sends to the renderer and getArmatureBounds measures. Both
 * clear and refill the same quads_ buffer, so its contents last only until the next of these
 * calls. The y flip is applied once, in the matrix the outermost call passes down.
 */
#include "skeleton/ArmatureDisplay.h"

#include <algorithm>
#include <array>
#include <limits>

#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "skeleton/WorldClock.h"

namespace ax {

namespace {

// Multipliers are held to 0..1, so a slot can darken or fade the tint it receives but not brighten
// it. A parent alpha of 0.5 and a slot alpha of 0.5 give 0.25.
Color4F tintOf(const ColorTransform& c, const Color4F& parent) {
    auto clamp01 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return {parent.r * clamp01(c.redMultiplier), parent.g * clamp01(c.greenMultiplier),
            parent.b * clamp01(c.blueMultiplier), parent.a * clamp01(c.alphaMultiplier)};
}

// Corners of an image display in display space (y down) and their atlas coordinates.
void imageQuad(const Slot::Display& d, const AffineTransform& toTarget, const Color4F& color,
               bool additive, std::vector<SkeletonQuad>& out) {
    const SubTextureData& tex = *d.texture;
    const TextureAtlasData& atlas = *d.atlas;
    // Atlas pixels are divided by the atlas scale, so a 200 pixel frame in an atlas of scale 2 is
    // drawn 100 units wide.
    float inv = 1.0f / atlas.scale;
    Size frame = tex.frameSize() * inv;
    Size region = tex.regionSize() * inv;
    // The pivot is measured on the untrimmed frame so that trimming never moves an image.
    float x0 = -d.data.pivot.x * frame.width;
    float y0 = -d.data.pivot.y * frame.height;
    // The frame origin is subtracted, so a negative one moves the quad inward. With a pivot of
    // 0.5, a frame 100 pixels wide, scale 2 and a frame origin of -10, x0 goes from -25 to -20.
    if (tex.trimmed) {
        x0 -= tex.frame.origin.x * inv;
        y0 -= tex.frame.origin.y * inv;
    }
    SkeletonQuad q;
    // Top-left, top-right, bottom-left, bottom-right. The uv entries below use the same order, and
    // draw reorders both with one index table.
    const Vec2 corners[4] = {{x0, y0},
                             {x0 + region.width, y0},
                             {x0, y0 + region.height},
                             {x0 + region.width, y0 + region.height}};
    for (int i = 0; i < 4; ++i) {
        q.position[i] = toTarget.apply(corners[i]);
    }
    // Without a size in the file the renderer divides by the image's own size.
    float iw = atlas.width > 0 ? 1.0f / atlas.width : 1;
    float ih = atlas.height > 0 ? 1.0f / atlas.height : 1;
    const Rect& r = tex.region;
    // Fractions of the unrotated image (right, down) -> atlas pixels.
    auto atlasUv = [&](float fu, float fv) {
        // For a rotated region at (10, 20) sized 30 by 50, the image's top-left corner reads pixel
        // (40, 20) and its top-right corner (40, 70).
        if (tex.rotated) {
            // Stored turned a quarter clockwise: the image's top row is the region's right column.
            return Vec2((r.origin.x + (1 - fv) * r.size.width) * iw,
                        (r.origin.y + fu * r.size.height) * ih);
        }
        return Vec2((r.origin.x + fu * r.size.width) * iw, (r.origin.y + fv * r.size.height) * ih);
    };
    q.uv[0] = atlasUv(0, 0);
    q.uv[1] = atlasUv(1, 0);
    q.uv[2] = atlasUv(0, 1);
    q.uv[3] = atlasUv(1, 1);
    q.color = color;
    q.atlas = &atlas;
    q.additive = additive;
    out.push_back(q);
}

}  // namespace

ArmatureDisplay* ArmatureDisplay::create(std::unique_ptr<Armature> armature) {
    return createAutoreleased<ArmatureDisplay>(&ArmatureDisplay::initWithArmature,
                                               std::move(armature));
}

// Refusing a null armature here is what lets the other methods use armature_ without checking it.
bool ArmatureDisplay::initWithArmature(std::unique_ptr<Armature> armature) {
    if (!armature || !Node::init()) {
        return false;
    }
    armature_ = std::move(armature);
    armature_->setDisplay(this);
    return true;
}

// The armature is still empty when init failed, hence the check. The releases balance the one
// retain per path in textureFor.
ArmatureDisplay::~ArmatureDisplay() {
    if (armature_) {
        armature_->setDisplay(nullptr);
    }
    for (auto& [path, texture] : textures_) {
        texture->release();
    }
}

int ArmatureDisplay::addEventListener(const std::string& type, EventCallback callback) {
    // One counter serves all event types and ids are not reused, so an id alone is enough to find
    // its listener.
    int id = nextListenerId_++;
    listeners_[type].push_back({id, std::move(callback)});
    return id;
}

void ArmatureDisplay::removeEventListener(const std::string& type) {
    listeners_.erase(type);
}

void ArmatureDisplay::removeEventListenerById(int id) {
    for (auto& [type, list] : listeners_) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [id](const Listener& l) { return l.id == id; }),
                   list.end());
    }
}

bool ArmatureDisplay::hasEventListener(const std::string& type) const {
    auto it = listeners_.find(type);
    // Removing by id can leave an empty list behind under its type, so finding the key does not
    // prove there is a listener.
    return it != listeners_.end() && !it->second.empty();
}

void ArmatureDisplay::dispatchArmatureEvent(const ArmatureEvent& event) {
    auto it = listeners_.find(event.type);
    if (it == listeners_.end()) {
        return;
    }
    // Callbacks may add or remove listeners: call a copy, skipping ones removed meanwhile.
    std::vector<Listener> copy = it->second;
    for (const Listener& l : copy) {
        // Looked up again for each listener, because a callback may have erased this type's list
        // and left the earlier iterator dangling. Listeners added during the dispatch are not in
        // the copy and wait for the next event.
        auto now = listeners_.find(event.type);
        if (now == listeners_.end()) {
            return;
        }
        bool alive = std::any_of(now->second.begin(), now->second.end(),
                                 [&](const Listener& x) { return x.id == l.id; });
        if (alive) {
            l.callback(event);
        }
    }
}

Vec2 ArmatureDisplay::getBonePosition(const std::string& boneName) const {
    const Bone* bone = armature_->getBone(boneName);
    if (!bone) {
        return Vec2();
    }
    Vec2 p = bone->getGlobalPosition();
    return Vec2(p.x, -p.y);
}

void ArmatureDisplay::dispose() {
    // Leaving the parent may drop the last outside reference; this one keeps the node alive until
    // the end of the method. The armature itself stays until the destructor.
    retain();
    if (WorldClock* clock = armature_->getClock()) {
        clock->remove(armature_.get());
    }
    armature_->getAnimation()->stop();
    listeners_.clear();
    removeFromParent();
    release();
}

void ArmatureDisplay::collectQuads(const AffineTransform& armatureToTarget, const Color4F& tint,
                                   std::vector<SkeletonQuad>& out) const {
    for (const auto& slot : armature_->getSlots()) {
        const Slot::Display* d = slot->getCurrentDisplay();
        if (!slot->isVisible() || !d) {
            continue;
        }
        Color4F color = tintOf(slot->getColor(), tint);
        // A fully transparent slot also skips its child armature, since the child would inherit
        // the zero alpha.
        if (color.a <= 0) {
            continue;
        }
        AffineTransform m = AffineTransform::concat(slot->getDisplayMatrix(), armatureToTarget);
        // The child appends to the same list at this point, so its images land between those of
        // the slots before and after this one. The matrix passed down already holds the flip, and
        // the slot's colour becomes the child's tint.
        if (d->child) {
            d->child->collectQuads(m, color, out);
        } else if (d->data.drawsTexture() && d->texture && d->atlas) {
            imageQuad(*d, m, color, slot->getData().blendMode == "add", out);
        }
    }
}

Rect ArmatureDisplay::getArmatureBounds() const {
    quads_.clear();
    // White stands in for the node's own colour, so a node faded to zero still has its full
    // bounds. Slots that are hidden or transparent themselves are left out.
    collectQuads(flipY(), Color4F::WHITE, quads_);
    if (quads_.empty()) {
        // Nothing textured to measure: fall back to the exported setup-pose box.
        const Rect& a = armature_->getData().aabb;
        // The flip turns the box's lower edge into the new origin: y -200 with height 220 spans
        // -200 to 20 downwards, so the result starts at -20 and reaches up to 200.
        return Rect(a.origin.x, -(a.origin.y + a.size.height), a.size.width, a.size.height);
    }
    // The limits start inverted so that the first corner replaces all four.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = -minX, maxY = -minX;
    for (const SkeletonQuad& q : quads_) {
        for (const Vec2& p : q.position) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Rect ArmatureDisplay::getBoundingBox() const {
    return getNodeToParentTransform().apply(getArmatureBounds());
}

// Each distinct path is fetched and retained once, then served from textures_ until the display is
// destroyed.
Texture2D* ArmatureDisplay::textureFor(const TextureAtlasData* atlas) {
    const std::string& path =
        atlas->imageFullPath.empty() ? atlas->imagePath : atlas->imageFullPath;
    for (auto& [key, texture] : textures_) {
        if (key == path) {
            return texture;
        }
    }
    // Never null: a missing image draws as the cache's placeholder, with one warning.
    Texture2D* texture = TextureCache::getInstance()->addImage(path);
    texture->retain();
    textures_.emplace_back(path, texture);
    return texture;
}

void ArmatureDisplay::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (!renderer) {
        return;
    }
    Color3B c = getDisplayedColor();
    Color4F tint(c, getDisplayedOpacity() / 255.0f);
    quads_.clear();
    collectQuads(AffineTransform::concat(flipY(), transform), tint, quads_);
    auto byte = [](float v) {
        // Adding 0.5 rounds to nearest instead of down: 0.5 becomes 128.
        return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
    };
    // The renderer wants bottom-left, bottom-right, top-left, top-right.
    static constexpr int kOrder[4] = {2, 3, 0, 1};
    for (const SkeletonQuad& q : quads_) {
        DrawState state;
        state.texture = textureFor(q.atlas);
        state.blend = q.additive ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_PREMULTIPLIED;
        Size size = state.texture->getContentSize();
        // An atlas without a size left its uv in pixels, so they are divided here by the loaded
        // texture's size. Otherwise they are fractions already and the factor is 1, as it is for a
        // texture of zero size, to avoid dividing by zero.
        float su = q.atlas->width > 0 || size.width <= 0 ? 1 : 1 / size.width;
        float sv = q.atlas->height > 0 || size.height <= 0 ? 1 : 1 / size.height;
        Color4B color(byte(q.color.r), byte(q.color.g), byte(q.color.b), byte(q.color.a));
        std::array<Vertex, 4> v;
        for (int i = 0; i < 4; ++i) {
            const int k = kOrder[i];
            v[i].x = q.position[k].x;
            v[i].y = q.position[k].y;
            v[i].color = color;
            v[i].u = q.uv[k].x * su;
            v[i].v = q.uv[k].y * sv;
        }
        renderer->drawQuad(state, v);
    }
}

}  // namespace ax
