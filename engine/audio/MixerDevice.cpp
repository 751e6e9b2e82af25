#include "audio/MixerDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace ax {

namespace {

bool opened = false;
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
    if (opened) {
        return true;
    }
    if (dummyDriver) {
        // Overrides SDL_AUDIODRIVER from the environment as well.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        if (dummyDriver) {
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
    Mix_QuerySpec(&openFrequency, &format, &openChannels);
    Mix_AllocateChannels(kChannels);
    opened = true;
    return true;
}

void MixerDevice::close() {
    if (!opened) {
        return;
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    shutDownSubsystem(true);
    opened = false;
}

bool MixerDevice::isOpen() {
    return opened;
}
int MixerDevice::frequency() {
    return openFrequency;
}
int MixerDevice::channels() {
    return openChannels;
}

double MixerDevice::secondsForBytes(unsigned int bytes) {
    const double bytesPerSecond = double(openFrequency) * openChannels * 2;
    return bytesPerSecond > 0 ? bytes / bytesPerSecond : 0;
}

}  // namespace ax
