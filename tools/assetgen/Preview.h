// Pictures for looking at the art: a contact sheet per sprite sheet (every frame on a
// checkerboard with its name) and a composed battle scene.
#pragma once
#include "Manifest.h"

#include <cairo.h>

#include <map>
#include <string>

namespace assetgen {

using SurfaceMap = std::map<std::string, cairo_surface_t*>; // picture name -> painted surface

// Writes dir/<plist path with '/' as '_'>.png.
void writeContactSheet(const SheetSpec& sheet, const SurfaceMap& pictures, const std::string& dir);

// Composes a battle frame (background, fighter, wingmen, bullets, enemies, items, HUD) from the
// painted pictures; pictures that are missing are left out.
void writeBattlePreview(const SurfaceMap& pictures, const std::string& path);

} // namespace assetgen
