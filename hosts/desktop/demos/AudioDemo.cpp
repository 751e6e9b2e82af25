// arcshot --demo audio: a looping background track and a tone effect at changing pitch and pan,
// both synthesised at start, through the real sound device when there is one.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DemoRegistry.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "scene/Scene.h"

namespace {

constexpr int kRate = 44100;

void putLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(uint8_t(value >> (8 * i)));
    }
}

// Mono 16-bit WAV of the given samples (-1 .. 1).
bool writeWav(const std::string& path, const std::vector<float>& samples) {
    std::vector<uint8_t> out;
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    putLe(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLe(out, 16, 4);
    putLe(out, 1, 2);
    putLe(out, 1, 2);
    putLe(out, kRate, 4);
    putLe(out, kRate * 2, 4);
    putLe(out, 2, 2);
    putLe(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    putLe(out, dataBytes, 4);
    for (float s : samples) {
        putLe(out, uint32_t(uint16_t(int16_t(std::lround(s * 32767)))), 2);
    }
    return ax::FileUtils::getInstance()->writeDataToFile(out, path);
}

// A note with a soft attack and decay, so repeated notes do not click.
void addNote(std::vector<float>& track, double start, double seconds, double hz, float level) {
    const size_t first = size_t(start * kRate);
    const size_t count = size_t(seconds * kRate);
    if (track.size() < first + count) {
        track.resize(first + count);
    }
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        const double envelope = std::min(1.0, t / 0.01) * std::exp(-3.0 * t / seconds);
        track[first + i] += level * float(envelope * std::sin(2 * M_PI * hz * t));
    }
}

// Two seconds of arpeggio that loops without a seam: every note ends inside the loop.
std::vector<float> loopTrack() {
    const double notes[] = {220.0, 277.18, 329.63, 440.0, 329.63, 277.18, 246.94, 293.66};
    std::vector<float> track(2 * kRate);
    for (int i = 0; i < 8; ++i) {
        addNote(track, i * 0.25, 0.24, notes[i], 0.35f);
    }
    return track;
}

std::vector<float> tone() {
    std::vector<float> samples;
    addNote(samples, 0, 0.3, 880, 0.5f);
    return samples;
}

arcshot_host::DemoRegistry::Entry reg("audio", [](const std::vector<std::string>&) -> ax::Scene* {
    const std::string dir = ax::FileUtils::getInstance()->getWritablePath() + "demo-audio/";
    ax::FileUtils::getInstance()->createDirectory(dir);
    const std::string loop = dir + "loop.wav";
    const std::string beep = dir + "tone.wav";
    if (!writeWav(loop, loopTrack()) || !writeWav(beep, tone())) {
        ax::log("audio demo: cannot write the sounds into %s", dir.c_str());
        return nullptr;
    }
    ax::AudioEngine* audio = ax::AudioEngine::getInstance();
    ax::log("audio demo: playing through %s", audio->getBackendName());
    audio->preloadEffect(beep);
    audio->playBackgroundMusic(loop, true);

    ax::Scene* scene = ax::Scene::create();
    auto step = std::make_shared<int>(0);
    scene->schedule(
        [audio, beep, step](float) {
            // Walks the pitch up an octave and the pan from left to right, then starts over.
            const int i = (*step)++ % 5;
            const float pitch = std::pow(2.0f, i / 4.0f);
            const float pan = -1.0f + i * 0.5f;
            const unsigned int id = audio->playEffect(beep, false, pitch, pan, 0.8f);
            ax::log("audio demo: tone %u pitch %.2f pan %+.1f, music %s", id, pitch, pan,
                    audio->isBackgroundMusicPlaying() ? "playing" : "stopped");
        },
        0.75f, "audio-demo-tone");
    return scene;
});

}  // namespace
