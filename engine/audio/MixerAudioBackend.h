#pragma once

#include <array>
#include <memory>
#include <string>

#include "audio/AudioBackend.h"
#include "audio/AudioClipCache.h"
#include "audio/MixerDevice.h"

typedef struct _Mix_Music Mix_Music;

namespace ax {

// Sound through SDL_mixer: the music stream plus MixerDevice::kChannels effect channels.
class MixerAudioBackend : public AudioBackend {
public:
    // Null (with `error` set) when no output can be opened. The dummy driver gives a real mixer
    // that plays into nothing, in real time; tests use it to exercise this backend without a
    // sound card.
    static std::unique_ptr<MixerAudioBackend> create(bool dummyDriver, std::string& error);
    ~MixerAudioBackend() override;

    const char* name() const override { return dummy_ ? "sdl_mixer (dummy driver)" : "sdl_mixer"; }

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
    explicit MixerAudioBackend(bool dummy) : dummy_(dummy) {}
    void freeMusic();
    int freeChannel() const;
    int channelOf(unsigned int id) const;

    bool dummy_;
    AudioClipCache clips_;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    // Which effect id a channel was last given: a finished effect's channel can be reused, and
    // stopping the old id must not cut the new sound.
    std::array<unsigned int, MixerDevice::kChannels> channelOwner_{};
    unsigned int nextId_ = 1;
};

}  // namespace ax
