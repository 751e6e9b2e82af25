/*
 * Computes all sound as sample buffers and hands them to the encoders. Small generators add
 * plucked tones, filtered noise and pitch glides on top of whatever a buffer already holds;
 * effect() layers them into short mono sounds, and music() into interleaved stereo loops. Both
 * scale the finished mix to a fixed peak, so the gains given to the generators only set the
 * balance between layers. Random numbers come from generators with fixed seeds.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "AudioEncoder.h"
#include "ResourceWriter.h"

namespace assetgen {

namespace {

constexpr double kTwoPi = 2 * M_PI;

// Equal temperament: 12 semitones double the frequency, so 12 gives 880 Hz, -24 gives 110 Hz and 3
// gives about 523 Hz.
double noteHz(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// Adds a plucked tone: a few harmonics under a fast attack and exponential decay.
void tone(std::vector<float>& buf, double start, double len, double hz, double gain, double decay,
          int channels = 1, double pan = 0.5, size_t wrap = 0) {
    int rate = SoundSynth::kRate;
    size_t s0 = static_cast<size_t>(start * rate), n = static_cast<size_t>(len * rate);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / rate;
        // The attack rises to full level in 5 ms (0.005 * 200 = 1), which avoids a click at the
        // start.
        double env = std::min(1.0, t * 200) * std::exp(-t * decay);
        double v = std::sin(kTwoPi * hz * t) + 0.35 * std::sin(kTwoPi * 2 * hz * t) +
                   0.12 * std::sin(kTwoPi * 3 * hz * t);
        v *= env * gain;
        size_t idx = s0 + i;
        // A frame is one sample per channel, so positions are compared in frames and not in buffer
        // elements.
        size_t frames = buf.size() / channels;
        // wrap works as a flag. With 0 the tone is cut at the buffer's end; with any other value
        // the rest is added at the start.
        if (idx >= frames) {
            if (!wrap) {
                break;
            }
            idx %= frames;
        }
        if (channels == 1) {
            buf[idx] += static_cast<float>(v);
        } else {
            // The factor 1.4 makes up for the split between channels: at pan 0.5 each side gets
            // 0.7 of the tone. Pan 0 is fully left and 1 fully right.
            buf[idx * 2] += static_cast<float>(v * (1 - pan) * 1.4);
            buf[idx * 2 + 1] += static_cast<float>(v * pan * 1.4);
        }
    }
}

// Expects a mono buffer, since it steps through elements directly. Samples past the end are
// dropped.
void noise(std::vector<float>& buf, double start, double len, double gain, double decay,
           double smooth, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-1, 1);
    int rate = SoundSynth::kRate;
    size_t s0 = static_cast<size_t>(start * rate), n = static_cast<size_t>(len * rate);
    double lp = 0;
    for (size_t i = 0; i < n && s0 + i < buf.size(); ++i) {
        double t = double(i) / rate;
        // A one-pole low-pass filter. A smooth value near 1 lets almost the raw hiss through,
        // while 0.05 leaves a dull rumble.
        lp += (u(rng) - lp) * smooth;
        buf[s0 + i] +=
            static_cast<float>(lp * gain * std::min(1.0, t * 300) * std::exp(-t * decay));
    }
}

// The glide is even in pitch and not in hertz: from 200 to 1600 the midpoint is about 566 Hz. Both
// frequencies must be above zero because of the ratio.
void sweep(std::vector<float>& buf, double start, double len, double f0, double f1, double gain) {
    int rate = SoundSynth::kRate;
    size_t s0 = static_cast<size_t>(start * rate), n = static_cast<size_t>(len * rate);
    double ph = 0;
    for (size_t i = 0; i < n && s0 + i < buf.size(); ++i) {
        double t = double(i) / n;
        double f = f0 * std::pow(f1 / f0, t);
        // The phase is summed step by step, so the wave stays continuous while its frequency
        // changes.
        ph += kTwoPi * f / rate;
        double env = std::sin(M_PI * t);
        buf[s0 + i] += static_cast<float>(std::sin(ph) * env * gain);
    }
}

// Scales to a common peak so every effect sits at the same loudness, with short fades.
void finish(std::vector<float>& buf, float peak) {
    // The tiny starting peak keeps a silent buffer from causing a division by zero.
    float m = 1e-6f;
    for (float v : buf) {
        m = std::max(m, std::fabs(v));
    }
    for (float& v : buf) {
        v *= peak / m;
    }
    // 441 samples are 10 ms; a very short buffer fades over its last quarter. The loop runs
    // backwards from the last sample, which becomes exactly 0.
    size_t fade = std::min<size_t>(buf.size() / 4, 441);
    for (size_t i = 0; i < fade; ++i) {
        float k = float(i) / fade;
        buf[buf.size() - 1 - i] *= k;
    }
}

}  // namespace

// Each branch sizes its own buffer first, since the generators never extend it. A name that
// matches none gets the last branch's sound.
std::vector<float> SoundSynth::effect(const std::string& name) {
    auto secs = [](double s) { return std::vector<float>(static_cast<size_t>(s * kRate), 0.0f); };
    std::vector<float> b;
    if (name == "button") {
        b = secs(0.12);
        tone(b, 0, 0.12, 880, 1, 40);
        tone(b, 0.02, 0.1, 1320, 0.5, 50);
    } else if (name == "baozha") {
        b = secs(0.9);
        noise(b, 0, 0.9, 1, 5, 0.08, 11);
        sweep(b, 0, 0.4, 120, 40, 0.8);
    } else if (name == "gongji") {
        b = secs(0.35);
        noise(b, 0, 0.35, 0.7, 10, 0.3, 12);
        sweep(b, 0, 0.3, 900, 300, 0.4);
    } else if (name == "dazhaogongji") {
        b = secs(1.3);
        sweep(b, 0, 0.7, 200, 1600, 0.6);
        noise(b, 0.6, 0.7, 1, 4, 0.1, 13);
        sweep(b, 0.6, 0.5, 110, 45, 0.8);
    } else if (name == "dazhaodianji") {
        b = secs(0.6);
        std::mt19937 rng(14);
        for (size_t i = 0; i < b.size(); ++i) {
            double t = double(i) / kRate;
            // Taking only the sign of the sine makes a harsh square wave, and the inner 23 Hz sine
            // makes its pitch waver.
            double sq = std::sin(kTwoPi * (180 + 60 * std::sin(kTwoPi * 23 * t)) * t) > 0 ? 1 : -1;
            // About one sample in seven drops to a fifth of its level, which adds crackle.
            b[i] = static_cast<float>(sq * 0.5 * std::exp(-t * 4) * ((rng() % 7) ? 1 : 0.2));
        }
    } else if (name == "shiyongdaoju") {
        b = secs(0.55);
        const int notes[] = {3, 7, 10, 15};
        for (int k = 0; k < 4; ++k) {
            // Four rising notes start 0.08 s apart and overlap; the last ends at 0.54 s, just
            // inside the buffer.
            tone(b, k * 0.08, 0.3, noteHz(notes[k] + 12), 0.8, 12);
        }
    } else if (name == "siwang") {
        b = secs(0.9);
        sweep(b, 0, 0.8, 600, 120, 0.8);
        noise(b, 0, 0.5, 0.3, 6, 0.05, 15);
    } else if (name == "shengli") {
        b = secs(1.6);
        const int notes[] = {3, 7, 10, 15, 10, 15};
        const double at[] = {0, 0.15, 0.3, 0.45, 0.75, 0.9};
        for (int k = 0; k < 6; ++k) {
            tone(b, at[k], k == 5 ? 0.7 : 0.35, noteHz(notes[k]), 0.8, k == 5 ? 3 : 8);
        }
    } else {  // gameover
        b = secs(1.9);
        const int notes[] = {7, 5, 3, -2};
        for (int k = 0; k < 4; ++k) {
            tone(b, k * 0.35, k == 3 ? 0.9 : 0.4, noteHz(notes[k] - 12), 0.8, 4);
        }
    }
    finish(b, 0.7f);
    return b;
}

std::vector<float> SoundSynth::music(bool battle) {
    // Pentatonic tunes over a steady bass; every note that rings past the end wraps to the start.
    const double bpm = battle ? 128 : 96;
    const int bars = battle ? 20 : 12;
    // Battle: 80 beats of 0.46875 s make 37.5 s. Menu: 48 beats of 0.625 s make 30 s.
    const double beat = 60.0 / bpm;
    const double total = bars * 4 * beat;
    size_t frames = static_cast<size_t>(total * kRate);
    std::vector<float> buf(frames * 2, 0.0f);
    const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    const int roots[] = {0, -3, 5, 7};
    std::mt19937 rng(battle ? 21 : 22);
    for (int bar = 0; bar < bars; ++bar) {
        // Both bar counts are multiples of 4, so the loop ends on a complete round of roots.
        int root = roots[bar % 4];
        for (int b = 0; b < 4; ++b) {
            double t = (bar * 4 + b) * beat;
            tone(buf, t, beat * 1.5, noteHz(root - 24), 0.5, 3, 2, 0.45, 1);
            if (battle || b % 2 == 0) {
                tone(buf, t + beat / 2, beat, noteHz(root - 12), 0.25, 6, 2, 0.55, 1);
            }
        }
        int steps = battle ? 8 : 4;
        for (int s = 0; s < steps; ++s) {
            // About a fifth of the steps are rests. The order of draws decides the tune, so one
            // extra draw changes every later note.
            if (rng() % 5 == 0) {
                continue;
            }
            int deg = scale[rng() % 8];
            double t = bar * 4 * beat + s * (4 * beat / steps);
            tone(buf, t, beat * 1.2, noteHz(root + deg + (battle ? 0 : -3)), 0.35, battle ? 5 : 3,
                 2, 0.3 + 0.4 * (s % 2), 1);
        }
        if (battle) {  // light hats on the off-beats
            for (int b = 0; b < 4; ++b) {
                std::vector<float> hat(static_cast<size_t>(0.05 * kRate), 0.0f);
                // noise() fills a mono buffer, so each hat is made apart and then copied to both
                // channels. The seed differs for each beat.
                noise(hat, 0, 0.05, 0.12, 60, 0.9, 100 + bar * 4 + b);
                size_t at = static_cast<size_t>(((bar * 4 + b) * beat + beat / 2) * kRate);
                for (size_t i = 0; i < hat.size() && at + i < frames; ++i) {
                    buf[(at + i) * 2] += hat[i];
                    buf[(at + i) * 2 + 1] += hat[i];
                }
            }
        }
    }
    // finish() is not used here, because its fade at the end would leave a dip where the loop
    // restarts.
    float m = 1e-6f;
    for (float v : buf) {
        m = std::max(m, std::fabs(v));
    }
    for (float& v : buf) {
        v *= 0.6f / m;
    }
    return buf;
}

void SoundSynth::writeAll() {
    int serial = 1;
    for (const char* name : {"button", "baozha", "gongji", "dazhaogongji", "dazhaodianji",
                             "shiyongdaoju", "siwang", "shengli", "gameover"}) {
        // Each ogg stream gets its own serial number, from 1 to 9.
        out_.text(std::string("sound/") + name + ".ogg",
                  AudioEncoder::ogg(effect(name), kRate, serial++));
    }
    out_.text("sound/menuBG.mp3", AudioEncoder::mp3(music(false), kRate));
    out_.text("sound/gameBG.mp3", AudioEncoder::mp3(music(true), kRate));
}

}  // namespace assetgen
