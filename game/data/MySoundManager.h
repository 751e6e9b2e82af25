#pragma once

#include <string>

// The only way the game plays music and effects. It applies the two saved switches, remembers the
// track the current screen asked for (so switching music on later starts it) and never restarts a
// track that is already playing. Main thread only.
class MySoundManager {
public:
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

    static const std::string& getWaitPlayMusicName() { return _waitPlayMusicName; }
    static const std::string& getMusicName() { return _musicName; }
    // Tests only: forget this run's state, as a new run would.
    static void resetForTesting();

private:
    static bool _isInit;
    static std::string _waitPlayMusicName;
    static std::string _musicName;
};
