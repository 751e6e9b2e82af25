/*
 * Puts the two saved switches between the game and the audio engine. Two names carry the state:
 * the track last asked for, kept even while music is off, and the track last started, used to
 * ignore repeated requests. Reading a switch first runs the one-time setup, so a first run sees
 * its defaults.
 */
#include "game/data/MySoundManager.h"

#include "audio/AudioEngine.h"
#include "game/data/SavedKeys.h"
#include "platform/UserDefault.h"

bool MySoundManager::_isInit = false;
std::string MySoundManager::_waitPlayMusicName;
std::string MySoundManager::_musicName;

namespace {

ax::UserDefault* store() {
    return ax::UserDefault::getInstance();
}

ax::AudioEngine* audio() {
    return ax::AudioEngine::getInstance();
}

}  // namespace

void MySoundManager::delayInit() {
    if (_isInit) {
        return;
    }
    _isInit = true;
    // An unset integer reads as 0, which marks a first run. Writing 1 ensures later runs keep the
    // player's choices instead of switching both back on.
    if (store()->getIntegerForKey(SavedKeys::myMusicFirstLoad) == 0) {
        store()->setIntegerForKey(SavedKeys::myMusicFirstLoad, 1);
        store()->setBoolForKey(SavedKeys::myMusic, true);
        store()->setBoolForKey(SavedKeys::mySoundEffect, true);
    }
}

bool MySoundManager::getMusicIsOn() {
    delayInit();
    return store()->getBoolForKey(SavedKeys::myMusic);
}

void MySoundManager::setMusicIsOn(bool on) {
    store()->setBoolForKey(SavedKeys::myMusic, on);
    if (on) {
        // The switch is saved before this call because playBGMuisc reads it back. The remembered
        // track is started looping, whatever loop value it was first requested with.
        playBGMuisc(_waitPlayMusicName, true);
    } else {
        _musicName.clear();
        stopBGMusic();
    }
}

bool MySoundManager::getSoundEffectIsOn() {
    delayInit();
    return store()->getBoolForKey(SavedKeys::mySoundEffect);
}

void MySoundManager::setSoundEffectIsOn(bool on) {
    store()->setBoolForKey(SavedKeys::mySoundEffect, on);
    if (!on) {
        audio()->stopAllEffects();
    }
}

void MySoundManager::playBGMuisc(const std::string& name, bool loop) {
    // Stored before any check, so a request made while music is off can still be started later.
    _waitPlayMusicName = name;
    if (!getMusicIsOn() || name.empty() || name == _musicName) {
        return;
    }
    _musicName = name;
    audio()->playBackgroundMusic(name, loop);
}

void MySoundManager::pauseBGMusic() {
    audio()->pauseBackgroundMusic();
}

void MySoundManager::stopBGMusic() {
    audio()->stopBackgroundMusic(false);
    // Forgetting the started track lets the same name play again; the requested name stays.
    _musicName.clear();
}

bool MySoundManager::isBGMusicPlaying() {
    return audio()->isBackgroundMusicPlaying();
}

unsigned int MySoundManager::playSoundEffect(const std::string& name, bool loop) {
    if (!getSoundEffectIsOn()) {
        return 0;
    }
    return audio()->playEffect(name, loop, 1.0f, 0.0f, 1.0f);
}

void MySoundManager::stopSoundEffect(unsigned int id) {
    audio()->stopEffect(id);
}

void MySoundManager::resetForTesting() {
    _isInit = false;
    _waitPlayMusicName.clear();
    _musicName.clear();
}
