#pragma once

#include <random>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Value.h"
#include "renderer/RenderTypes.h"
#include "scene/Node.h"

namespace ax {

class Image;
class Texture2D;

// What an emitter definition file describes (the common XML plist of particle designers).
// Angles in degrees, times in seconds, sizes in points; each value has a variance V meaning a
// uniform draw in [value - V, value + V].
struct EmitterConfig {
    enum class Mode { GRAVITY = 0, RADIUS = 1 };
    Mode mode = Mode::GRAVITY;
    int maxParticles = 0;
    float duration = -1;     // -1: emit forever
    float emissionRate = 0;  // particles per second; 0: maxParticles / life
    float life = 1, lifeVar = 0;
    float angle = 90, angleVar = 0;
    float startSize = 8, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0;  // -1: keep the start size
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    Color4F startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
    Vec2 sourcePositionVar;
    // Gravity mode
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    bool rotationIsDir = false;
    // Radius mode
    float startRadius = 0, startRadiusVar = 0;
    float endRadius = -1, endRadiusVar = 0;  // -1: keep the start radius
    float rotatePerSecond = 0, rotatePerSecondVar = 0;
    // Blend factors as GL values, for straight-alpha colours (as the files give them).
    unsigned int blendSrc = 0x0302, blendDst = 0x0303;  // SRC_ALPHA, ONE_MINUS_SRC_ALPHA
    std::string textureFileName;
    bool hasEmbeddedTexture = false;
};

// A particle emitter node. Particles are emitted at the emission rate while active, live for
// their life span and move by gravity/speed/accelerations or around the centre (radius mode).
// With an auto-remove flag the node removes itself once its duration has run out and the last
// particle died. Its randomness is its own: effects never disturb the shared random engine that
// gameplay replays depend on.
class ParticleSystem : public Node {
public:
    enum class PositionType { FREE, RELATIVE, GROUPED };

    // Null (and a warning naming the file and the problem) when the file is missing or is not
    // an emitter definition.
    static ParticleSystem* create(const std::string& plist);
    static ParticleSystem* createWithConfig(const EmitterConfig& config, Texture2D* texture);

    // Reads a definition. False with `error` set when it cannot be used; the embedded texture,
    // when there is one, is decoded into `embedded` (gzip + base64 of an image file).
    static bool parseConfig(const ValueMap& dict, EmitterConfig& out, std::string& error,
                            Image* embedded = nullptr);
    // Base64, then gzip or zlib when compressed, then PNG/JPEG.
    static bool decodeEmbeddedImage(const std::string& base64, Image& out, std::string& error);

    ~ParticleSystem() override;
    bool init() override;
    bool initWithFile(const std::string& plist);
    bool initWithConfig(const EmitterConfig& config, Texture2D* texture);

    EmitterConfig& getConfig() { return config_; }
    const EmitterConfig& getConfig() const { return config_; }
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemove_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setSeed(uint32_t seed) { random_.seed(seed); }

    void resetSystem();
    void stopSystem();
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    float getElapsed() const { return elapsed_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

private:
    struct Particle {
        Vec2 pos, startPos;
        Color4F color, deltaColor;
        float size, deltaSize;
        float rotation, deltaRotation;
        float timeToLive;
        // gravity mode
        Vec2 dir;
        float radialAccel, tangentialAccel;
        // radius mode
        float angle, degreesPerSecond, radius, deltaRadius;
    };

    float spread(float value, float variance);
    void emit();
    Vec2 emitterPosition() const;

    EmitterConfig config_;
    Texture2D* texture_ = nullptr;
    std::vector<Particle> particles_;
    std::mt19937 random_{0x5eed};
    PositionType positionType_ = PositionType::FREE;
    bool active_ = true;
    bool autoRemove_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;
};

}  // namespace ax
