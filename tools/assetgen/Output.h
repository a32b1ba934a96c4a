// Writing the generator's files: PNG and JPEG from cairo surfaces (straight alpha), sprite-sheet
// and particle property lists, and the rectangle packer for sheets.
#pragma once
#include <cairo.h>

#include <map>
#include <string>
#include <vector>

namespace assetgen {

class EncodedCache;

// How images are encoded. By default PNGs as plain RGBA (quick: contact sheets, previews).
struct PngOptions {
    // PNGs in their smallest lossless encoding (PngEncode.h), checked by decoding them again;
    // JPEGs transcoded losslessly (JpegTranscode.h) where the game's reader sees the same pixels.
    bool smallest = false;
    int finalLevel = 12;                  // with `smallest`: the winner's deflate level (PngEffort)
    const EncodedCache* cache = nullptr; // with `smallest`: earlier encodings of the same pixels
};

// Writes an ARGB32 surface as PNG (un-premultiplied RGBA) or, for a .jpg path, as JPEG of
// quality 90 over black. Creates missing folders. False on an I/O error, or when a smallest
// encoding does not decode to the surface's pixels.
bool writeImage(cairo_surface_t* surface, const std::string& path, const PngOptions& png = {});

struct PackedFrame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
};

// Packs rectangles (w, h) with `padding` pixels between them and the border into a texture no
// wider than maxSide. Fills x and y and returns the texture size; {0, 0} when they do not fit.
struct PackResult {
    int width = 0, height = 0;
};
PackResult packFrames(std::vector<PackedFrame>& frames, int padding, int maxSide);

// The sprite-sheet property list (format 2) for frames packed into a texture of texW x texH.
std::string sheetPlist(const std::vector<PackedFrame>& frames, const std::string& textureFileName,
                       int texW, int texH);

// A particle property list from typed values: numbers are written as <real> unless listed in
// the integer keys; textureFileName as <string>.
std::string particlePlist(const std::map<std::string, std::string>& values);

bool writeText(const std::string& path, const std::string& text);

} // namespace assetgen
