#pragma once

#include <memory>
#include <string>

#include "audio/AudioBackend.h"

namespace ax {

// The game's one door to sound: a background music track and short effects. File names are
// resolved through FileUtils. The output is SDL_mixer on the real device; when no device opens
// (or the host asks for silence) a silent backend takes over with the same answers to every
// query, so game logic that asks "is the music playing?" behaves the same with or without sound.
// The run's engine is getInstance(); an engine made over another output (a recorder, a spy)
// serves whoever is handed it. Main thread only.
class AudioEngine {
public:
    enum class Output {
        Automatic,    // the real device, else silent
        Silent,       // never touch a sound device
        DummyDriver,  // SDL_mixer into SDL's dummy driver: real mixing, no hardware (tests)
    };

    static AudioEngine* getInstance();
    static void destroyInstance();

    // Chooses the output the next getInstance() opens; the current engine keeps its own.
    static void setPreferredOutput(Output output);

    explicit AudioEngine(std::unique_ptr<AudioBackend> backend);

    const char* getBackendName() const { return backend_->name(); }
    bool isSilent() const { return backend_->isSilent(); }

    void preloadBackgroundMusic(const std::string& filename);
    void playBackgroundMusic(const std::string& filename, bool loop = false);
    // Keeps the track decoded unless releaseData.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;

    // Returns the effect's id, 0 when it could not start.
    unsigned int playEffect(const std::string& filename, bool loop = false, float pitch = 1.0f,
                            float pan = 0.0f, float gain = 1.0f);
    void stopEffect(unsigned int soundId);
    void stopAllEffects();
    bool isEffectPlaying(unsigned int soundId) const;
    void preloadEffect(const std::string& filename);
    void unloadEffect(const std::string& filename);

private:
    static std::unique_ptr<AudioBackend> openBackend(Output output);
    std::string resolve(const std::string& filename) const;

    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace ax
