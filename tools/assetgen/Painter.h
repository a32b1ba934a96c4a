// The asset generator's painter registry. A painter draws one picture (a plain image or one
// frame of a sprite sheet) of w x h pixels into a cairo context whose surface is transparent
// ARGB32. Manifest lines name the painter and pass it extra words as arguments.
//
// Manifest grammar (tools/assetgen/manifest/*.txt, read in file-name order):
//   # comment
//   image    <path> <w> <h> <painter> [arg ...]      plain image; .png or .jpg by extension
//   sheet    <plist-path> <texture-path>             the frame lines that follow pack into it
//   frame    <frame-name> <w> <h> <painter> [arg ...]
//   particle <plist-path> <preset> [key=value ...]   a particle definition
//   end                                              closes the current sheet
#pragma once
#include <cairo.h>
#include <string>
#include <vector>

namespace assetgen {

using Args = std::vector<std::string>;
using PaintFn = void (*)(cairo_t* cr, int w, int h, const Args& args);

// Registers a painter under a name at static-initialisation time.
struct PainterRegistration {
    PainterRegistration(const char* name, PaintFn fn);
};

// nullptr when no painter has that name.
PaintFn findPainter(const std::string& name);

} // namespace assetgen

// Defines and registers a painter: ASSETGEN_PAINTER(fighter) { ... uses cr, w, h, args ... }
#define ASSETGEN_PAINTER(NAME)                                                                       \
    static void paint_##NAME(cairo_t* cr, int w, int h, const ::assetgen::Args& args);               \
    static const ::assetgen::PainterRegistration registration_##NAME(#NAME, &paint_##NAME);          \
    static void paint_##NAME([[maybe_unused]] cairo_t* cr, [[maybe_unused]] int w,                   \
                             [[maybe_unused]] int h, [[maybe_unused]] const ::assetgen::Args& args)
