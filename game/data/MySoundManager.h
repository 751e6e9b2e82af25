#pragma once

#include <string>

namespace ax {
class AudioEngine;
}

// The only way the game plays music and effects. It applies the two saved switches, remembers the
// track the current screen asked for (so switching music on later starts it) and never restarts a
// track that is already playing. Main thread only.
class MySoundManager {
public:
    // What one run of the game remembers about its sound: whether the first-run defaults were
    // applied, the track the current screen asked for and the one started, over the audio engine
    // it is given (the engine's own when none). The operations below act on the newest run alive;
    // the game's own is made on first use and lasts as long as the process. Runs nest and end in
    // the reverse order of their making.
    class Run {
    public:
        explicit Run(ax::AudioEngine* audio = nullptr);
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        friend class MySoundManager;
        ax::AudioEngine* audio() const;

        ax::AudioEngine* audio_;
        Run* outer_;
        bool isInit_ = false;
        std::string waitPlayMusicName_;
        std::string musicName_;
    };

    // Once per run: on the first run of an installation both switches start on.
    static void delayInit();
    static bool getMusicIsOn();
    static void setMusicIsOn(bool on);
    static bool getSoundEffectIsOn();
    static void setSoundEffectIsOn(bool on);

    static void playBGMuisc(const std::string& name, bool loop);
    static void pauseBGMusic();
    static void stopBGMusic();
    static bool isBGMusicPlaying();
    // Returns the effect's id, 0 when effects are off or it could not start.
    static unsigned int playSoundEffect(const std::string& name, bool loop);
    static void stopSoundEffect(unsigned int id);

    static const std::string& getWaitPlayMusicName() { return run().waitPlayMusicName_; }
    static const std::string& getMusicName() { return run().musicName_; }

private:
    static Run& run();
};
