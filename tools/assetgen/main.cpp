// assetgen: draws every asset of the manifest into an output folder.
//   assetgen --manifest DIR --out DIR [--jobs N] [--cache DIR] [--level N] [--plain]
//            [--contact-sheets DIR]
// PNG files get their smallest lossless encoding (PngEncode.h), deflated by libdeflate at level
// N (--level, 1 to 12; default 12), and a sheet's frames with equal pixels share one rectangle;
// --cache keeps each encoding under a hash of its pixels, so an unchanged picture is not encoded
// again (a complete run removes the entries none of its pictures used). --plain writes plain RGBA and draws every frame on its own instead: the reference that
// the shipped files are checked against.
// --contact-sheets also renders each sprite sheet's frames on a checkerboard with their names,
// and a composed battle scene, for looking at the art.
#include "EncodedCache.h"
#include "Manifest.h"
#include "Output.h"
#include "Particles.h"
#include "Preview.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

namespace assetgen {
namespace {

struct Options {
    std::string manifestDir;
    std::string outDir;
    std::string contactDir;
    std::string cacheDir;
    int pngLevel = 12; // libdeflate level of the PNG files' rows
    bool plain = false; // plain RGBA PNGs, no shared frames
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
};

int usage(const char* message) {
    std::fprintf(stderr, "assetgen: %s\nusage: assetgen --manifest DIR --out DIR [--jobs N] "
                         "[--cache DIR] [--level N] [--plain] [--contact-sheets DIR]\n", message);
    return 2;
}

// Runs fn(i) for i in [0, n) on `jobs` threads.
template <class Fn> void parallelFor(size_t n, unsigned jobs, Fn fn) {
    // The shared counter hands each index to exactly one thread, in no fixed finishing order, so
    // fn must allow concurrent calls. With n = 3 and two threads, 0, 1 and 2 are worked on, and
    // the values 3 and 4 end the two loops.
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i; (i = next.fetch_add(1)) < n;) fn(i);
    };
    std::vector<std::thread> threads;
    // Counting starts at 1 because the calling thread is a worker too; one job starts no extra
    // thread.
    for (unsigned t = 1; t < jobs; ++t) threads.emplace_back(worker);
    worker();
    // The workers hold references to this function's locals, so it must not return before they
    // finish.
    for (std::thread& t : threads) t.join();
}

// The caller owns the returned surface and must destroy it.
cairo_surface_t* paint(const PictureSpec& p) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.w, p.h);
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    findPainter(p.painter)(cr, p.w, p.h, p.args);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

// Whether two painted surfaces have the same size and pixels.
bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
    const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    if (w != cairo_image_surface_get_width(b) || h != cairo_image_surface_get_height(b)) return false;
    const int strideA = cairo_image_surface_get_stride(a), strideB = cairo_image_surface_get_stride(b);
    const unsigned char* pa = cairo_image_surface_get_data(a);
    const unsigned char* pb = cairo_image_surface_get_data(b);
    for (int y = 0; y < h; ++y)
        if (std::memcmp(pa + size_t(y) * size_t(strideA), pb + size_t(y) * size_t(strideB), size_t(w) * 4) != 0)
            return false;
    return true;
}

// Keeps the trailing slash so a file name can be appended directly: "fx/a.plist" gives "fx/", and
// "a.plist" gives an empty string.
std::string dirOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string baseName(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Resolves each particle line into its full value set; the texture must be a manifest image.
bool resolveParticles(const Manifest& m, std::vector<ParticleValues>& out, std::string* error) {
    for (const ParticleSpec& p : m.particles) {
        auto fail = [&](const std::string& msg) {
            *error = p.where.file + ":" + std::to_string(p.where.line) + ": " + msg;
            return false;
        };
        const ParticleValues* preset = findParticlePreset(p.preset);
        if (!preset) return fail("unknown particle preset '" + p.preset + "'");
        // Overrides go into a copy, leaving the preset unchanged for other particle lines.
        ParticleValues v = *preset;
        for (const auto& [key, value] : p.overrides) {
            // An override may only replace a key the preset already has, so a misspelt key is an
            // error instead of a silent addition.
            if (!v.count(key)) return fail("unknown particle key '" + key + "'");
            v[key] = value;
        }
        for (const char* key : particleKeys())
            if (!v.count(key)) return fail(std::string("preset lacks key ") + key);
        // The texture name is taken relative to the property list: "fx/a.plist" with "b.png" needs
        // an image named "fx/b.png".
        const std::string texture = dirOf(p.plist) + v["textureFileName"];
        bool found = std::any_of(m.images.begin(), m.images.end(),
                                 [&](const PictureSpec& i) { return i.name == texture; });
        if (!found) return fail("particle texture " + texture + " is not a manifest image");
        // One entry per particle line, in manifest order; run() pairs the two by index.
        out.push_back(std::move(v));
    }
    return true;
}

int run(const Options& opt) {
    Manifest manifest;
    std::string error;
    if (!loadManifest(opt.manifestDir, manifest, &error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    std::vector<ParticleValues> particles;
    if (!resolveParticles(manifest, particles, &error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }

    // Paint every picture in parallel.
    std::vector<const PictureSpec*> pictures;
    for (const PictureSpec& p : manifest.images) pictures.push_back(&p);
    for (const SheetSpec& s : manifest.sheets)
        for (const PictureSpec& f : s.frames) pictures.push_back(&f);
    std::vector<cairo_surface_t*> surfaces(pictures.size(), nullptr);
    parallelFor(pictures.size(), opt.jobs, [&](size_t i) { surfaces[i] = paint(*pictures[i]); });
    std::map<std::string, cairo_surface_t*> byName; // frame or image name -> surface (for previews)
    for (size_t i = 0; i < pictures.size(); ++i) byName.emplace(pictures[i]->name, surfaces[i]);

    // Pack every sheet. A frame whose pixels equal an earlier frame's of its sheet (a boss's
    // first transform frame is its still frame) then takes that frame's rectangle, and its own
    // place stays clear: the texture holds the pixels once, and both names draw them at the same
    // size. Every frame keeps the place it would have had, so the texture's size and every other
    // frame's texture coordinates stay as they are.
    std::vector<std::vector<PackedFrame>> packed(manifest.sheets.size());
    std::vector<std::vector<bool>> drawn(manifest.sheets.size()); // per frame of packed[s]: painted into the texture
    std::vector<PackResult> textures(manifest.sheets.size());
    for (size_t s = 0; s < manifest.sheets.size(); ++s) {
        const SheetSpec& sheet = manifest.sheets[s];
        for (const PictureSpec& f : sheet.frames) packed[s].push_back({f.name, 0, 0, f.w, f.h});
        textures[s] = packFrames(packed[s], 2, 2048);
        if (textures[s].width == 0) textures[s] = packFrames(packed[s], 2, 4096);
        if (textures[s].width == 0) {
            std::fprintf(stderr, "assetgen: %s: frames do not fit a 4096 x 4096 texture\n",
                         sheet.plist.c_str());
            return 1;
        }
        drawn[s].assign(packed[s].size(), true);
        for (size_t k = 0; k < packed[s].size() && !opt.plain; ++k) {
            for (size_t e = 0; e < k; ++e) {
                if (!drawn[s][e] || !samePixels(byName.at(packed[s][e].name), byName.at(packed[s][k].name))) continue;
                packed[s][k].x = packed[s][e].x;
                packed[s][k].y = packed[s][e].y;
                drawn[s][k] = false;
                break;
            }
        }
    }

    // Compose and write every file in parallel: images, sheets, particle definitions.
    const std::string out = opt.outDir + "/";
    const EncodedCache cache(opt.cacheDir);
    PngOptions png;
    png.smallest = !opt.plain;
    png.finalLevel = opt.pngLevel;
    png.cache = &cache;
    std::atomic<bool> ok{true};
    std::mutex logMutex;
    auto failWrite = [&](const std::string& path) {
        std::lock_guard<std::mutex> lock(logMutex);
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        ok = false;
    };
    const size_t nImages = manifest.images.size(), nSheets = manifest.sheets.size();
    // The largest textures first: encoding time grows with the pixels, so the long ones do not
    // start last and leave the other threads idle.
    std::vector<size_t> order(nImages + nSheets + particles.size());
    std::vector<long> pixelCount(order.size(), 0);
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
        if (i < nImages) pixelCount[i] = long(manifest.images[i].w) * manifest.images[i].h;
        else if (i < nImages + nSheets) pixelCount[i] = long(textures[i - nImages].width) * textures[i - nImages].height;
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return pixelCount[a] > pixelCount[b]; });
    parallelFor(order.size(), opt.jobs, [&](size_t task) {
        size_t i = order[task];
        if (i < nImages) {
            if (!writeImage(surfaces[i], out + manifest.images[i].name, png)) failWrite(manifest.images[i].name);
            return;
        }
        i -= nImages;
        if (i < nSheets) {
            const SheetSpec& sheet = manifest.sheets[i];
            cairo_surface_t* tex =
                cairo_image_surface_create(CAIRO_FORMAT_ARGB32, textures[i].width, textures[i].height);
            cairo_t* cr = cairo_create(tex);
            for (size_t k = 0; k < packed[i].size(); ++k) {
                if (!drawn[i][k]) continue;
                const PackedFrame& f = packed[i][k];
                cairo_set_source_surface(cr, byName.at(f.name), f.x, f.y);
                cairo_rectangle(cr, f.x, f.y, f.w, f.h);
                cairo_fill(cr);
            }
            cairo_destroy(cr);
            if (!writeImage(tex, out + sheet.texture, png)) failWrite(sheet.texture);
            cairo_surface_destroy(tex);
            // The texture is named relative to the property list's folder.
            std::string texName = sheet.texture;
            if (dirOf(sheet.texture) == dirOf(sheet.plist)) texName = baseName(sheet.texture);
            if (!writeText(out + sheet.plist, sheetPlist(packed[i], texName, textures[i].width,
                                                         textures[i].height)))
                failWrite(sheet.plist);
            return;
        }
        i -= nSheets;
        if (!writeText(out + manifest.particles[i].plist, particlePlist(particles[i])))
            failWrite(manifest.particles[i].plist);
    });

    if (!opt.contactDir.empty()) {
        for (const SheetSpec& sheet : manifest.sheets)
            writeContactSheet(sheet, byName, opt.contactDir);
        writeBattlePreview(byName, opt.contactDir + "/battle_preview.png");
    }
    for (cairo_surface_t* s : surfaces) cairo_surface_destroy(s);
    if (ok) cache.pruneUnused();
    return ok ? 0 : 1;
}

} // namespace
} // namespace assetgen

int main(int argc, char** argv) {
    assetgen::Options opt;
    for (int i = 1; i < argc; ++i) {
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* flag = argv[i];
        const char* v = nullptr;
        if (!std::strcmp(flag, "--manifest") && (v = value())) opt.manifestDir = v;
        else if (!std::strcmp(flag, "--out") && (v = value())) opt.outDir = v;
        else if (!std::strcmp(flag, "--contact-sheets") && (v = value())) opt.contactDir = v;
        else if (!std::strcmp(flag, "--cache") && (v = value())) opt.cacheDir = v;
        else if (!std::strcmp(flag, "--level") && (v = value()) && std::atoi(v) >= 1 && std::atoi(v) <= 12)
            opt.pngLevel = std::atoi(v);
        else if (!std::strcmp(flag, "--plain")) opt.plain = true;
        else if (!std::strcmp(flag, "--jobs") && (v = value()) && std::atoi(v) > 0) opt.jobs = unsigned(std::atoi(v));
        else return assetgen::usage((std::string("bad argument ") + flag).c_str());
    }
    if (opt.manifestDir.empty() || opt.outDir.empty()) return assetgen::usage("--manifest and --out are required");
    return assetgen::run(opt);
}
