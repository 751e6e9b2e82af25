/*
 * Turns float samples into complete compressed files held in memory as strings. The Ogg path feeds
 * libvorbis in chunks and moves its packets through an ogg stream that cuts them into pages; the
 * MP3 path hands the whole signal to LAME in one call and then flushes it. The two share no state,
 * and both report a failed encoder set-up by throwing.
 */
#include "AudioEncoder.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace assetgen {

std::string AudioEncoder::ogg(const std::vector<float>& mono, int rate, int serial) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, rate, 0.4f)) {
        throw std::runtime_error("vorbis init");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // A fixed stream serial keeps the bytes identical from run to run.
    ogg_stream_init(&os, serial);
    std::string out;
    ogg_packet h, hc, hcode;
    vorbis_analysis_headerout(&vd, &vc, &h, &hc, &hcode);
    ogg_stream_packetin(&os, &h);
    ogg_stream_packetin(&os, &hc);
    ogg_stream_packetin(&os, &hcode);
    ogg_page og;
    // Flushing forces the three header packets out now, so that audio starts on a fresh page as
    // Ogg Vorbis requires.
    while (ogg_stream_flush(&os, &og)) {
        out.append(reinterpret_cast<char*>(og.header), og.header_len);
        out.append(reinterpret_cast<char*>(og.body), og.body_len);
    }
    size_t pos = 0;
    const size_t chunk = 4096;
    bool eos = false;
    while (!eos) {
        // 10000 samples go in as 4096, 4096 and 1808; the next round gets n = 0.
        size_t n = std::min(chunk, mono.size() - pos);
        if (n == 0) {
            // Writing zero samples tells libvorbis that the input has ended, so it releases the
            // remaining blocks and marks the last packet.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            std::copy(mono.begin() + pos, mono.begin() + pos + n, buf[0]);
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    out.append(reinterpret_cast<char*>(og.header), og.header_len);
                    out.append(reinterpret_cast<char*>(og.body), og.body_len);
                    if (ogg_page_eos(&og)) {
                        eos = true;
                    }
                }
            }
        }
        // Without this exit a final round that produced no end page would repeat for good, as n
        // stays 0.
        if (n == 0 && !eos) {
            while (ogg_stream_flush(&os, &og)) {
                out.append(reinterpret_cast<char*>(og.header), og.header_len);
                out.append(reinterpret_cast<char*>(og.body), og.body_len);
            }
            eos = true;
        }
    }
    // The states are cleared in reverse order of set-up, because the block refers to vd and vd
    // refers to vi.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

std::string AudioEncoder::mp3(const std::vector<float>& stereo, int rate) {
    lame_global_flags* gf = lame_init();
    lame_set_num_channels(gf, 2);
    lame_set_in_samplerate(gf, rate);
    lame_set_out_samplerate(gf, rate);
    lame_set_brate(gf, 128);
    lame_set_quality(gf, 5);
    // The tag is a frame at the start that must be filled in after encoding; here output is only
    // ever appended.
    lame_set_bWriteVbrTag(gf, 0);
    if (lame_init_params(gf) < 0) {
        throw std::runtime_error("lame init");
    }
    // An odd trailing sample has no partner and is dropped.
    size_t frames = stereo.size() / 2;
    std::vector<float> l(frames), r(frames);
    for (size_t i = 0; i < frames; ++i) {
        // LAME's float input uses the 16-bit scale, so 0.5 becomes 16383.5.
        l[i] = stereo[2 * i] * 32767.0f;
        r[i] = stereo[2 * i + 1] * 32767.0f;
    }
    // LAME's worst-case size is 1.25 bytes per frame plus 7200: 44100 frames need 55125 + 7200 =
    // 62325.
    std::vector<unsigned char> buf(frames * 5 / 4 + 7200);
    int n = lame_encode_buffer_float(gf, l.data(), r.data(), static_cast<int>(frames), buf.data(),
                                     static_cast<int>(buf.size()));
    if (n < 0) {
        throw std::runtime_error("lame encode");
    }
    std::string out(reinterpret_cast<char*>(buf.data()), n);
    // The encoder holds back samples until a frame is full; flushing pads and emits them, so the
    // end of the music isn't cut off.
    n = lame_encode_flush(gf, buf.data(), static_cast<int>(buf.size()));
    if (n > 0) {
        out.append(reinterpret_cast<char*>(buf.data()), n);
    }
    lame_close(gf);
    return out;
}

}  // namespace assetgen
