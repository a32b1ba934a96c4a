// assetgen: draws every asset of the manifest into an output folder.
//   assetgen --manifest DIR --out DIR [--jobs N] [--contact-sheets DIR]
// --contact-sheets also renders each sprite sheet's frames on a checkerboard with their names,
// and a composed battle scene, for looking at the art.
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

// Turns the manifest into files in stages: load it, resolve the particle values, pack the sheets,
// paint the pictures on several threads, then write everything on several threads. A load,
// particle or packing failure ends the run before anything is painted, while a failed write is
// only recorded so that the remaining files still get their turn. The stages share vectors matched
// by index, so their order must stay in step with the manifest's. Painted surfaces stay alive
// until the optional previews are done.
struct Options {
    std::string manifestDir;
    std::string outDir;
    std::string contactDir;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
};

int usage(const char* message) {
    std::fprintf(stderr, "assetgen: %s\nusage: assetgen --manifest DIR --out DIR [--jobs N] "
                         "[--contact-sheets DIR]\n", message);
    // Bad usage exits with 2, while a failed run exits with 1.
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

    // Pack every sheet first: packing needs only the sizes.
    std::vector<std::vector<PackedFrame>> packed(manifest.sheets.size());
    std::vector<PackResult> textures(manifest.sheets.size());
    for (size_t s = 0; s < manifest.sheets.size(); ++s) {
        const SheetSpec& sheet = manifest.sheets[s];
        for (const PictureSpec& f : sheet.frames) packed[s].push_back({f.name, 0, 0, f.w, f.h});
        textures[s] = packFrames(packed[s], 2, 2048);
        // A width of 0 means the frames did not fit, so the larger limit is tried only then.
        if (textures[s].width == 0) textures[s] = packFrames(packed[s], 2, 4096);
        if (textures[s].width == 0) {
            std::fprintf(stderr, "assetgen: %s: frames do not fit a 4096 x 4096 texture\n",
                         sheet.plist.c_str());
            return 1;
        }
    }

    // Paint every picture in parallel.
    std::vector<const PictureSpec*> pictures;
    // Images go first so that surface i belongs to manifest image i, which the writing stage
    // relies on. The pointers refer into the manifest's vectors, which must not change from here
    // on.
    for (const PictureSpec& p : manifest.images) pictures.push_back(&p);
    for (const SheetSpec& s : manifest.sheets)
        for (const PictureSpec& f : s.frames) pictures.push_back(&f);
    std::vector<cairo_surface_t*> surfaces(pictures.size(), nullptr);
    // No lock is needed: the vector already has its full size and each call writes only its own
    // slot.
    parallelFor(pictures.size(), opt.jobs, [&](size_t i) { surfaces[i] = paint(*pictures[i]); });
    std::map<std::string, cairo_surface_t*> byName; // frame or image name -> surface (for previews)
    // emplace keeps the first entry for a repeated name, so an image wins over a sheet frame of
    // the same name. The map borrows the surfaces and does not own them.
    for (size_t i = 0; i < pictures.size(); ++i) byName.emplace(pictures[i]->name, surfaces[i]);

    // Compose and write every file in parallel: images, sheets, particle definitions.
    const std::string out = opt.outDir + "/";
    std::atomic<bool> ok{true};
    std::mutex logMutex;
    auto failWrite = [&](const std::string& path) {
        std::lock_guard<std::mutex> lock(logMutex);
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        ok = false;
    };
    const size_t nImages = manifest.images.size(), nSheets = manifest.sheets.size();
    // One index range covers three kinds of job. With 10 images and 3 sheets, i = 11 is sheet 1,
    // and i = 15 becomes 5, then 2, which is particle 2.
    parallelFor(nImages + nSheets + particles.size(), opt.jobs, [&](size_t i) {
        if (i < nImages) {
            if (!writeImage(surfaces[i], out + manifest.images[i].name)) failWrite(manifest.images[i].name);
            return;
        }
        i -= nImages;
        if (i < nSheets) {
            const SheetSpec& sheet = manifest.sheets[i];
            cairo_surface_t* tex =
                cairo_image_surface_create(CAIRO_FORMAT_ARGB32, textures[i].width, textures[i].height);
            cairo_t* cr = cairo_create(tex);
            for (const PackedFrame& f : packed[i]) {
                // The offset puts the picture's top left corner at its packed position, and the
                // rectangle limits the fill to that frame's cell.
                cairo_set_source_surface(cr, byName.at(f.name), f.x, f.y);
                cairo_rectangle(cr, f.x, f.y, f.w, f.h);
                cairo_fill(cr);
            }
            cairo_destroy(cr);
            if (!writeImage(tex, out + sheet.texture)) failWrite(sheet.texture);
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
    // Must come after the previews, which draw from these surfaces through byName.
    for (cairo_surface_t* s : surfaces) cairo_surface_destroy(s);
    return ok ? 0 : 1;
}

} // namespace
} // namespace assetgen

int main(int argc, char** argv) {
    assetgen::Options opt;
    for (int i = 1; i < argc; ++i) {
        // Advances i past the value it returns; a flag at the end of the line yields null and
        // falls through to the usage error.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* flag = argv[i];
        const char* v = nullptr;
        if (!std::strcmp(flag, "--manifest") && (v = value())) opt.manifestDir = v;
        else if (!std::strcmp(flag, "--out") && (v = value())) opt.outDir = v;
        else if (!std::strcmp(flag, "--contact-sheets") && (v = value())) opt.contactDir = v;
        else if (!std::strcmp(flag, "--jobs") && (v = value()) && std::atoi(v) > 0) opt.jobs = unsigned(std::atoi(v));
        else return assetgen::usage((std::string("bad argument ") + flag).c_str());
    }
    if (opt.manifestDir.empty() || opt.outDir.empty()) return assetgen::usage("--manifest and --out are required");
    return assetgen::run(opt);
}
