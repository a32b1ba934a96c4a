// Ogg Vorbis and MP3 writers of the sound generator.
#include "Encode.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

namespace soundgen {

namespace {

// Encodes finished float sample buffers and saves them as compressed files. Each writer builds the
// complete byte stream in memory before calling writeBytes, so an encoder error throws before the
// target file is opened and truncated. Ogg output goes through encodeVorbis, where libvorbis
// packets are packed into libogg pages, while MP3 output drives LAME directly and patches its
// first frame last. Failures that are checked surface as std::runtime_error.
void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

// The page only points into the stream's own buffers, which the next call on that stream may
// reuse, so both parts are copied at once.
void appendPage(std::vector<unsigned char>& bytes, const ogg_page& page) {
    bytes.insert(bytes.end(), page.header, page.header + page.header_len);
    bytes.insert(bytes.end(), page.body, page.body + page.body_len);
}

// Encodes planar channels (1 or 2, equal length) into an Ogg Vorbis byte stream.
std::vector<unsigned char> encodeVorbis(const std::vector<const Mono*>& channels, float quality,
                                        std::uint32_t serial) {
    vorbis_info info;
    vorbis_info_init(&info);
    const int channelCount = static_cast<int>(channels.size());
    if (vorbis_encode_init_vbr(&info, channelCount, kSampleRate, quality) != 0) {
        // Only info exists at this point, so it is all that needs clearing before the throw.
        vorbis_info_clear(&info);
        throw std::runtime_error("vorbis encoder rejected the settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, static_cast<int>(serial));

    std::vector<unsigned char> bytes;
    ogg_page page;
    ogg_packet header, commentHeader, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codebooks);
    // Flushing, unlike pageout, forces out partly filled pages, so the three header packets are
    // complete before audio starts on a fresh page, as Ogg Vorbis requires.
    while (ogg_stream_flush(&stream, &page) != 0) {
        appendPage(bytes, page);
    }

    // Moves whatever the encoder can finish so far into bytes. Blocks pass through the bitrate
    // manager, hence the null packet given to vorbis_analysis, and pageout releases only pages
    // that are full enough, leaving the rest in the stream for later.
    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(bytes, page);
                }
            }
        }
    };

    constexpr int kChunk = 4096;
    // The first channel sets the length, so the list must not be empty and the others need at
    // least as many samples.
    const int total = static_cast<int>(channels.front()->size());
    for (int start = 0; start < total; start += kChunk) {
        // With 10000 samples the chunks are 4096, 4096 and 1808; an empty input skips the loop.
        const int n = std::min(kChunk, total - start);
        float** buffer = vorbis_analysis_buffer(&dsp, n);
        for (int c = 0; c < channelCount; ++c) {
            const float* src = channels[static_cast<std::size_t>(c)]->data() + start;
            std::copy(src, src + n, buffer[c]);
        }
        vorbis_analysis_wrote(&dsp, n);
        drain();
    }
    // Writing zero samples marks the end of the stream, letting the last drain encode the
    // remaining tail and flag the final packet.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) {
        appendPage(bytes, page);
    }

    // Teardown runs in reverse order of setup, since the block refers to dsp and dsp to info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return bytes;
}

// Closes the encoder on every exit, including the throws in writeMp3.
struct LameDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

} // namespace

void writeOgg(const std::string& path, const Mono& samples, float quality, std::uint32_t serial) {
    writeBytes(path, encodeVorbis({&samples}, quality, serial));
}

void writeOgg(const std::string& path, const Stereo& samples, float quality, std::uint32_t serial) {
    writeBytes(path, encodeVorbis({&samples.left, &samples.right}, quality, serial));
}

void writeMp3(const std::string& path, const Mono& samples, int kbps) {
    std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
    if (!lame) {
        throw std::runtime_error("lame_init failed");
    }
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_in_samplerate(lame.get(), kSampleRate);
    // Fixing the output rate stops LAME from choosing a lower one at small bitrates.
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_brate(lame.get(), kbps);
    lame_set_quality(lame.get(), 2);
    lame_set_bWriteVbrTag(lame.get(), 1); // Info frame: encoder delay and padding for gapless decoding
    // An automatic ID3v2 tag would occupy the start of the output, where the Info frame is later
    // copied.
    lame_set_write_id3tag_automatic(lame.get(), 0);
    // Applies the settings above, so it has to follow them and precede encoding.
    if (lame_init_params(lame.get()) < 0) {
        throw std::runtime_error("lame rejected the settings");
    }

    const int n = static_cast<int>(samples.size());
    // LAME's worst case is 1.25 * n + 7200 bytes for encoding, with another 7200 for the flush:
    // 44100 samples reserve 69525 bytes.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(1.25 * n + 7200 * 2));
    // The first frame is a placeholder for the Info frame, which is only known after flushing.
    int written = lame_encode_buffer_ieee_float(lame.get(), samples.data(), samples.data(), n, bytes.data(),
                                                static_cast<int>(bytes.size()));
    if (written < 0) {
        throw std::runtime_error("lame encoding failed");
    }
    const int flushed = lame_encode_flush(lame.get(), bytes.data() + written,
                                          static_cast<int>(bytes.size()) - written);
    if (flushed < 0) {
        throw std::runtime_error("lame flush failed");
    }
    bytes.resize(static_cast<std::size_t>(written + flushed));
    std::vector<unsigned char> tag(2880);
    const std::size_t tagSize = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
    // The size check also keeps the copy below inside bytes.
    if (tagSize == 0 || tagSize > bytes.size()) {
        throw std::runtime_error("lame produced no Info frame");
    }
    std::copy(tag.begin(), tag.begin() + static_cast<std::ptrdiff_t>(tagSize), bytes.begin());
    writeBytes(path, bytes);
}

} // namespace soundgen
