/*
 * Stands in for the real sound output and notes calls in a log that the test reads afterwards. The
 * backend holds just a pointer to the log, so the log must outlive it.
 */
#pragma once

#include <string>
#include <vector>

#include "audio/AudioBackend.h"

// An audio output that records what reaches it, for the tests of what the game plays.
struct SpyLog {
    std::vector<std::string> musicStarts;
    int musicStops = 0;
    int stopAllEffects = 0;
    int effects = 0;
    bool playing = false;
};

class SpyBackend : public ax::AudioBackend {
public:
    explicit SpyBackend(SpyLog* log) : log_(log) {}
    const char* name() const override { return "spy"; }
    bool preloadMusic(const std::string&) override { return true; }
    bool playMusic(const std::string& path, bool loop) override {
        // Keeps the file name and marks looping: "a/b.mp3" looped becomes "b.mp3:loop". Without a
        // slash, npos + 1 is 0 and the whole path stays.
        log_->musicStarts.push_back(path.substr(path.rfind('/') + 1) + (loop ? ":loop" : ""));
        log_->playing = true;
        return true;
    }
    void stopMusic(bool) override {
        ++log_->musicStops;
        log_->playing = false;
    }
    // Pausing and resuming change the playing flag but add no stop or start.
    void pauseMusic() override { log_->playing = false; }
    void resumeMusic() override { log_->playing = true; }
    bool isMusicPlaying() const override { return log_->playing; }
    unsigned int playEffect(const std::string&, bool, float, float, float) override {
        // The running count doubles as the effect's id, so ids begin at 1.
        return static_cast<unsigned int>(++log_->effects);
    }
    void stopEffect(unsigned int) override {}
    void stopAllEffects() override { ++log_->stopAllEffects; }
    bool isEffectPlaying(unsigned int) const override { return false; }
    bool preloadEffect(const std::string&) override { return true; }
    void unloadEffect(const std::string&) override {}

private:
    SpyLog* log_;
};
