/*
 * Plays one music track and up to MixerDevice::kChannels overlapping effects through SDL_mixer. An
 * effect takes its samples from the clip cache and starts on the first idle channel; the caller
 * gets an id, and channelOwner_ leads from that id back to the channel for later stop and query
 * calls. Music has a single slot, music_, with musicPath_ naming what is loaded in it. The device
 * has to be open before the object exists and may close only after the samples are gone, which
 * create() and the destructor arrange.
 */
#include "audio/MixerAudioBackend.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "base/Log.h"

namespace ax {

namespace {

// Level of one side in SDL_mixer's 0 to 255 range. The near side stays full and only the far side
// drops: pan 0.5 gives left 1 - 0.5 = 0.5, so 128, and right min(1.5, 1), so 255. A non-finite pan
// plays centred, with both sides at 255.
Uint8 panLevel(float pan, bool rightSide) {
    if (!std::isfinite(pan)) {
        return 255;
    }
    pan = std::clamp(pan, -1.0f, 1.0f);
    const float level = rightSide ? 1 + pan : 1 - pan;
    return Uint8(std::lround(255 * std::min(level, 1.0f)));
}

// NaN would pass through std::clamp and give lround an unspecified result, so a non-finite gain
// becomes full volume instead.
int mixVolume(float gain) {
    if (!std::isfinite(gain)) {
        return MIX_MAX_VOLUME;
    }
    return int(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::create(bool dummyDriver, std::string& error) {
    if (!MixerDevice::open(dummyDriver, error)) {
        return nullptr;
    }
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(dummyDriver));
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Samples are dropped only after the channels have stopped reading them, and while the mixer
    // is still open.
    clips_.clear();
    freeMusic();
    MixerDevice::close();
}

void MixerAudioBackend::freeMusic() {
    if (music_) {
        Mix_FreeMusic(music_);  // halts it first when it is playing
        music_ = nullptr;
    }
    musicPath_.clear();
}

bool MixerAudioBackend::preloadMusic(const std::string& path) {
    // Asking again for the loaded track leaves it untouched, even while it is playing.
    if (music_ && path == musicPath_) {
        return true;
    }
    // The old track goes before the new one loads, so after a failed load there is no track and
    // musicPath_ is empty.
    freeMusic();
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        log("audio: cannot decode %s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    musicPath_ = path;
    return true;
}

bool MixerAudioBackend::playMusic(const std::string& path, bool loop) {
    if (!preloadMusic(path)) {
        return false;
    }
    // Loop count 0 plays once.
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) {
        log("audio: cannot play %s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void MixerAudioBackend::stopMusic(bool releaseData) {
    Mix_HaltMusic();
    if (releaseData) {
        freeMusic();
    }
}

void MixerAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}

void MixerAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}

bool MixerAudioBackend::isMusicPlaying() const {
    // SDL_mixer still reports paused music as playing, hence the second test.
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

unsigned int MixerAudioBackend::playEffect(const std::string& path, bool loop, float pitch,
                                           float pan, float gain) {
    Mix_Chunk* chunk = clips_.get(path, pitch);
    if (!chunk) {
        return 0;
    }
    const int channel = freeChannel();
    if (channel < 0) {
        return 0;
    }
    // Volume and pan before the start, so not even the first mixed buffer has a previous
    // sound's settings.
    Mix_Volume(channel, mixVolume(gain));
    Mix_SetPanning(channel, panLevel(pan, false), panLevel(pan, true));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) != channel) {
        return 0;
    }
    // Reached only once the channel has really started, so a failed start uses up no id and leaves
    // the channel's owner as it was.
    const unsigned int id = nextId_++;
    channelOwner_[channel] = id;
    return id;
}

// Returns the lowest idle channel, or -1 when all are busy; playEffect() then drops the new sound
// rather than cutting an older one.
int MixerAudioBackend::freeChannel() const {
    for (int c = 0; c < MixerDevice::kChannels; ++c) {
        if (!Mix_Playing(c)) {
            return c;
        }
    }
    return -1;
}

int MixerAudioBackend::channelOf(unsigned int id) const {
    // 0 marks a channel without an owner, so searching for it would match an unused channel.
    if (id == 0) {
        return -1;
    }
    for (int c = 0; c < MixerDevice::kChannels; ++c) {
        if (channelOwner_[c] == id) {
            return c;
        }
    }
    return -1;
}

void MixerAudioBackend::stopEffect(unsigned int id) {
    const int channel = channelOf(id);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        channelOwner_[channel] = 0;
    }
}

void MixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    channelOwner_.fill(0);
}

bool MixerAudioBackend::isEffectPlaying(unsigned int id) const {
    const int channel = channelOf(id);
    // The owner entry outlives a sound that ends by itself, so the channel has to be asked as
    // well.
    return channel >= 0 && Mix_Playing(channel);
}

bool MixerAudioBackend::preloadEffect(const std::string& path) {
    return clips_.get(path, 1) != nullptr;
}

void MixerAudioBackend::unloadEffect(const std::string& path) {
    clips_.unload(path);
}

}  // namespace ax
