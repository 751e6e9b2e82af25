/*
 * Turns file names into full paths and hands each request to a single backend, which does the
 * playing. The shared engine opens its backend on first use from the stored preference and falls
 * back to a silent one if the mixer cannot open. A name that does not resolve is logged and not
 * passed on, though a request for background music still stops the current track.
 */
#include "audio/AudioEngine.h"

#include "audio/MixerAudioBackend.h"
#include "audio/SilentAudioBackend.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

namespace ax {

namespace {

AudioEngine* instance = nullptr;
AudioEngine::Output preferred = AudioEngine::Output::Automatic;

}  // namespace

// A null backend is replaced by the silent one, so the methods below use backend_ without checking
// it.
AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : SilentAudioBackend::create()) {}

AudioEngine* AudioEngine::getInstance() {
    if (!instance) {
        instance = new AudioEngine(openBackend(preferred));
    }
    return instance;
}

// Pointers from an earlier getInstance dangle after this; the next call opens a new engine with
// the output preferred by then.
void AudioEngine::destroyInstance() {
    delete instance;
    instance = nullptr;
}

void AudioEngine::setPreferredOutput(Output output) {
    preferred = output;
}

std::unique_ptr<AudioBackend> AudioEngine::openBackend(Output output) {
    if (output != Output::Silent) {
        std::string error;
        // DummyDriver takes this path too, so it also ends in the silent backend if the mixer
        // fails.
        auto mixer = MixerAudioBackend::create(output == Output::DummyDriver, error);
        if (mixer) {
            return mixer;
        }
        log("audio: no sound device (%s); playing silently", error.c_str());
    }
    return SilentAudioBackend::create();
}

std::string AudioEngine::resolve(const std::string& filename) const {
    std::string path = FileUtils::getInstance()->fullPathForFilename(filename);
    if (path.empty()) {
        log("audio: %s not found", filename.c_str());
    }
    return path;
}

void AudioEngine::preloadBackgroundMusic(const std::string& filename) {
    const std::string path = resolve(filename);
    if (!path.empty()) {
        backend_->preloadMusic(path);
    }
}

void AudioEngine::playBackgroundMusic(const std::string& filename, bool loop) {
    const std::string path = resolve(filename);
    if (path.empty()) {
        // Passing false leaves the stopped track loaded, so replaying it stays cheap.
        backend_->stopMusic(false);  // whatever played before was asked to make way
        return;
    }
    backend_->playMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    backend_->stopMusic(releaseData);
}

void AudioEngine::pauseBackgroundMusic() {
    backend_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    backend_->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return backend_->isMusicPlaying();
}

unsigned int AudioEngine::playEffect(const std::string& filename, bool loop, float pitch, float pan,
                                     float gain) {
    const std::string path = resolve(filename);
    // Backend ids are never 0, so callers can treat an unresolved name like any other failed
    // start.
    return path.empty() ? 0 : backend_->playEffect(path, loop, pitch, pan, gain);
}

void AudioEngine::stopEffect(unsigned int soundId) {
    backend_->stopEffect(soundId);
}

void AudioEngine::stopAllEffects() {
    backend_->stopAllEffects();
}

bool AudioEngine::isEffectPlaying(unsigned int soundId) const {
    return backend_->isEffectPlaying(soundId);
}

void AudioEngine::preloadEffect(const std::string& filename) {
    const std::string path = resolve(filename);
    if (!path.empty()) {
        backend_->preloadEffect(path);
    }
}

void AudioEngine::unloadEffect(const std::string& filename) {
    const std::string path = resolve(filename);
    if (!path.empty()) {
        backend_->unloadEffect(path);
    }
}

}  // namespace ax
