// Particle emitter property lists from outside, embedded gzip + base64 textures included.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/FileUtils.h"
#include "renderer/Image.h"
#include "scene/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ax::ValueMap dict = ax::FileUtils::getInstance()->getValueMapFromData(
        reinterpret_cast<const char*>(data), size);
    ax::EmitterConfig config;
    std::string error;
    ax::Image embedded;
    if (ax::ParticleSystem::parseConfig(dict, config, error, &embedded)) {
        // A parsed emitter must also run: a few steps of emission and movement.
        ax::ParticleSystem system;
        if (system.initWithConfig(config, nullptr)) {
            for (int i = 0; i < 4; ++i) {
                system.update(0.25f);
            }
        }
    }
    return 0;
}
