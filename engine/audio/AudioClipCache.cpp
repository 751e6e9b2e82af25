/*
 * Decodes sound files once and hands out the stored chunks, making pitched copies on demand. get
 * looks for the exact path and pitch, then falls back on load for the unpitched clip and resamples
 * that. The cache owns all the chunks it returns, so a pointer is good only until unload or clear.
 * Paths that failed to decode are remembered until one of those calls.
 */
#include "audio/AudioClipCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "audio/MixerDevice.h"
#include "base/Log.h"

namespace ax {

namespace {

// Pitch keys are in hundredths, so this one marks the clip as decoded.
constexpr int kUnitPitch = 100;

// Linear-interpolation resampling of interleaved 16-bit frames; the result plays `step` times
// faster.
Mix_Chunk* resample(const Mix_Chunk* source, double step, int channels) {
    const size_t frameBytes = sizeof(Sint16) * channels;
    const size_t inFrames = source->alen / frameBytes;
    // At step 2, 1000 frames become 500; at step 0.5 they become 2000.
    const size_t outFrames = inFrames == 0 ? 0 : size_t(std::ceil(inFrames / step));
    // The extra byte keeps the request above zero for an empty clip.
    auto* out = static_cast<Sint16*>(SDL_malloc(outFrames * frameBytes + 1));
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!out || !chunk) {
        SDL_free(out);
        SDL_free(chunk);
        return nullptr;
    }
    const auto* in = reinterpret_cast<const Sint16*>(source->abuf);
    for (size_t i = 0; i < outFrames; ++i) {
        const double position = i * step;
        // Outside this loop inFrames - 1 could wrap, but an empty clip has no output frames and
        // never gets here. The clamp on b repeats the last frame when there is no next one.
        const size_t a = std::min(size_t(position), inFrames - 1);
        const size_t b = std::min(a + 1, inFrames - 1);
        const double t = position - double(a);
        for (int c = 0; c < channels; ++c) {
            const double va = in[a * channels + c];
            const double vb = in[b * channels + c];
            // Each channel is blended with itself: position 2.5 lands halfway between frames 2 and
            // 3.
            out[i * channels + c] = Sint16(std::lround(va + (vb - va) * t));
        }
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees abuf with SDL_free
    chunk->abuf = reinterpret_cast<Uint8*>(out);
    chunk->alen = Uint32(outFrames * frameBytes);
    chunk->volume = source->volume;
    return chunk;
}

}  // namespace

AudioClipCache::~AudioClipCache() {
    clear();
}

int AudioClipCache::pitchKey(float pitch) {
    // Written as a negation so that NaN, which fails any comparison, is caught along with zero and
    // negatives.
    if (!(pitch > 0) || !std::isfinite(pitch)) {
        return kUnitPitch;
    }
    // Limiting before rounding gives keys from 25 to 400: 1.234 becomes 123 and 10 becomes 400.
    pitch = std::min(std::max(pitch, kMinPitch), kMaxPitch);
    return int(std::lround(pitch * kUnitPitch));
}

double AudioClipCache::lengthSeconds(const Mix_Chunk* chunk) {
    return chunk ? MixerDevice::secondsForBytes(chunk->alen) : 0;
}

Mix_Chunk* AudioClipCache::get(const std::string& path, float pitch) {
    const int key = pitchKey(pitch);
    auto found = chunks_.find({path, key});
    if (found != chunks_.end()) {
        return found->second;
    }
    Mix_Chunk* base = load(path);
    if (!base || key == kUnitPitch) {
        return base;
    }
    // The step comes from the rounded key, not the raw pitch, so requests sharing a key get the
    // same sound.
    Mix_Chunk* pitched = resample(base, key / double(kUnitPitch), MixerDevice::channels());
    // A failed resample is not recorded, so the next request tries again.
    if (pitched) {
        chunks_[{path, key}] = pitched;
    }
    return pitched;
}

Mix_Chunk* AudioClipCache::load(const std::string& path) {
    auto found = chunks_.find({path, kUnitPitch});
    if (found != chunks_.end()) {
        return found->second;
    }
    // Avoids decoding and logging a broken file on every play.
    if (failed_.count(path)) {
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        log("audio: cannot decode %s: %s", path.c_str(), Mix_GetError());
        failed_[path] = true;
        return nullptr;
    }
    chunks_[{path, kUnitPitch}] = chunk;
    return chunk;
}

void AudioClipCache::unload(const std::string& path) {
    // Gives a file that failed before another chance to load.
    failed_.erase(path);
    // Keys sort by path and then pitch, and no pitch key is below 25, so this finds the path's
    // first entry and the rest follow it directly.
    for (auto it = chunks_.lower_bound({path, 0});
         it != chunks_.end() && it->first.first == path;) {
        Mix_FreeChunk(it->second);  // halts any channel still playing it
        it = chunks_.erase(it);
    }
}

void AudioClipCache::clear() {
    for (auto& entry : chunks_) {
        Mix_FreeChunk(entry.second);
    }
    chunks_.clear();
    failed_.clear();
}

}  // namespace ax
