#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Encodes synthesised sound: effects as Ogg Vorbis (mono), music as MP3 (stereo, interleaved).
class AudioEncoder {
public:
    static std::string ogg(const std::vector<float>& mono, int rate, int serial);
    static std::string mp3(const std::vector<float>& stereo, int rate);
};

}  // namespace assetgen
