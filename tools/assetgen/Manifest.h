// The manifest: every asset the generator makes, read from the *.txt files of one folder in
// file-name order (grammar in Painter.h). Frame lines of sheets with the same property-list
// path are merged across files, so several manifests can each add frames to one sheet.
#pragma once
#include "Painter.h"

#include <map>
#include <string>
#include <vector>

namespace assetgen {

// Where a line came from, for error messages: "manifest/battle.txt:12".
struct SourceLine {
    std::string file;
    int line = 0;
};

struct PictureSpec {
    std::string name;    // image path or frame name
    int w = 0;
    int h = 0;
    std::string painter;
    Args args;
    SourceLine where;
};

struct SheetSpec {
    std::string plist;   // e.g. "BattleScene/plane.plist"
    std::string texture; // e.g. "BattleScene/plane.png"
    std::vector<PictureSpec> frames;
    SourceLine where;
};

struct ParticleSpec {
    std::string plist;
    std::string preset;
    std::vector<std::pair<std::string, std::string>> overrides; // key=value words in line order
    SourceLine where;
};

struct Manifest {
    std::vector<PictureSpec> images;
    std::vector<SheetSpec> sheets; // in order of first appearance
    std::vector<ParticleSpec> particles;
};

// Reads and parses every *.txt in dir in file-name order, without checking painters or
// duplicates (the tests read the manifest this way). Errors as for loadManifest.
bool readManifest(const std::string& dir, Manifest& out, std::string* error);

// readManifest, then validateManifest. On a syntax error, an unknown painter, a duplicate name or a sheet
// named with two textures, fills *error with "file:line: message" and returns false.
bool loadManifest(const std::string& dir, Manifest& out, std::string* error);

// Parses one manifest text (used by loadManifest and the tests). Appends to out.
bool parseManifest(const std::string& text, const std::string& fileName, Manifest& out,
                   std::string* error);

// Checks painters and duplicates over the whole manifest after all files are parsed: output
// paths are unique, and frame names are unique across all sheets.
bool validateManifest(const Manifest& m, std::string* error);

} // namespace assetgen
