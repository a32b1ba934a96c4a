// Reads XML property lists (the format of sprite sheets and particle definitions) into Values.
#pragma once
#include <string>

#include "engine/base/Types.h"
#include "engine/base/Value.h"

namespace engine {

// Parses property-list text. On malformed input returns false, leaves `out` null and puts a
// short reason in `error`.
bool parsePlist(const std::string& text, Value& out, std::string& error);

// Loads a property list through FileUtils; logs one line and returns a null Value on failure.
Value loadPlistFile(const std::string& name);

// "{x,y}" / "{{x,y},{w,h}}" strings of sprite-sheet lists. Missing numbers read as 0.
Vec2 parseVec2(const std::string& s);
Size parseSize(const std::string& s);
Rect parseRect(const std::string& s);

} // namespace engine
