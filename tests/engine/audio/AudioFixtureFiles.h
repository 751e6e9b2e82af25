/*
 * Encodes the test sounds into a temporary directory on first use and shares their paths with
 * every test in the program.
 */
#pragma once

#include <memory>
#include <string>

#include "../platform/TempDir.h"
#include "SoundFixtures.h"

// One set of encoded sounds for a whole test program: encoding is the slow part.
class AudioFixtureFiles {
public:
    static constexpr double kShort = 0.25;  // seconds
    static constexpr double kLong = 1.0;

    // The local static is built once, on the first call, and keeps the directory until the program
    // exits.
    static const AudioFixtureFiles& get() {
        static AudioFixtureFiles files;
        return files;
    }

    std::string wav, ogg, mp3, longOgg, broken;

private:
    AudioFixtureFiles() {
        wav = dir_.path() + "short.wav";
        ogg = dir_.path() + "short.ogg";
        mp3 = dir_.path() + "short.mp3";
        longOgg = dir_.path() + "long.ogg";
        // Starts with the Ogg page marker but has no valid page behind it.
        broken = dir_.write("broken.ogg", "OggS this is not a vorbis stream");
        ok = sound_fixtures::writeWav(wav, kShort) && sound_fixtures::writeOgg(ogg, kShort) &&
             sound_fixtures::writeMp3(mp3, kShort) && sound_fixtures::writeOgg(longOgg, kLong);
    }

    TempDir dir_;

public:
    // Stays false if a sound could not be written, so fixtures assert it before using the paths.
    bool ok = false;
};
