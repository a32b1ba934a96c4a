// Manifest parsing and validation (grammar in Painter.h).
#include "Manifest.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace assetgen {
namespace {

// Reads the text files of a directory into one manifest of images, sheets and particles, then
// checks it as a whole. Parsing handles one file at a time and appends to the shared result, while
// painters and name clashes are checked only after the last file, since a clash may span two
// files. Each entry keeps the file and line it came from, so later checks can still point at it.
// The first error stops the work and leaves the output partly filled.
bool fail(std::string* error, const SourceLine& where, const std::string& message) {
    if (error) *error = where.file + ":" + std::to_string(where.line) + ": " + message;
    return false;
}

// Accepts plain digits only, so signs and decimals fail. The five character limit keeps std::stoi
// within int, and the result must lie in 1 to 4096. `out` may already be overwritten when the
// range check fails.
bool parseSize(const std::string& word, int& out) {
    if (word.empty() || word.size() > 5) return false;
    for (char c : word)
        if (c < '0' || c > '9') return false;
    out = std::stoi(word);
    return out > 0 && out <= 4096;
}

std::string where(const SourceLine& s) { return s.file + ":" + std::to_string(s.line); }

} // namespace

bool parseManifest(const std::string& text, const std::string& fileName, Manifest& out,
                   std::string* error) {
    std::istringstream in(text);
    std::string line;
    SourceLine at{fileName, 0};
    // The open sheet block, or null outside one. It points into out.sheets, which stays valid
    // because that vector grows only while no block is open. Being local, it cannot carry a block
    // over into the next file.
    SheetSpec* sheet = nullptr;
    while (std::getline(in, line)) {
        ++at.line;
        // A '#' starts a comment anywhere, even inside a word, so names and arguments cannot
        // contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        const std::string& kind = w[0];
        if (kind == "image" || kind == "frame") {
            if (w.size() < 5) return fail(error, at, kind + " needs <name> <w> <h> <painter>");
            PictureSpec p;
            p.name = w[1];
            if (!parseSize(w[2], p.w) || !parseSize(w[3], p.h))
                return fail(error, at, "bad size '" + w[2] + " " + w[3] + "'");
            p.painter = w[4];
            // Words after the painter become its arguments, unchecked here: "image a.png 64 32 p
            // 5" gives size 64 by 32, painter p and the single argument "5".
            p.args.assign(w.begin() + 5, w.end());
            p.where = at;
            if (kind == "frame") {
                if (!sheet) return fail(error, at, "frame outside a sheet block");
                sheet->frames.push_back(std::move(p));
            } else {
                if (sheet) return fail(error, at, "image inside a sheet block (missing 'end')");
                out.images.push_back(std::move(p));
            }
        } else if (kind == "sheet") {
            if (w.size() != 3) return fail(error, at, "sheet needs <plist-path> <texture-path>");
            if (sheet) return fail(error, at, "sheet inside a sheet block (missing 'end')");
            // A plist seen before is reopened instead of added again, so the frames of one sheet
            // can be spread over several blocks and files. The repeated line must name the same
            // texture, and `where` stays at the first block.
            auto it = std::find_if(out.sheets.begin(), out.sheets.end(),
                                   [&](const SheetSpec& s) { return s.plist == w[1]; });
            if (it == out.sheets.end()) {
                out.sheets.push_back(SheetSpec{w[1], w[2], {}, at});
                sheet = &out.sheets.back();
            } else if (it->texture != w[2]) {
                return fail(error, at, "sheet " + w[1] + " has texture " + it->texture + " at " +
                                           where(it->where));
            } else {
                sheet = &*it;
            }
        } else if (kind == "end") {
            if (!sheet) return fail(error, at, "'end' without a sheet");
            sheet = nullptr;
        } else if (kind == "particle") {
            if (sheet) return fail(error, at, "particle inside a sheet block (missing 'end')");
            if (w.size() < 3) return fail(error, at, "particle needs <plist-path> <preset>");
            ParticleSpec p{w[1], w[2], {}, at};
            for (size_t i = 3; i < w.size(); ++i) {
                // Splits at the first '=', so "a=b=c" gives key "a" and value "b=c". An empty
                // value is accepted, an empty key is not.
                auto eq = w[i].find('=');
                if (eq == std::string::npos || eq == 0)
                    return fail(error, at, "particle override '" + w[i] + "' is not key=value");
                p.overrides.emplace_back(w[i].substr(0, eq), w[i].substr(eq + 1));
            }
            out.particles.push_back(std::move(p));
        } else {
            return fail(error, at, "unknown line kind '" + kind + "'");
        }
    }
    if (sheet) {
        // Reports the line after the last one, where 'end' was expected: 11 for a file of 10
        // lines.
        at.line++;
        return fail(error, at, "sheet " + sheet->plist + " is not closed with 'end'");
    }
    return true;
}

bool validateManifest(const Manifest& m, std::string* error) {
    std::map<std::string, SourceLine> files; // every output path
    auto claimFile = [&](const std::string& path, const SourceLine& at) {
        // emplace leaves an existing entry alone, so on a clash `it` still holds the first claim,
        // which the message quotes.
        auto [it, fresh] = files.emplace(path, at);
        return fresh ? true : fail(error, at, path + " is also made at " + where(it->second));
    };
    for (const PictureSpec& p : m.images) {
        if (!findPainter(p.painter)) return fail(error, p.where, "unknown painter '" + p.painter + "'");
        if (!claimFile(p.name, p.where)) return false;
    }
    // Frame names share one namespace in the game's sprite-frame cache, whatever their sheet.
    std::map<std::string, SourceLine> names;
    for (const SheetSpec& s : m.sheets) {
        // Plist and texture are claimed separately, so two sheets cannot share a texture file.
        // Reopened blocks were merged while parsing and do not clash with themselves.
        if (!claimFile(s.plist, s.where) || !claimFile(s.texture, s.where)) return false;
        for (const PictureSpec& f : s.frames) {
            if (!findPainter(f.painter))
                return fail(error, f.where, "unknown painter '" + f.painter + "'");
            // Kept apart from the file paths, so a frame may have the same name as an image file.
            auto [it, fresh] = names.emplace(f.name, f.where);
            if (!fresh) return fail(error, f.where, "frame " + f.name + " is also at " + where(it->second));
        }
    }
    for (const ParticleSpec& p : m.particles)
        if (!claimFile(p.plist, p.where)) return false;
    return true;
}

bool readManifest(const std::string& dir, Manifest& out, std::string* error) {
    namespace fs = std::filesystem;
    std::vector<fs::path> paths;
    std::error_code ec;
    // With `ec` a directory that cannot be opened yields an empty loop instead of an exception, so
    // the error is checked after it.
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") paths.push_back(entry.path());
    if (ec) {
        if (error) *error = dir + ": " + ec.message();
        return false;
    }
    // Directory order is unspecified. Sorting makes the order of entries, and which of two
    // duplicates is reported, the same on every run.
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!parseManifest(text.str(), path.filename().string(), out, error)) return false;
    }
    return true;
}

bool loadManifest(const std::string& dir, Manifest& out, std::string* error) {
    // Validation runs only after a successful read, so a read error keeps its own message.
    return readManifest(dir, out, error) && validateManifest(out, error);
}

} // namespace assetgen
