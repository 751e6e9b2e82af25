/*
 * Tracks what would be playing without making a sound. Each sound is a record of its start time
 * and length, and whether it still runs is worked out from the clock when someone asks; nothing
 * runs in the background. Lengths come from decoding files through the clip cache, which needs the
 * shared MixerDevice that create() opens and the destructor closes. Music is one Sound plus
 * musicState_, while effects are Sounds keyed by id, and finished ones may stay in effects_ until
 * a later playEffect() sweeps them out.
 */
#include "audio/SilentAudioBackend.h"

#include <SDL2/SDL_mixer.h>

#include <chrono>

#include "audio/MixerDevice.h"
#include "base/Log.h"

namespace ax {

namespace {

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::unique_ptr<SilentAudioBackend> SilentAudioBackend::create(Clock clock) {
    std::string error;
    const bool canDecode = MixerDevice::open(true, error);
    // A failed open is only logged: the caller still gets a backend, one that has no clip cache.
    if (!canDecode) {
        log("audio: silent output cannot decode files (%s); sounds end at once", error.c_str());
    }
    return std::unique_ptr<SilentAudioBackend>(
        new SilentAudioBackend(clock ? std::move(clock) : Clock(steadySeconds), canDecode));
}

SilentAudioBackend::SilentAudioBackend(Clock clock, bool canDecode)
    : clock_(std::move(clock)), canDecode_(canDecode) {
    // clips_ stays null when decoding is impossible, and the methods that use it test for that.
    if (canDecode_) {
        clips_ = std::make_unique<AudioClipCache>();
    }
}

SilentAudioBackend::~SilentAudioBackend() {
    // Done by hand because members are destroyed after this body, which would be after the device
    // has closed.
    clips_.reset();
    if (canDecode_) {
        MixerDevice::close();
    }
}

double SilentAudioBackend::decodedLength(const std::string& path, float pitch) {
    // Zero rather than a negative value: callers treat negative as a bad file, so with no decoder
    // the play and preload calls still succeed.
    if (!clips_) {
        return 0;
    }
    Mix_Chunk* chunk = clips_->get(path, pitch);
    return chunk ? AudioClipCache::lengthSeconds(chunk) : -1;
}

bool SilentAudioBackend::isRunning(const Sound& sound) const {
    if (sound.loop) {
        return true;
    }
    // Time before the last pause plus time since the last start. Started at 10 and paused at 13,
    // playedBeforePause is 3; resumed at 20, by 22 the sound has played 3 + 2 = 5 seconds and a
    // 6-second one is still running.
    const double played = sound.playedBeforePause + (sound.paused ? 0 : clock_() - sound.startedAt);
    return played < sound.length;
}

bool SilentAudioBackend::preloadMusic(const std::string& path) {
    // The current track keeps its state, so preloading it again does not interrupt it.
    if (path == musicPath_) {
        return true;
    }
    // As with the real mixer, a new track replaces the old one even when it then fails.
    musicState_ = MusicState::Stopped;
    musicPath_.clear();
    auto known = musicLengths_.find(path);
    double length = 0;
    if (known != musicLengths_.end()) {
        length = known->second;
    } else {
        // Only the length is kept: the samples are of no use to a silent output.
        length = decodedLength(path, 1);
        if (clips_) {
            clips_->unload(path);
        }
        // A failure is not remembered in musicLengths_, so the file is tried again on the next
        // request.
        if (length < 0) {
            return false;
        }
        musicLengths_[path] = length;
    }
    musicPath_ = path;
    music_ = Sound{};
    music_.path = path;
    music_.length = length;
    return true;
}

bool SilentAudioBackend::playMusic(const std::string& path, bool loop) {
    if (!preloadMusic(path)) {
        return false;
    }
    music_.loop = loop;
    // Playing the track that is already loaded starts it over from the beginning.
    music_.startedAt = clock_();
    music_.playedBeforePause = 0;
    music_.paused = false;
    musicState_ = MusicState::Playing;
    return true;
}

void SilentAudioBackend::stopMusic(bool releaseData) {
    musicState_ = MusicState::Stopped;
    if (releaseData) {
        // The next preload of this track goes through the full path again, but finds its length in
        // musicLengths_ and need not decode.
        musicPath_.clear();
    }
}

void SilentAudioBackend::pauseMusic() {
    // musicState_ stays Playing after a track has run out, so isRunning() decides whether anything
    // is left to pause.
    if (musicState_ != MusicState::Playing || !isRunning(music_)) {
        return;
    }
    // Added up rather than assigned, because a track can be paused several times.
    music_.playedBeforePause += clock_() - music_.startedAt;
    music_.paused = true;
    musicState_ = MusicState::Paused;
}

void SilentAudioBackend::resumeMusic() {
    if (musicState_ != MusicState::Paused) {
        return;
    }
    music_.paused = false;
    // Counting restarts here so that the time spent paused is not taken as played.
    music_.startedAt = clock_();
    musicState_ = MusicState::Playing;
}

bool SilentAudioBackend::isMusicPlaying() const {
    return musicState_ == MusicState::Playing && isRunning(music_);
}

void SilentAudioBackend::forgetFinishedEffects() {
    for (auto it = effects_.begin(); it != effects_.end();) {
        it = isRunning(it->second) ? std::next(it) : effects_.erase(it);
    }
}

unsigned int SilentAudioBackend::playEffect(const std::string& path, bool loop, float pitch,
                                            float /*pan*/, float /*gain*/) {
    const double length = decodedLength(path, pitch);
    if (length < 0) {
        return 0;
    }
    // Has to come before the size test, or finished effects would go on holding slots and block
    // new ones.
    forgetFinishedEffects();
    if (effects_.size() >= size_t(MixerDevice::kChannels)) {
        return 0;  // as many channels as the real mixer, all busy
    }
    Sound sound;
    sound.path = path;
    sound.length = length;
    sound.loop = loop;
    sound.startedAt = clock_();
    const unsigned int id = nextId_++;
    effects_[id] = sound;
    return id;
}

void SilentAudioBackend::stopEffect(unsigned int id) {
    effects_.erase(id);
}

void SilentAudioBackend::stopAllEffects() {
    effects_.clear();
}

bool SilentAudioBackend::isEffectPlaying(unsigned int id) const {
    auto found = effects_.find(id);
    return found != effects_.end() && isRunning(found->second);
}

bool SilentAudioBackend::preloadEffect(const std::string& path) {
    return decodedLength(path, 1) >= 0;
}

void SilentAudioBackend::unloadEffect(const std::string& path) {
    // The real mixer cuts a sound whose samples are freed.
    for (auto it = effects_.begin(); it != effects_.end();) {
        // Matches on the path alone, so the effect stops whatever pitch it was started with.
        it = it->second.path == path ? effects_.erase(it) : std::next(it);
    }
    if (clips_) {
        clips_->unload(path);
    }
}

}  // namespace ax
