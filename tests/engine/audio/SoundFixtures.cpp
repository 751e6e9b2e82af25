/*
 * Generates a sine tone and writes it as WAV, Ogg Vorbis or MP3, so the audio tests have real
 * files to decode. All three writers start from the same float samples and differ in how they pack
 * or encode them. WAV and MP3 are built in memory and written in one go, while Ogg is written page
 * by page as the encoder delivers packets. Each writer returns false when encoding or writing
 * fails.
 */
#include "SoundFixtures.h"

#include <lame.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace sound_fixtures {

namespace {

constexpr int kRate = 44100;

// The peak is half of full scale, so nothing clips. The sample count is cut to a whole number:
// 0.25 s gives 11025.
std::vector<float> tone(double seconds, double hz) {
    std::vector<float> samples(size_t(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.5f * float(std::sin(2 * M_PI * hz * double(i) / kRate));
    }
    return samples;
}

// Closes the handle on every way out. If the file cannot be opened the handle is null and put
// returns false, so callers need to check only their writes. Pass it by reference, since a copy
// would close the same handle again.
struct File {
    explicit File(const std::string& path) : f(std::fopen(path.c_str(), "wb")) {}
    ~File() {
        if (f) {
            std::fclose(f);
        }
    }
    bool put(const void* data, size_t size) { return f && std::fwrite(data, 1, size, f) == size; }
    FILE* f;
};

// Appends the low bytes of the value, lowest first: 44100 is 0xAC44 and becomes 44 AC 00 00 in
// four bytes.
void putLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(uint8_t(value >> (8 * i)));
    }
}

// Without flush, only pages the library considers full are written and the rest stays in the
// stream; with flush, the remainder is forced out as well.
bool writeOggPages(File& file, ogg_stream_state& stream, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        if (!file.put(page.header, page.header_len) || !file.put(page.body, page.body_len)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool writeWav(const std::string& path, double seconds, double toneHz) {
    const std::vector<float> samples = tone(seconds, toneHz);
    std::vector<uint8_t> out;
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The size field counts what follows it: 4 bytes for WAVE, 24 for the fmt chunk and 8 for the
    // data chunk header make 36, plus the samples.
    putLe(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLe(out, 16, 4);
    putLe(out, 1, 2);  // PCM
    putLe(out, 1, 2);  // mono
    putLe(out, kRate, 4);
    // Bytes per second, followed by bytes per frame and bits per sample; all three follow from
    // 16-bit mono and must agree with each other.
    putLe(out, kRate * 2, 4);
    putLe(out, 2, 2);
    putLe(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    putLe(out, dataBytes, 4);
    for (float s : samples) {
        // Going through int16_t and uint16_t keeps the two's complement bits of negative samples:
        // -1 becomes FF FF.
        putLe(out, uint32_t(uint16_t(int16_t(std::lround(s * 32767)))), 2);
    }
    File file(path);
    return file.put(out.data(), out.size());
}

bool writeOgg(const std::string& path, double seconds, double toneHz) {
    const std::vector<float> samples = tone(seconds, toneHz);
    File file(path);
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kRate, 0.4f) != 0) {
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    // Vorbis audio has to begin on a new page, so the three header packets are flushed out before
    // any sound is encoded.
    bool ok = writeOggPages(file, stream, true);

    size_t done = 0;
    while (ok) {
        // For 11025 samples this gives ten blocks of 1024, one of 785 and then a 0, which is
        // submitted as well before the loop ends.
        const size_t n = std::min<size_t>(1024, samples.size() - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (size_t i = 0; i < n; ++i) {
                buffer[0][i] = samples[done + i];
            }
        }
        vorbis_analysis_wrote(&dsp, int(n));  // 0 marks the end of the stream
        done += n;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                // After a failed write the packets are still drained but nothing more is written,
                // and the outer loop then stops.
                ok = ok && writeOggPages(file, stream, false);
            }
        }
        if (n == 0) {
            break;
        }
    }
    ok = ok && writeOggPages(file, stream, true);
    // Cleared in reverse order of setup: the block belongs to the dsp state, and that state refers
    // to info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return ok;
}

bool writeMp3(const std::string& path, double seconds, double toneHz) {
    const std::vector<float> samples = tone(seconds, toneHz);
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, kRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 64);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return false;
    }
    std::vector<short> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        pcm[i] = short(std::lround(samples[i] * 32767));
    }
    // LAME's worst case is 1.25 bytes per sample plus 7200, and the flush may need another 7200.
    // For 11025 samples that is 13781 + 14400 = 28181 bytes.
    std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200 + 7200);
    int written =
        lame_encode_buffer(lame, pcm.data(), nullptr, int(pcm.size()), out.data(), int(out.size()));
    // The flush appends the frames still buffered in the encoder, right after the bytes already
    // written. It is skipped when encoding failed, because the negative result would be used as an
    // offset.
    int flushed = written >= 0
                      ? lame_encode_flush(lame, out.data() + written, int(out.size()) - written)
                      : -1;
    lame_close(lame);
    if (written < 0 || flushed < 0) {
        return false;
    }
    // Opened only once encoding has succeeded, so a failed encode leaves an existing file
    // untouched.
    File file(path);
    return file.put(out.data(), size_t(written + flushed));
}

}  // namespace sound_fixtures
