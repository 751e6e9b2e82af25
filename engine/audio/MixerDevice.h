#pragma once

#include <string>

namespace ax {

// The SDL audio subsystem and SDL_mixer opened on either the real output or SDL's dummy driver.
// The dummy driver is what the silent backend decodes through: it makes SDL_mixer's decoders
// available, and the same files decode the same way, without touching any sound hardware.
class MixerDevice {
public:
    static constexpr int kChannels = 32;

    // False (with `error` set) when the device cannot be opened; nothing stays initialised then.
    // Opens are counted: while one user holds the device, another open shares it (whatever driver
    // it asked for) and only the last close shuts it.
    static bool open(bool dummyDriver, std::string& error);
    static void close();
    static bool isOpen();

    // The opened output format: interleaved signed 16-bit samples.
    static int frequency();
    static int channels();
    static double secondsForBytes(unsigned int bytes);
};

}  // namespace ax
