// Writes generated samples as Ogg Vorbis (libvorbisenc) or MP3 (libmp3lame). Both encoders are
// run with fixed settings and no time- or random-dependent fields, so equal samples give equal
// bytes. Samples are floats in [-1, 1] at kSampleRate.
#pragma once
#include "Synth.h"

#include <cstdint>
#include <string>

namespace soundgen {

// quality is Vorbis VBR quality (-0.1..1.0); serial is the Ogg logical stream serial number.
// Throws std::runtime_error when the encoder refuses the settings or the file cannot be written.
void writeOgg(const std::string& path, const Mono& samples, float quality, std::uint32_t serial);
void writeOgg(const std::string& path, const Stereo& samples, float quality, std::uint32_t serial);

// Mono constant-bit-rate MP3 with an Info frame, so decoders can trim the encoder delay.
void writeMp3(const std::string& path, const Mono& samples, int kbps);

} // namespace soundgen
