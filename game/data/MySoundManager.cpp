/*
 * Plays music and effects through the audio engine of the newest run, subject to two switches kept
 * in the user defaults. Reading a switch first applies the first-run defaults. A music request is
 * remembered even while music is off, separately from the track actually started, and switching
 * music on replays that request.
 */
#include "game/data/MySoundManager.h"

#include <cassert>

#include "audio/AudioEngine.h"
#include "game/data/SavedKeys.h"
#include "platform/UserDefault.h"

namespace {

MySoundManager::Run* newest = nullptr;

ax::UserDefault* store() {
    return ax::UserDefault::getInstance();
}

}  // namespace

// Runs form a stack linked through `outer_`; ending one makes the run beneath it current again.
MySoundManager::Run::Run(ax::AudioEngine* audio) : audio_(audio), outer_(newest) {
    newest = this;
}

MySoundManager::Run::~Run() {
    assert(newest == this && "sound runs end in the reverse order of their making");
    newest = outer_;
}

ax::AudioEngine* MySoundManager::Run::audio() const {
    return audio_ ? audio_ : ax::AudioEngine::getInstance();
}

MySoundManager::Run& MySoundManager::run() {
    if (!newest) {
        // A run of its own for a program that made none; it never ends, so from then on it lies
        // under every other.
        new Run();
    }
    return *newest;
}

void MySoundManager::delayInit() {
    Run& r = run();
    if (r.isInit_) {
        return;
    }
    r.isInit_ = true;
    // The saved mark makes this happen once per installation, so later runs keep the player's
    // choices.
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
        // Always looped, because the remembered request holds the name but not its loop flag.
        playBGMuisc(run().waitPlayMusicName_, true);
    } else {
        run().musicName_.clear();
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
        run().audio()->stopAllEffects();
    }
}

// The name is recorded before any test, so a request made while music is off is not lost. An empty
// name clears the request but leaves a playing track alone.
void MySoundManager::playBGMuisc(const std::string& name, bool loop) {
    Run& r = run();
    r.waitPlayMusicName_ = name;
    if (!getMusicIsOn() || name.empty() || name == r.musicName_) {
        return;
    }
    r.musicName_ = name;
    r.audio()->playBackgroundMusic(name, loop);
}

void MySoundManager::pauseBGMusic() {
    run().audio()->pauseBackgroundMusic();
}

void MySoundManager::stopBGMusic() {
    run().audio()->stopBackgroundMusic(false);
    // Forgetting the started track lets the same name start again; the remembered request stays.
    run().musicName_.clear();
}

bool MySoundManager::isBGMusicPlaying() {
    return run().audio()->isBackgroundMusicPlaying();
}

unsigned int MySoundManager::playSoundEffect(const std::string& name, bool loop) {
    if (!getSoundEffectIsOn()) {
        return 0;
    }
    return run().audio()->playEffect(name, loop, 1.0f, 0.0f, 1.0f);
}

void MySoundManager::stopSoundEffect(unsigned int id) {
    run().audio()->stopEffect(id);
}
