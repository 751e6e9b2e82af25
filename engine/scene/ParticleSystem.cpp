/*
 * Turns a property list or a ready-made configuration into an emitter and runs its particles on
 * the CPU. Loading goes from the file through parseConfig() into config_, which the rest of the
 * code reads as its settings, and picks a texture from a named file or from image data embedded in
 * the list. Entering the scene schedules update(), which spawns particles through emit(), ages and
 * moves those in particles_, and can detach the node once it has stopped and emptied. draw() reads
 * the same array and turns each particle into a coloured quad, placed according to how far
 * particles follow the emitter.
 */
#include "scene/ParticleSystem.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>

#include "base/Angles.h"
#include "base/Log.h"
#include "platform/Base64.h"
#include "platform/FileUtils.h"
#include "renderer/Image.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace ax {

namespace {

// Inflated embedded textures larger than this are refused: the data comes from a file.
constexpr size_t MAX_EMBEDDED_BYTES = 64u << 20;

// The fallback covers a missing key, a container or other unlisted type, and an infinite or NaN
// value, so a finite fallback guarantees a finite result.
float number(const ValueMap& d, const char* key, float fallback) {
    auto it = d.find(key);
    if (it == d.end()) {
        return fallback;
    }
    switch (it->second.getType()) {
        case Value::Type::INTEGER:
        case Value::Type::FLOAT:
        case Value::Type::DOUBLE:
        case Value::Type::BOOLEAN:
        case Value::Type::STRING: {
            float v = it->second.asFloat();
            return std::isfinite(v) ? v : fallback;
        }
        default:
            return fallback;
    }
}

// Builds keys such as "startColorRed" from the prefix "startColor". Each channel falls back on its
// own, so a file may give only some of them.
Color4F colour(const ValueMap& d, const std::string& prefix, const Color4F& fallback) {
    return {number(d, (prefix + "Red").c_str(), fallback.r),
            number(d, (prefix + "Green").c_str(), fallback.g),
            number(d, (prefix + "Blue").c_str(), fallback.b),
            number(d, (prefix + "Alpha").c_str(), fallback.a)};
}

// Replaces the contents of out and succeeds only if the stream's end marker was reached. On
// failure out may hold partial data.
bool inflate(const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
    // Zeroing also clears the allocator hooks, which zlib reads during initialisation; null hooks
    // select its default allocator.
    z_stream z{};
    // 15 + 32: accept both gzip and zlib headers.
    if (inflateInit2(&z, 15 + 32) != Z_OK) {
        return false;
    }
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = uInt(in.size());
    out.clear();
    uint8_t chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        // The leading :: is needed because the function around this call has the same name and
        // would hide zlib's.
        rc = ::inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            break;
        }
        // avail_out is the unused part of the chunk, so 384 left over means 16000 bytes were
        // produced.
        out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
        // Checked after each chunk, so a small input that expands enormously is stopped at most 16
        // KB past the limit.
        if (out.size() > MAX_EMBEDDED_BYTES) {
            rc = Z_MEM_ERROR;
            break;
        }
        // Spare room in the chunk shows zlib had no more output pending. With a full chunk, more
        // may still be waiting even though the input is used up, so the loop goes round again.
        if (z.avail_in == 0 && rc == Z_OK && z.avail_out != 0) {
            rc = Z_DATA_ERROR;  // input ended before the stream did
        }
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END;
}

// Keeps the trailing slash so a file name can be appended directly: "fx/fire.plist" gives "fx/",
// and "fire.plist" gives an empty string.
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

bool ParticleSystem::decodeEmbeddedImage(const std::string& base64, Image& out,
                                         std::string& error) {
    std::vector<uint8_t> raw;
    if (!Base64::decode(base64, raw) || raw.empty()) {
        error = "textureImageData is not valid base64";
        return false;
    }
    std::vector<uint8_t> bytes;
    // Detects compression from the leading bytes: 1f 8b for gzip, 78 for the usual zlib header.
    // Other data goes to the image loader as it is. The size test comes first because it guards
    // the indexing.
    bool compressed = raw.size() > 2 && ((raw[0] == 0x1f && raw[1] == 0x8b) || raw[0] == 0x78);
    if (compressed && !inflate(raw, bytes)) {
        error = "textureImageData is not a complete gzip stream";
        return false;
    }
    const std::vector<uint8_t>& image = compressed ? bytes : raw;
    if (!out.initWithImageData(image.data(), image.size())) {
        error = "textureImageData: " + out.getError();
        return false;
    }
    return true;
}

// Returns false with error set. A bad maxParticles leaves c untouched, but a failed image decode
// leaves it filled in. With a null embedded the image data is only noted in hasEmbeddedTexture,
// not decoded.
bool ParticleSystem::parseConfig(const ValueMap& d, EmitterConfig& c, std::string& error,
                                 Image* embedded) {
    float maxParticles = number(d, "maxParticles", 0);
    // At least one whole particle is required: 0.5 is refused, while 1.7 passes and is truncated
    // to 1.
    if (!(maxParticles >= 1)) {
        error = "missing or non-positive maxParticles";
        return false;
    }
    c = EmitterConfig();
    // Tens of thousands of particles from a file would be a typo, not an effect.
    c.maxParticles = int(std::min(maxParticles, 100000.0f));
    // Only the exact value 1 selects radius mode; any other number falls back to gravity mode.
    c.mode = number(d, "emitterType", 0) == 1 ? EmitterConfig::Mode::RADIUS
                                              : EmitterConfig::Mode::GRAVITY;
    // A negative duration means no time limit, since update() compares elapsed time only when the
    // duration is zero or more.
    c.duration = number(d, "duration", -1);
    c.life = std::max(0.0f, number(d, "particleLifespan", 1));
    c.lifeVar = number(d, "particleLifespanVariance", 0);
    c.emissionRate = number(d, "emissionRate", 0);
    c.angle = number(d, "angle", 90);
    c.angleVar = number(d, "angleVariance", 0);
    c.startSize = number(d, "startParticleSize", 8);
    c.startSizeVar = number(d, "startParticleSizeVariance", 0);
    // Negative means "keep the size the particle was born with"; see emit().
    c.endSize = number(d, "finishParticleSize", -1);
    c.endSizeVar = number(d, "finishParticleSizeVariance", 0);
    c.startSpin = number(d, "rotationStart", 0);
    c.startSpinVar = number(d, "rotationStartVariance", 0);
    c.endSpin = number(d, "rotationEnd", 0);
    c.endSpinVar = number(d, "rotationEndVariance", 0);
    c.startColor = colour(d, "startColor", Color4F::WHITE);
    c.startColorVar = colour(d, "startColorVariance", Color4F::TRANSPARENT);
    c.endColor = colour(d, "finishColor", Color4F::WHITE);
    c.endColorVar = colour(d, "finishColorVariance", Color4F::TRANSPARENT);
    c.sourcePositionVar =
        Vec2(number(d, "sourcePositionVariancex", 0), number(d, "sourcePositionVariancey", 0));
    c.gravity = Vec2(number(d, "gravityx", 0), number(d, "gravityy", 0));
    c.speed = number(d, "speed", 0);
    c.speedVar = number(d, "speedVariance", 0);
    c.radialAccel = number(d, "radialAcceleration", 0);
    c.radialAccelVar = number(d, "radialAccelVariance", 0);
    c.tangentialAccel = number(d, "tangentialAcceleration", 0);
    c.tangentialAccelVar = number(d, "tangentialAccelVariance", 0);
    c.rotationIsDir = number(d, "rotationIsDir", 0) != 0;
    // Particles start at maxRadius and head for minRadius. With 100, 0 and a life of 2 seconds,
    // the radius changes by -50 per second.
    c.startRadius = number(d, "maxRadius", 0);
    c.startRadiusVar = number(d, "maxRadiusVariance", 0);
    c.endRadius = number(d, "minRadius", 0);
    c.endRadiusVar = number(d, "minRadiusVariance", 0);
    c.rotatePerSecond = number(d, "rotatePerSecond", 0);
    c.rotatePerSecondVar = number(d, "rotatePerSecondVariance", 0);
    // draw() tests for this same value and replaces it with 1, so a file without the key gets the
    // premultiplied form.
    c.blendSrc = unsigned(number(d, "blendFuncSource", 0x0302));
    c.blendDst = unsigned(number(d, "blendFuncDestination", 0x0303));
    auto tex = d.find("textureFileName");
    if (tex != d.end() && tex->second.getType() == Value::Type::STRING) {
        c.textureFileName = tex->second.asString();
    }
    auto data = d.find("textureImageData");
    if (data != d.end() && data->second.getType() == Value::Type::STRING &&
        !data->second.asString().empty()) {
        c.hasEmbeddedTexture = true;
        if (embedded && !decodeEmbeddedImage(data->second.asString(), *embedded, error)) {
            return false;
        }
    }
    return true;
}

ParticleSystem* ParticleSystem::create(const std::string& plist) {
    return createAutoreleased<ParticleSystem>(&ParticleSystem::initWithFile, plist);
}

ParticleSystem* ParticleSystem::createWithConfig(const EmitterConfig& config, Texture2D* texture) {
    return createAutoreleased<ParticleSystem>(&ParticleSystem::initWithConfig, config, texture);
}

ParticleSystem::~ParticleSystem() {
    if (texture_) {
        texture_->release();
    }
}

bool ParticleSystem::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

// An unreadable file or a rejected configuration fails here, but having no texture does not:
// draw() then uses the renderer's white texture.
bool ParticleSystem::initWithFile(const std::string& plist) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(plist);
    if (full.empty() || !files->isFileExist(full)) {
        ax::log("warning: particle file %s: file not found", plist.c_str());
        return false;
    }
    ValueMap dict = files->getValueMapFromFile(full);
    EmitterConfig config;
    std::string error;
    Image embedded;
    if (dict.empty() || !parseConfig(dict, config, error, &embedded)) {
        ax::log("warning: particle file %s: %s", plist.c_str(),
                dict.empty() ? "not a readable property list" : error.c_str());
        return false;
    }
    Texture2D* texture = nullptr;
    // For "fx/fire.plist" naming "spark.png", "fx/spark.png" is tried first, then the name exactly
    // as written.
    if (!config.textureFileName.empty()) {
        // The named file wins when it exists; the embedded copy stands in when it does not.
        std::string path = FileUtils::isAbsolutePath(config.textureFileName)
                               ? config.textureFileName
                               : directoryOf(full) + config.textureFileName;
        bool exists = files->isFileExist(path) || files->isFileExist(config.textureFileName);
        if (exists || embedded.isEmpty()) {
            texture = TextureCache::getInstance()->addImage(
                files->isFileExist(path) ? path : config.textureFileName);
        }
    }
    // Also reached when a named file exists but yielded no texture, so the embedded copy covers
    // that case too.
    if (!texture && !embedded.isEmpty()) {
        // The key is derived from the list's full path, so emitters loaded from the same file
        // share one cached texture.
        std::string key = full + "#textureImageData";
        texture = TextureCache::getInstance()->getTextureForKey(key);
        if (!texture) {
            texture = TextureCache::getInstance()->addImage(&embedded, key);
        }
    }
    return initWithConfig(config, texture);
}

bool ParticleSystem::initWithConfig(const EmitterConfig& config, Texture2D* texture) {
    if (!init()) {
        return false;
    }
    config_ = config;
    // A configuration built in code has not passed through parseConfig(). A count of zero could
    // give an emission rate of zero, and a negative one would become huge when cast to size_t.
    config_.maxParticles = std::max(1, config_.maxParticles);
    // Emission stops at maxParticles, so reserving that many up front avoids reallocations while
    // running.
    particles_.reserve(size_t(config_.maxParticles));
    setTexture(texture);
    return true;
}

// The new texture is retained before the old one is released, so passing the current texture again
// cannot destroy it. Null clears the texture.
void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture) {
        texture->retain();
    }
    if (texture_) {
        texture_->release();
    }
    texture_ = texture;
}

// Restarts emission from time zero and discards living particles at once.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Ends emission only. Living particles continue to age in update() until they expire.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

// Picks uniformly around value: 10 with variance 4 gives 6 to 14. Zero variance returns early and
// consumes no random number.
float ParticleSystem::spread(float value, float variance) {
    if (variance == 0) {
        return value;
    }
    std::uniform_real_distribution<float> d(-1, 1);
    return value + variance * d(random_);
}

Vec2 ParticleSystem::emitterPosition() const {
    // Free particles remember where the emitter was in the world; relative ones where it was in
    // its parent; grouped ones move with it entirely.
    switch (positionType_) {
        case PositionType::FREE:
            return convertToWorldSpace(getAnchorPointInPoints());
        case PositionType::RELATIVE:
            return getPosition();
        case PositionType::GROUPED:
            return Vec2();
    }
    return Vec2();
}

// Fixes everything random at birth and stores changes as per-second rates, so update() only has to
// add them. A size going from 8 to 0 over 2 seconds gives a deltaSize of -4.
void ParticleSystem::emit() {
    const EmitterConfig& c = config_;
    Particle p{};
    p.timeToLive = std::max(0.0f, spread(c.life, c.lifeVar));
    // pos is the offset from the emitter, and startPos is where the emitter was at birth. They
    // stay separate so draw() can combine them for each position type.
    p.pos = Vec2(spread(0, c.sourcePositionVar.x), spread(0, c.sourcePositionVar.y));
    p.startPos = emitterPosition();
    auto clamp01 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    Color4F start(clamp01(spread(c.startColor.r, c.startColorVar.r)),
                  clamp01(spread(c.startColor.g, c.startColorVar.g)),
                  clamp01(spread(c.startColor.b, c.startColorVar.b)),
                  clamp01(spread(c.startColor.a, c.startColorVar.a)));
    Color4F end(clamp01(spread(c.endColor.r, c.endColorVar.r)),
                clamp01(spread(c.endColor.g, c.endColorVar.g)),
                clamp01(spread(c.endColor.b, c.endColorVar.b)),
                clamp01(spread(c.endColor.a, c.endColorVar.a)));
    // Only the divisor gets this floor. A particle born with zero life keeps zero and is removed
    // in the same update().
    float life = std::max(p.timeToLive, 1e-6f);
    p.color = start;
    p.deltaColor = Color4F((end.r - start.r) / life, (end.g - start.g) / life,
                           (end.b - start.b) / life, (end.a - start.a) / life);
    p.size = std::max(0.0f, spread(c.startSize, c.startSizeVar));
    float endSize = c.endSize < 0 ? p.size : std::max(0.0f, spread(c.endSize, c.endSizeVar));
    p.deltaSize = (endSize - p.size) / life;
    p.rotation = spread(c.startSpin, c.startSpinVar);
    p.deltaRotation = (spread(c.endSpin, c.endSpinVar) - p.rotation) / life;
    float a = spread(c.angle, c.angleVar) * kDegToRad;
    if (c.mode == EmitterConfig::Mode::GRAVITY) {
        float speed = spread(c.speed, c.speedVar);
        p.dir = Vec2(std::cos(a) * speed, std::sin(a) * speed);
        p.radialAccel = spread(c.radialAccel, c.radialAccelVar);
        p.tangentialAccel = spread(c.tangentialAccel, c.tangentialAccelVar);
        if (c.rotationIsDir) {
            // Rotation is in clockwise degrees, hence the minus sign: moving straight up gives
            // -90, which draw() turns back into a quarter turn counterclockwise. This is set once
            // at birth and does not follow later changes of direction.
            p.rotation = -std::atan2(p.dir.y, p.dir.x) / kDegToRad;
        }
    } else {
        p.radius = spread(c.startRadius, c.startRadiusVar);
        float endRadius = c.endRadius < 0 ? p.radius : spread(c.endRadius, c.endRadiusVar);
        p.deltaRadius = (endRadius - p.radius) / life;
        p.angle = a;
        // Despite its name, the field holds radians per second from here on, matching p.angle.
        p.degreesPerSecond = spread(c.rotatePerSecond, c.rotatePerSecondVar) * kDegToRad;
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    const EmitterConfig& c = config_;
    if (active_) {
        // Without a positive emission rate, births are spaced to keep the pool about full: 100
        // particles living 2 seconds gives 50 per second.
        float rate =
            c.emissionRate > 0 ? c.emissionRate : float(c.maxParticles) / std::max(c.life, 1e-3f);
        emitCounter_ += dt;
        float interval = 1 / rate;
        // Leftover time carries into the next frame. At 50 per second the interval is 0.02, so a
        // 0.05 second frame emits two and keeps about 0.01.
        while (emitCounter_ > interval && particles_.size() < size_t(c.maxParticles)) {
            emit();
            emitCounter_ -= interval;
        }
        // While the pool is full, time would pile up and be released as a burst when slots free
        // up; at most one interval is kept.
        if (particles_.size() >= size_t(c.maxParticles)) {
            emitCounter_ = std::min(emitCounter_, interval);
        }
        elapsed_ += dt;
        if (c.duration >= 0 && elapsed_ >= c.duration) {
            stopSystem();
        }
    }
    // A dead particle is overwritten by the last one and the array shrinks. The index stays put so
    // the particle moved in is still processed this frame. Array order, and so drawing order, is
    // not preserved.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (c.mode == EmitterConfig::Mode::GRAVITY) {
            float len = std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y);
            // A particle exactly on the emitter has no outward direction, so its radial and
            // tangential pulls are zero instead of a division by zero.
            Vec2 radial = len > 0 ? Vec2(p.pos.x / len, p.pos.y / len) : Vec2();
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = c.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
            // Velocity changes before position, so this frame's acceleration already affects this
            // frame's movement.
            p.dir = p.dir + accel * dt;
            p.pos = p.pos + p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // The position is recomputed from angle and radius, so the random source offset from
            // emit() does not last in this mode. Angle 0 at radius 10 lies at (-10, 0).
            p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    if (autoRemove_ && !active_ && particles_.empty() && getParent()) {
        // The scheduler tolerates unscheduling from inside a callback; the pool keeps this node
        // alive until the frame ends, so nothing runs on a freed object.
        retain();
        autorelease();
        removeFromParent();
    }
}

// Corners are transformed to world space here, which lets particles share one draw call.
void ParticleSystem::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (particles_.empty()) {
        return;
    }
    DrawState state;
    state.texture = texture_ ? texture_ : renderer->getWhiteTexture();
    // Colours reach the blender premultiplied, so "source alpha" becomes "one".
    state.blend.src = config_.blendSrc == 0x0302 ? 1u : config_.blendSrc;
    state.blend.dst = config_.blendDst;
    AffineTransform worldToNode = getNodeToWorldTransform().inverted();
    Vec2 here = emitterPosition();
    std::vector<Vertex> verts;
    std::vector<uint16_t> indices;
    verts.reserve(particles_.size() * 4);
    indices.reserve(particles_.size() * 6);
    Vec2 anchor = getAnchorPointInPoints();
    for (const Particle& p : particles_) {
        Vec2 centre = p.pos + anchor;
        // The inverse here and the transform below cancel out for startPos. An emitter at (100, 0)
        // at birth that has since moved to (130, 0) maps to (-30, 0) locally and lands back on
        // (100, 0). startPos already includes the anchor.
        if (positionType_ == PositionType::FREE) {
            // Where the emitter was at birth, seen from where the node is now.
            centre = p.pos + worldToNode.apply(p.startPos);
        } else if (positionType_ == PositionType::RELATIVE) {
            // Subtracts the emitter's movement within its parent since birth: born at x 10 and now
            // at 25, the particle is shifted by -15.
            centre = p.pos + anchor + (p.startPos - here);
        }
        float h = p.size / 2;
        float r = -p.rotation * kDegToRad;
        float cr = std::cos(r), sr = std::sin(r);
        // Colours can drift slightly out of range as update() adds its steps, so they are clamped
        // before conversion.
        auto clampByte = [](float v) {
            return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        Color4B color(clampByte(p.color.r), clampByte(p.color.g), clampByte(p.color.b),
                      uint8_t(clampByte(p.color.a) * getDisplayedOpacity() / 255));
        // Corners run bottom left, bottom right, top left, top right. The v coordinate is 1 at the
        // bottom, so the image's first row ends up on top.
        const float cx[4] = {-h, h, -h, h}, cy[4] = {-h, -h, h, h};
        const float us[4] = {0, 1, 0, 1}, vs[4] = {1, 1, 0, 0};
        auto base = uint16_t(verts.size());
        for (int k = 0; k < 4; ++k) {
            Vec2 local(centre.x + cx[k] * cr - cy[k] * sr, centre.y + cx[k] * sr + cy[k] * cr);
            Vec2 w = transform.apply(local);
            verts.push_back({w.x, w.y, color, us[k], vs[k]});
        }
        // The two triangles share the edge between corners 1 and 2 and wind the same way.
        for (uint16_t k : {0, 1, 2, 2, 1, 3}) {
            indices.push_back(uint16_t(base + k));
        }
        // Indices are 16 bits wide, so a batch holds 65536 vertices, or 16384 particles. Flushing
        // here restarts base at 0 before it could wrap; 100000 particles take seven draw calls.
        if (verts.size() + 4 > 65536) {
            renderer->drawTriangles(state, verts.data(), verts.size(), indices.data(),
                                    indices.size());
            verts.clear();
            indices.clear();
        }
    }
    renderer->drawTriangles(state, verts.data(), verts.size(), indices.data(), indices.size());
}

}  // namespace ax
