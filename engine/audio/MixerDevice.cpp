/*
 * Manages the one SDL_mixer device of the process, with a user count so that only the first open()
 * and the last close() touch SDL. Start-up goes from the audio subsystem to the decoders to the
 * device, and both close() and a failed open() undo it in reverse order.
 */
#include "audio/MixerDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace ax {

namespace {

int users = 0;  // the silent and the mixer backend may share one opened device
int openFrequency = 0;
int openChannels = 0;

void shutDownSubsystem(bool dummyDriver) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (dummyDriver) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
}

}  // namespace

bool MixerDevice::open(bool dummyDriver, std::string& error) {
    if (users > 0) {
        ++users;
        return true;
    }
    if (dummyDriver) {
        // Overrides SDL_AUDIODRIVER from the environment as well.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        if (dummyDriver) {
            // Without the reset, a later attempt to open the real output would still be forced
            // onto the dummy driver.
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        }
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        shutDownSubsystem(dummyDriver);
        return false;
    }
    Uint16 format = 0;
    // The device may not run at the requested rate or channel count, so the actual values are read
    // back for secondsForBytes().
    Mix_QuerySpec(&openFrequency, &format, &openChannels);
    Mix_AllocateChannels(kChannels);
    users = 1;
    return true;
}

void MixerDevice::close() {
    // The zero test comes first so that an unmatched close() cannot push the count below zero.
    if (users == 0 || --users > 0) {
        return;
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    shutDownSubsystem(true);
}

bool MixerDevice::isOpen() {
    return users > 0;
}
int MixerDevice::frequency() {
    return openFrequency;
}
int MixerDevice::channels() {
    return openChannels;
}

double MixerDevice::secondsForBytes(unsigned int bytes) {
    // The 2 is bytes per 16-bit sample: 44100 Hz in stereo is 176400 bytes a second, so 88200
    // bytes last 0.5 s. Before the first open the rate is 0 and the result is 0.
    const double bytesPerSecond = double(openFrequency) * openChannels * 2;
    return bytesPerSecond > 0 ? bytes / bytesPerSecond : 0;
}

}  // namespace ax
