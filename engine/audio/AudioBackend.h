#pragma once

#include <string>

namespace ax {

// What the audio engine asks of an output: one music track and any number of effects. Paths are
// full paths (the engine resolves names first). Effect ids are never 0 and never reused in a run.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;
    // True for an output that never reaches a sound device.
    virtual bool isSilent() const { return false; }

    // A track stays loaded after stop (so replaying it is cheap) until another track replaces it
    // or releaseData is asked for.
    virtual bool preloadMusic(const std::string& path) = 0;
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // False while stopped or paused, and once a non-looping track has reached its end.
    virtual bool isMusicPlaying() const = 0;

    // 0 when the file cannot be decoded or every channel is busy. pitch > 1 plays faster and
    // higher, pan -1 (left) .. 1 (right), gain 0 .. 1.
    virtual unsigned int playEffect(const std::string& path, bool loop, float pitch, float pan,
                                    float gain) = 0;
    virtual void stopEffect(unsigned int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual bool isEffectPlaying(unsigned int id) const = 0;
    virtual bool preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
};

}  // namespace ax
