#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "audio/AudioBackend.h"
#include "audio/AudioClipCache.h"

namespace ax {

// Plays nothing but keeps the state a real output would have: files are decoded (through SDL's
// dummy driver) so a missing or broken file fails the same way, and a non-looping effect or track
// stops playing once its decoded length has passed on the clock. Pitch shortens or lengthens an
// effect as the real backend's resampling does. When not even the dummy driver opens, lengths
// are unknown and non-looping sounds end at once.
class SilentAudioBackend : public AudioBackend {
public:
    // Seconds on a monotonic clock; tests pass a manual one.
    using Clock = std::function<double()>;

    static std::unique_ptr<SilentAudioBackend> create(Clock clock = nullptr);
    ~SilentAudioBackend() override;

    const char* name() const override { return "silent"; }
    bool isSilent() const override { return true; }

    bool preloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;

    unsigned int playEffect(const std::string& path, bool loop, float pitch, float pan,
                            float gain) override;
    void stopEffect(unsigned int id) override;
    void stopAllEffects() override;
    bool isEffectPlaying(unsigned int id) const override;
    bool preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;

private:
    struct Sound {
        std::string path;
        double length = 0;
        bool loop = false;
        double startedAt = 0;
        double playedBeforePause = 0;  // music only
        bool paused = false;
    };
    enum class MusicState { Stopped, Playing, Paused };

    SilentAudioBackend(Clock clock, bool canDecode);
    // Decoded length in seconds, or a negative value when the file cannot be decoded.
    double decodedLength(const std::string& path, float pitch);
    bool isRunning(const Sound& sound) const;
    void forgetFinishedEffects();

    Clock clock_;
    bool canDecode_;
    std::unique_ptr<AudioClipCache> clips_;
    std::map<std::string, double> musicLengths_;
    std::string musicPath_;
    Sound music_;
    MusicState musicState_ = MusicState::Stopped;
    std::map<unsigned int, Sound> effects_;
    unsigned int nextId_ = 1;
};

}  // namespace ax
