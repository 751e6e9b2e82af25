#pragma once

#include <string>
#include <vector>

namespace assetgen {

class ResourceWriter;

// Synthesises the nine effects and the two music loops from oscillators and seeded noise.
class SoundSynth {
public:
    static constexpr int kRate = 44100;
    explicit SoundSynth(ResourceWriter& out) : out_(out) {}
    void writeAll();

    static std::vector<float> effect(const std::string& name);
    // A loop of whole bars; the tail of the last bar wraps onto the start, so it loops seamlessly.
    static std::vector<float> music(bool battle);

private:
    ResourceWriter& out_;
};

}  // namespace assetgen
