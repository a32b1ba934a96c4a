// Image encoding (PNG by PngEncode, JPEG by stb_image_write, whose implementation the library
// provides, then JpegTranscode), property lists and the skyline rectangle packer.
#include "Output.h"

#include "EncodedCache.h"
#include "JpegTranscode.h"
#include "PngEncode.h"

#include <stb_image.h>       // the game's JPEG reader, to check a transcoded file (libstb)
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace assetgen {
namespace {

// The error code is dropped: if the folder could not be made, opening the file fails next and the
// caller reports that.
void makeParent(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
}

bool endsWith(const std::string& s, const std::string& suffix) {
    // The size test must come first, as the unsigned subtraction would wrap for a string shorter
    // than the suffix.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Builds the nested text form of a rectangle, origin then size: rect(2, 2, 30, 40) gives
// {{2,2},{30,40}}.
std::string rect(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," +
           std::to_string(h) + "}}";
}

// Quotes stay as they are, since the results are only placed between tags and not inside
// attributes.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

bool decodesTo(const std::vector<uint8_t>& file, const RgbaImage& image) {
    std::vector<uint8_t> decoded;
    int w = 0, h = 0;
    // The dimensions are compared before the pixels because std::equal reads as many bytes from
    // image.pixels as were decoded.
    return decodePng(file, decoded, w, h) && w == image.width && h == image.height &&
           std::equal(decoded.begin(), decoded.end(), image.pixels);
}

// The smallest encoding of `image`, from the cache when it holds one that decodes to the same
// pixels; empty when the encoder's own output does not (never shipped).
std::vector<uint8_t> smallestPng(const RgbaImage& image, const PngOptions& png) {
    // The settings name the encoder's version: bump it when its output changes.
    const std::string settings = "smallest-png 1 " + std::to_string(image.width) + "x" +
                                 std::to_string(image.height) + " level " + std::to_string(png.finalLevel);
    const size_t size = size_t(image.width) * size_t(image.height) * 4;
    // Width and height are part of the settings because the pixel bytes alone do not tell the
    // shape: a 2x8 and a 4x4 picture of one colour have the same 64 bytes.
    const std::string key = EncodedCache::keyOf(settings, image.pixels, size);
    std::vector<uint8_t> file;
    // A hit is decoded and compared before use. A damaged entry therefore costs only a new encode,
    // and the store() below replaces it.
    if (png.cache && png.cache->find(key, file) && decodesTo(file, image)) return file;
    PngEffort effort;
    effort.finalLevel = png.finalLevel;
    file = encodeSmallestPng(image, effort);
    // Checked before storing, so a bad encode does not reach the cache. The empty result makes
    // writeImage() return false.
    if (!decodesTo(file, image)) return {};
    if (png.cache) png.cache->store(key, file);
    return file;
}

// Callback for stb_image_write, which hands over the JPEG in pieces. The context is the vector
// that collects them, so each call must append and not assign.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

// The game's reader's pixels of a JPEG file (stb_image, as Texture2D); empty when unreadable.
std::vector<uint8_t> jpegPixels(const std::vector<uint8_t>& file) {
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, which is why the size
    // below uses 4 and not the reported channel count.
    uint8_t* p = stbi_load_from_memory(file.data(), int(file.size()), &w, &h, &channels, 4);
    if (!p) return {};
    std::vector<uint8_t> out(p, p + size_t(w) * size_t(h) * 4);
    stbi_image_free(p);
    return out;
}

// `baseline` transcoded losslessly when that is smaller and the game's reader decodes it to the
// same pixels (else `baseline` as it is).
std::vector<uint8_t> smallerJpeg(std::vector<uint8_t> baseline) {
    std::vector<uint8_t> smaller = transcodeJpeg(baseline);
    // The cheap size test comes first, so both files are decoded only when the transcoded one
    // would actually be a gain.
    if (smaller.empty() || smaller.size() >= baseline.size()) return baseline;
    const std::vector<uint8_t> want = jpegPixels(baseline);
    // Without the test for empty, two files that both fail to decode would compare as equal.
    return !want.empty() && jpegPixels(smaller) == want ? smaller : baseline;
}

} // namespace

bool writeImage(cairo_surface_t* surface, const std::string& path, const PngOptions& png) {
    // Cairo may still hold pending drawing, so it must be flushed before the pixel memory is read
    // directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // The extension alone picks the format, and the match is case-sensitive. Any name without one
    // of these endings gets PNG bytes.
    const bool jpeg = endsWith(path, ".jpg") || endsWith(path, ".jpeg");
    const int channels = jpeg ? 3 : 4;
    std::vector<unsigned char> pixels(size_t(w) * h * channels);
    for (int y = 0; y < h; ++y) {
        // Rows are found by stride, not by width * 4, because cairo may pad them.
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        unsigned char* out = pixels.data() + size_t(y) * w * channels;
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x]; // premultiplied ARGB in native byte order
            unsigned a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            if (jpeg) { // composited over black: the premultiplied colour is the result
                out[0] = static_cast<unsigned char>(r);
                out[1] = static_cast<unsigned char>(g);
                out[2] = static_cast<unsigned char>(b);
                out += 3;
                continue;
            }
            // PNG stores straight alpha, so the colour is divided by alpha, with a / 2 added for
            // rounding: a = 128, r = 64 gives (16320 + 64) / 128 = 128. The clamp keeps a colour
            // larger than its alpha within a byte. Alpha 255 needs no change, and 0 must not reach
            // the division.
            if (a != 0 && a != 255) {
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            } else if (a == 0) {
                r = g = b = 0;
            }
            out[0] = static_cast<unsigned char>(r);
            out[1] = static_cast<unsigned char>(g);
            out[2] = static_cast<unsigned char>(b);
            out[3] = static_cast<unsigned char>(a);
            out += 4;
        }
    }
    makeParent(path);
    std::vector<uint8_t> file;
    if (jpeg) {
        // Quality 90, without alpha. This baseline file is what smallerJpeg() later tries to
        // shrink.
        if (!stbi_write_jpg_to_func(appendBytes, &file, w, h, 3, pixels.data(), 90)) return false;
        if (png.smallest) file = smallerJpeg(std::move(file));
    } else if (!png.smallest) {
        file = encodePng({pixels.data(), w, h}, {PngColour::Rgba, 8, PngFilter::Adaptive});
    } else {
        file = smallestPng({pixels.data(), w, h}, png);
        if (file.empty()) return false;
    }
    // Opened only once the bytes are ready, so a failed encode leaves an earlier file at this path
    // untouched.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return bool(out);
}

PackResult packFrames(std::vector<PackedFrame>& frames, int padding, int maxSide) {
    // Tallest first (ties by width, then name) keeps the skyline even and the result deterministic.
    std::vector<size_t> order(frames.size());
    // Indices are sorted instead of the frames, so the caller's order stays and at[] can be filled
    // by original index.
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const PackedFrame &fa = frames[a], &fb = frames[b];
        if (fa.h != fb.h) return fa.h > fb.h;
        if (fa.w != fb.w) return fa.w > fb.w;
        return fa.name < fb.name;
    });
    long area = 0;
    int widest = 0;
    for (const PackedFrame& f : frames) {
        // Each frame counts with one padding per direction, as it is placed below: 30x40 with
        // padding 2 takes 32 * 42 = 1344.
        area += long(f.w + padding) * (f.h + padding);
        // Here the padding counts twice, since a frame alone in its row still needs a border on
        // both sides.
        widest = std::max(widest, f.w + 2 * padding);
    }
    // Frames are placed in an inner area offset by `padding`, each with `padding` added on its
    // right and bottom, so neighbours and borders are always `padding` apart.
    struct Seg {
        int x, y, w;
    };
    PackResult best;
    long bestArea = -1;
    // Positions of the width being tried. They are copied into the frames only when that width is
    // the best so far, so a failed or larger attempt leaves no trace.
    std::vector<std::pair<int, int>> at(frames.size());
    // Tries each power of two from 64 up to maxSide as the width. The height follows from the
    // packing.
    for (int width = 64; width <= maxSide; width *= 2) {
        // Skips widths that cannot work: too narrow for the widest frame, or too small in area
        // even at full height. Passing this test does not yet mean that the frames fit.
        if (width < widest || long(width) * maxSide < area) continue;
        const int innerW = width - padding, innerH = maxSide - padding;
        // The skyline: segments from left to right that cover the inner width without gaps, y
        // being the first free row below what is already placed. It starts as one flat segment at
        // 0.
        std::vector<Seg> sky{{0, 0, innerW}};
        int used = 0;
        bool ok = true;
        for (size_t idx : order) {
            const int fw = frames[idx].w + padding, fh = frames[idx].h + padding;
            int bestY = INT32_MAX, bestX = 0;
            size_t bestSeg = 0;
            for (size_t s = 0; s < sky.size(); ++s) {
                const int x = sky[s].x;
                // Segments are ordered by x, so once a frame sticks out on the right, all later
                // starts do too.
                if (x + fw > innerW) break;
                int y = 0;
                // A frame rests on the deepest segment it spans. Over segments with y 10 and 30 it
                // goes to 30, and the space above the lower one is lost.
                for (size_t t = s; t < sky.size() && sky[t].x < x + fw; ++t) y = std::max(y, sky[t].y);
                // The strict comparison keeps the leftmost of equally high places.
                if (y < bestY) {
                    bestY = y;
                    bestX = x;
                    bestSeg = s;
                }
            }
            // The smallest y was chosen, so if the frame overflows there it overflows everywhere,
            // and this width is given up.
            if (bestY == INT32_MAX || bestY + fh > innerH) {
                ok = false;
                break;
            }
            at[idx] = {padding + bestX, padding + bestY};
            used = std::max(used, bestY + fh);
            // The new segment goes in front of the one the frame started on. The two overlap until
            // the loop below trims what now lies under the frame.
            sky.insert(sky.begin() + long(bestSeg), Seg{bestX, bestY + fh, fw});
            const int end = bestX + fw;
            for (size_t j = bestSeg + 1; j < sky.size();) {
                if (sky[j].x >= end) break;
                // Cuts the covered part off the left of an old segment and drops it if nothing
                // remains. With padding 2 and width 64, a first frame of padded width 20 turns the
                // old segment {0, 0, 62} into {20, 0, 42}.
                const int shrink = end - sky[j].x;
                sky[j].x += shrink;
                sky[j].w -= shrink;
                if (sky[j].w > 0) break;
                sky.erase(sky.begin() + long(j));
            }
            // Joins neighbours of equal height so that later frames can start from one wide
            // segment. After a join j stays, because the next segment may match as well.
            for (size_t j = 0; j + 1 < sky.size();) {
                if (sky[j].y == sky[j + 1].y) {
                    sky[j].w += sky[j + 1].w;
                    sky.erase(sky.begin() + long(j + 1));
                } else {
                    ++j;
                }
            }
        }
        if (!ok) continue;
        // used already includes the padding below the lowest frame, and the one added here is the
        // top border. The sum is rounded up to a multiple of 4: used 61 with padding 2 gives 64.
        // The cap cannot cut a frame, as used is at most maxSide - padding.
        const int h = std::min(maxSide, (used + padding + 3) / 4 * 4);
        const long a = long(width) * h;
        // On equal area the earlier, narrower width stays.
        if (bestArea < 0 || a < bestArea) {
            bestArea = a;
            best = {width, h};
            for (size_t i = 0; i < frames.size(); ++i) {
                frames[i].x = at[i].first;
                frames[i].y = at[i].second;
            }
        }
    }
    // If no width fits, this is still the default-constructed result and the frames keep the x and
    // y they came with.
    return best;
}

std::string sheetPlist(const std::vector<PackedFrame>& frames, const std::string& textureFileName,
                       int texW, int texH) {
    // Sorting pointers leaves the caller's vector alone and makes the text independent of the
    // order in which frames were added.
    std::vector<const PackedFrame*> sorted;
    for (const PackedFrame& f : frames) sorted.push_back(&f);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->name < b->name; });
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    // Frames are packed untrimmed and unrotated, so offset is zero and both source entries repeat
    // the full frame size.
    for (const PackedFrame* f : sorted) {
        const std::string size = "{" + std::to_string(f->w) + "," + std::to_string(f->h) + "}";
        o << "\t\t<key>" << xmlEscape(f->name) << "</key>\n\t\t<dict>\n"
          << "\t\t\t<key>frame</key>\n\t\t\t<string>" << rect(f->x, f->y, f->w, f->h) << "</string>\n"
          << "\t\t\t<key>offset</key>\n\t\t\t<string>{0,0}</string>\n"
          << "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n"
          << "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>" << rect(0, 0, f->w, f->h) << "</string>\n"
          << "\t\t\t<key>sourceSize</key>\n\t\t\t<string>" << size << "</string>\n"
          << "\t\t</dict>\n";
    }
    o << "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n"
      << "\t\t<key>format</key>\n\t\t<integer>2</integer>\n"
      << "\t\t<key>size</key>\n\t\t<string>{" << texW << "," << texH << "}</string>\n"
      << "\t\t<key>textureFileName</key>\n\t\t<string>" << xmlEscape(textureFileName) << "</string>\n"
      << "\t</dict>\n</dict>\n</plist>\n";
    return o.str();
}

std::string particlePlist(const std::map<std::string, std::string>& values) {
    static const std::set<std::string> integers{"maxParticles", "blendFuncSource", "blendFuncDestination",
                                                "emitterType"};
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n";
    // The key alone decides the type: textureFileName is a string, the four names above are
    // integers and everything else is a real. Numbers are written unescaped and unchecked, so
    // callers must pass valid number text.
    for (const auto& [key, value] : values) { // std::map: sorted keys, stable output
        o << "\t<key>" << xmlEscape(key) << "</key>\n";
        if (key == "textureFileName") o << "\t<string>" << xmlEscape(value) << "</string>\n";
        else if (integers.count(key)) o << "\t<integer>" << value << "</integer>\n";
        else o << "\t<real>" << value << "</real>\n";
    }
    o << "</dict>\n</plist>\n";
    return o.str();
}

bool writeText(const std::string& path, const std::string& text) {
    makeParent(path);
    // Binary mode keeps the line ends exactly as they were built.
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

} // namespace assetgen
