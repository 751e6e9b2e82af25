#pragma once

#include <map>
#include <string>
#include <utility>

struct Mix_Chunk;

namespace ax {

// Decoded effects, by full path and pitch. SDL_mixer has no pitch control, so a pitched effect is
// the decoded clip resampled once (linear interpolation) and kept beside the original: pitch p
// plays p times faster and higher, as a tape would. Pitches are rounded to hundredths for the
// cache and limited to [kMinPitch, kMaxPitch]; a pitch that is not a positive number plays as 1.
// Needs an open MixerDevice.
class AudioClipCache {
public:
    static constexpr float kMinPitch = 0.25f;
    static constexpr float kMaxPitch = 4.0f;

    AudioClipCache() = default;
    ~AudioClipCache();
    AudioClipCache(const AudioClipCache&) = delete;
    AudioClipCache& operator=(const AudioClipCache&) = delete;

    // Null when the file cannot be decoded; failures are remembered, so a broken file is
    // reported once.
    Mix_Chunk* get(const std::string& path, float pitch);
    void unload(const std::string& path);
    void clear();

    static int pitchKey(float pitch);
    static double lengthSeconds(const Mix_Chunk* chunk);

private:
    Mix_Chunk* load(const std::string& path);

    std::map<std::pair<std::string, int>, Mix_Chunk*> chunks_;
    std::map<std::string, bool> failed_;
};

}  // namespace ax
