// PNG files written chunk by chunk (signature, IHDR, PLTE, tRNS, one IDAT, IEND), rows packed
// and filtered here, deflated by libdeflate; read back with libpng.
#include "PngEncode.h"

#include <libdeflate.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace assetgen {
namespace {

// Shared by both directions: assemble() starts each file with it and readPngHeader() compares
// against it.
constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The filters a scanline can really carry. Adaptive is missing because it is a way of choosing
// among these row by row and has no filter byte of its own. Order settles ties, as only a strictly
// better candidate replaces an earlier one.
constexpr PngFilter kRowFilters[] = {PngFilter::None, PngFilter::Sub, PngFilter::Up, PngFilter::Average,
                                     PngFilter::Paeth};
constexpr PngFilter kAllFilters[] = {PngFilter::None,  PngFilter::Sub,   PngFilter::Up,
                                     PngFilter::Average, PngFilter::Paeth, PngFilter::Adaptive};

// R, G, B and A from the lowest byte up, whatever the host's byte order.
uint32_t packed(const uint8_t* p) { return p[0] | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// What the pixels allow: colours (when at most 256), whether all are opaque or grey, and the
// narrowest grey depth whose levels hit every grey value exactly (libpng scales them back).
struct Analysis {
    // The flags start out true and a single pixel can clear them for good, so one pass over the
    // image is enough.
    bool opaque = true;
    bool grey = true;
    // Grey steps are 255, 85, 17 and 1 for depths 1, 2, 4 and 8. A value of 170 is no multiple of
    // 255 but is one of 85, so it needs depth 2; 51 needs depth 4. Only red is tested, so the
    // depth means something only while `grey` holds.
    int greyDepth = 1;
    bool paletteFits = true;
    std::vector<uint32_t> palette; // transparent entries first, then by value
    std::unordered_map<uint32_t, uint8_t> index;
};

Analysis analyse(const RgbaImage& image) {
    Analysis a;
    const size_t n = size_t(image.width) * size_t(image.height);
    std::unordered_map<uint32_t, uint8_t> seen;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* p = image.pixels + i * 4;
        if (p[3] != 255) a.opaque = false;
        if (p[0] != p[1] || p[0] != p[2]) a.grey = false;
        while (a.greyDepth < 8 && p[0] % (255 / ((1 << a.greyDepth) - 1)) != 0) a.greyDepth *= 2;
        // Counting stops at the 257th colour, which keeps the set small on photographic images.
        if (a.paletteFits && seen.size() <= 256) {
            seen.emplace(packed(p), 0);
            if (seen.size() > 256) a.paletteFits = false;
        }
    }
    // Palette and index stay empty here, so they may be used only when paletteFits is true.
    if (!a.paletteFits) return a;
    for (const auto& [colour, unused] : seen) a.palette.push_back(colour);
    // A hash map has no dependable order, so sorting also makes the same pixels give the same file
    // each time.
    std::sort(a.palette.begin(), a.palette.end(), [](uint32_t x, uint32_t y) {
        const bool tx = (x >> 24) != 255, ty = (y >> 24) != 255;
        return tx != ty ? tx : x < y;
    });
    for (size_t i = 0; i < a.palette.size(); ++i) a.index[a.palette[i]] = static_cast<uint8_t>(i);
    return a;
}

int channelsOf(PngColour c) {
    switch (c) {
    case PngColour::Grey: return 1;
    case PngColour::Rgb: return 3;
    case PngColour::Palette: return 1;
    case PngColour::GreyAlpha: return 2;
    case PngColour::Rgba: return 4;
    }
    return 4;
}

// Guards packRows(), which assumes a fitting layout. Direct grey and RGB need an opaque image
// because transparency is written only for palettes. Grey may be deeper than necessary, since each
// coarser step is a multiple of the finer ones (255 = 3 * 85, 85 = 5 * 17).
bool holds(const Analysis& a, const PngLayout& l) {
    switch (l.colour) {
    case PngColour::Palette: return a.paletteFits && a.palette.size() <= (size_t(1) << l.bitDepth);
    case PngColour::Grey: return a.grey && a.opaque && l.bitDepth >= a.greyDepth;
    case PngColour::GreyAlpha: return a.grey && l.bitDepth == 8;
    case PngColour::Rgb: return a.opaque && l.bitDepth == 8;
    case PngColour::Rgba: return l.bitDepth == 8;
    }
    return false;
}

// Unfiltered rows, each `rowBytes` long, samples packed from the high bit.
struct Rows {
    size_t rowBytes = 0;
    int bpp = 1; // bytes between a byte and the one of the pixel before it, for filtering
    std::vector<uint8_t> data;
};

Rows packRows(const RgbaImage& image, const Analysis& a, const PngLayout& l) {
    Rows rows;
    const int bits = channelsOf(l.colour) * l.bitDepth;
    // Rounded up to whole bytes, as each row starts on a fresh one: 10 pixels of 1 bit take 2
    // bytes.
    rows.rowBytes = (size_t(image.width) * size_t(bits) + 7) / 8;
    // Pixels narrower than a byte are filtered against the byte before, hence at least 1.
    rows.bpp = std::max(1, bits / 8);
    // Zeroes are required, because small samples are OR-ed into place below.
    rows.data.assign(rows.rowBytes * size_t(image.height), 0);
    const int greyStep = 255 / ((1 << l.bitDepth) - 1);
    for (int y = 0; y < image.height; ++y) {
        uint8_t* out = rows.data.data() + rows.rowBytes * size_t(y);
        const uint8_t* in = image.pixels + size_t(y) * size_t(image.width) * 4;
        for (int x = 0; x < image.width; ++x, in += 4) {
            switch (l.colour) {
            case PngColour::Rgba: std::memcpy(out + size_t(x) * 4, in, 4); break;
            case PngColour::Rgb: std::memcpy(out + size_t(x) * 3, in, 3); break;
            case PngColour::GreyAlpha:
                out[size_t(x) * 2] = in[0];
                out[size_t(x) * 2 + 1] = in[3];
                break;
            case PngColour::Grey:
            case PngColour::Palette: {
                const unsigned v = l.colour == PngColour::Grey ? unsigned(in[0] / greyStep) : a.index.at(packed(in));
                const size_t bit = size_t(x) * size_t(l.bitDepth);
                // At depth 2, pixel 5 starts at bit 10: byte 1, bit 2 within it, so its value
                // moves left by 8 - 2 - 2 = 4.
                out[bit / 8] |= static_cast<uint8_t>(v << (8 - l.bitDepth - int(bit % 8)));
                break;
            }
            }
        }
    }
    return rows;
}

// Picks the neighbour nearest to left + up - upLeft. Ties go to left, then up; a decoder repeats
// this choice, so the order cannot change. With left 100, up 50 and upLeft 60 the estimate is 90,
// and left wins at distance 10.
uint8_t paeth(int left, int up, int upLeft) {
    const int p = left + up - upLeft;
    const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(left);
    return static_cast<uint8_t>(pb <= pc ? up : upLeft);
}

// One row filtered by `f` (not Adaptive) into out[0] (the filter byte) and out[1..].
void filterRow(PngFilter f, const uint8_t* row, const uint8_t* prev, size_t n, int bpp, uint8_t* out) {
    out[0] = static_cast<uint8_t>(f);
    for (size_t i = 0; i < n; ++i) {
        // Neighbours outside the image count as 0, in the first pixel of a row and throughout the
        // first row.
        const int left = i >= size_t(bpp) ? row[i - size_t(bpp)] : 0;
        const int up = prev ? prev[i] : 0;
        const int upLeft = prev && i >= size_t(bpp) ? prev[i - size_t(bpp)] : 0;
        int predicted = 0;
        switch (f) {
        case PngFilter::Sub: predicted = left; break;
        case PngFilter::Up: predicted = up; break;
        case PngFilter::Average: predicted = (left + up) / 2; break;
        case PngFilter::Paeth: predicted = paeth(left, up, upLeft); break;
        default: break;
        }
        // The difference wraps modulo 256 and decoding adds it back the same way: 5 - 10 is stored
        // as 251.
        out[i + 1] = static_cast<uint8_t>(row[i] - predicted);
    }
}

// The scanlines as the IDAT stream holds them before deflating.
std::vector<uint8_t> filterRows(const Rows& rows, int height, PngFilter f) {
    const size_t line = rows.rowBytes + 1;
    std::vector<uint8_t> out(line * size_t(height));
    std::vector<uint8_t> trial(line);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rows.data.data() + rows.rowBytes * size_t(y);
        // Points at the unfiltered row above, which is what a decoder has at hand by then;
        // filtered bytes would predict wrongly.
        const uint8_t* prev = y ? row - rows.rowBytes : nullptr;
        uint8_t* dst = out.data() + line * size_t(y);
        if (f != PngFilter::Adaptive) {
            filterRow(f, row, prev, rows.rowBytes, rows.bpp, dst);
            continue;
        }
        unsigned long best = ~0ul;
        for (PngFilter candidate : kRowFilters) {
            filterRow(candidate, row, prev, rows.rowBytes, rows.bpp, trial.data());
            unsigned long sum = 0;
            for (size_t i = 1; i < line; ++i) sum += unsigned(std::abs(int(int8_t(trial[i]))));
            if (sum < best) {
                best = sum;
                std::memcpy(dst, trial.data(), line);
            }
        }
    }
    return out;
}

// A zlib stream of `in` at a libdeflate level (1 to 12: 12 is its slowest, smallest search).
std::vector<uint8_t> deflateStream(const std::vector<uint8_t>& in, int level) {
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(level);
    // Sized for the worst case so that the compressor has room, then cut to the length it reports.
    std::vector<uint8_t> out(libdeflate_zlib_compress_bound(compressor, in.size()));
    out.resize(libdeflate_zlib_compress(compressor, in.data(), in.size(), out.data(), out.size()));
    libdeflate_free_compressor(compressor);
    return out;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The checksum covers type and body but not the length, so `start` is taken after the length is
// written. Only four characters of `type` are copied, without the terminating zero.
void chunk(std::vector<uint8_t>& out, const char type[5], const std::vector<uint8_t>& body) {
    put32(out, uint32_t(body.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32(out, libdeflate_crc32(0, out.data() + start, out.size() - start));
}

std::vector<uint8_t> assemble(const RgbaImage& image, const Analysis& a, const PngLayout& l,
                              const std::vector<uint8_t>& idat) {
    std::vector<uint8_t> out(kSignature.begin(), kSignature.end());
    std::vector<uint8_t> header;
    put32(header, uint32_t(image.width));
    put32(header, uint32_t(image.height));
    // The colour enum's value goes in as the PNG colour type. The zeroes are the standard
    // compression and filter methods and no interlacing.
    header.insert(header.end(), {static_cast<uint8_t>(l.bitDepth), static_cast<uint8_t>(l.colour), 0, 0, 0});
    chunk(out, "IHDR", header);
    if (l.colour == PngColour::Palette) {
        std::vector<uint8_t> plte, trns;
        for (uint32_t c : a.palette) {
            plte.insert(plte.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
            // tRNS may be shorter than the palette, and entries past its end are opaque. Three
            // transparent colours out of ten cost three bytes, which works only with the sorting
            // done in analyse().
            if ((c >> 24) != 255) trns.push_back(uint8_t(c >> 24)); // transparent entries come first
        }
        chunk(out, "PLTE", plte);
        if (!trns.empty()) chunk(out, "tRNS", trns);
    }
    chunk(out, "IDAT", idat);
    chunk(out, "IEND", {});
    return out;
}

bool valid(const RgbaImage& image) { return image.pixels && image.width > 0 && image.height > 0; }

} // namespace

std::vector<PngLayout> losslessLayouts(const RgbaImage& image) {
    if (!valid(image)) return {};
    const Analysis a = analyse(image);
    std::vector<PngLayout> out;
    if (a.paletteFits) {
        // Depth doubles through 1, 2, 4 and 8: five colours do not fit 2 or 4 entries, so they get
        // depth 4 with 16.
        int depth = 1;
        while ((size_t(1) << depth) < a.palette.size()) depth *= 2;
        out.push_back({PngColour::Palette, depth, PngFilter::Adaptive});
    }
    // Besides a possible palette, exactly one direct layout is offered, the narrowest that keeps
    // all pixels. Palette and direct are both worth trying, since the smaller file depends on how
    // the rows compress.
    if (a.grey && a.opaque) out.push_back({PngColour::Grey, a.greyDepth, PngFilter::Adaptive});
    else if (a.grey) out.push_back({PngColour::GreyAlpha, 8, PngFilter::Adaptive});
    else if (a.opaque) out.push_back({PngColour::Rgb, 8, PngFilter::Adaptive});
    else out.push_back({PngColour::Rgba, 8, PngFilter::Adaptive});
    return out;
}

// Empty when the image is unusable or the layout would lose something, so the caller must test for
// that.
std::vector<uint8_t> encodePng(const RgbaImage& image, const PngLayout& layout, int level) {
    if (!valid(image)) return {};
    const Analysis a = analyse(image);
    if (!holds(a, layout)) return {};
    const Rows rows = packRows(image, a, layout);
    return assemble(image, a, layout, deflateStream(filterRows(rows, image.height, layout.filter), level));
}

// Tries each lossless layout with each filter at the trial level, then spends the slow final level
// on the winner alone. The filtered stream is kept along with its compressed form for that second
// pass.
std::vector<uint8_t> encodeSmallestPng(const RgbaImage& image, const PngEffort& effort) {
    if (!valid(image)) return {};
    const Analysis a = analyse(image);
    PngLayout best;
    std::vector<uint8_t> bestStream, bestIdat;
    for (PngLayout layout : losslessLayouts(image)) {
        const Rows rows = packRows(image, a, layout);
        for (PngFilter f : kAllFilters) {
            std::vector<uint8_t> stream = filterRows(rows, image.height, f);
            std::vector<uint8_t> idat = deflateStream(stream, effort.trialLevel);
            if (bestIdat.empty() || idat.size() < bestIdat.size()) {
                layout.filter = f;
                best = layout;
                bestStream = std::move(stream);
                bestIdat = std::move(idat);
            }
        }
    }
    // A higher level is not sure to beat the trial, so its result is taken only when smaller. Both
    // unpack to the same scanlines.
    if (effort.finalLevel > effort.trialLevel) {
        std::vector<uint8_t> idat = deflateStream(bestStream, effort.finalLevel);
        if (idat.size() < bestIdat.size()) bestIdat = std::move(idat);
    }
    return assemble(image, a, best, bestIdat);
}

namespace {
struct MemoryReader {
    const std::vector<uint8_t>* file;
    size_t at = 0;
};
// libpng does not allow an error handler to return, so this jumps back to the setjmp in
// decodePng().
[[noreturn]] void readError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void readWarning(png_structp, png_const_charp) {}
void readBytes(png_structp png, png_bytep out, png_size_t n) {
    auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // A file cut short ends in the same failure path instead of reading past the buffer.
    if (r->at + n > r->file->size()) png_longjmp(png, 1);
    std::memcpy(out, r->file->data() + r->at, n);
    r->at += n;
}
} // namespace

// On failure the outputs may already hold a size or part of the pixels, so they count only when
// this returns true.
bool decodePng(const std::vector<uint8_t>& file, std::vector<uint8_t>& rgba, int& width, int& height) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, readError, readWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Set up before setjmp, and plain data, so a jump back skips no destructor.
    MemoryReader reader{&file};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, readBytes);
    png_read_info(png, info);
    // These steps bring each kind of PNG to 8-bit RGBA: palettes, small greys and tRNS are
    // expanded, 16-bit samples cut to 8, grey spread over three channels, and alpha 255 added
    // where there is none.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    width = int(png_get_image_width(png, info));
    height = int(png_get_image_height(png, info));
    // Confirms four bytes per pixel before rows are written into a buffer of that size.
    if (png_get_rowbytes(png, info) != size_t(width) * 4) png_longjmp(png, 1);
    rgba.assign(size_t(width) * size_t(height) * 4, 0);
    // Interlaced files revisit the same rows, each pass filling in more pixels, so the buffer must
    // persist between passes.
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < height; ++y) png_read_row(png, rgba.data() + size_t(y) * size_t(width) * 4, nullptr);
    // Reads on to the end of the file, so damage after the last row still makes the decode fail.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

PngHeader readPngHeader(const std::vector<uint8_t>& file) {
    PngHeader h;
    // 29 bytes are the signature (8), the chunk's length and type (4 + 4) and the 13 bytes of
    // IHDR. Width and height fill bytes 16 to 23, which puts depth at 24 and colour at 25.
    if (file.size() < 29 || !std::equal(kSignature.begin(), kSignature.end(), file.begin()) ||
        std::memcmp(file.data() + 12, "IHDR", 4) != 0)
        return h;
    h.ok = true;
    h.bitDepth = file[24];
    h.colour = static_cast<PngColour>(file[25]);
    return h;
}

} // namespace assetgen
