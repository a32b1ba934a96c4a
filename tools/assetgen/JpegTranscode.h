// Lossless JPEG transcoding (libjpeg): the same quantised DCT coefficients written again with
// Huffman tables made for the image (a baseline file still: a progressive one would be a little
// smaller but slower to decode at load). The coefficients are untouched, so a decoder gives the
// same pixels as from the original.
#pragma once
#include <cstdint>
#include <vector>

namespace assetgen {

// The transcoded file; empty when libjpeg cannot read `jpeg`.
std::vector<uint8_t> transcodeJpeg(const std::vector<uint8_t>& jpeg);

} // namespace assetgen
