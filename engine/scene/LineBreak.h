// Breaking label text into lines that fit a width: what every label with a box uses for each of
// its paragraphs (the text's own line breaks always stay).
//
// A paragraph too wide for the width breaks between words only, into as few lines as filling
// each line in turn would need, with the breaks placed so the lines come out even: no last line
// of a single word where the paragraph can help it, then the widest line as narrow as it can
// be, then the others as close to it as they can be. So "Fighter 1 was unlocked." in a box a
// little narrower than itself reads "Fighter 1" over "was unlocked.", not a lone last word. A word wider than the width on its own is broken
// between whole UTF-8 characters, on lines of its own.
#pragma once
#include <string>
#include <vector>

namespace engine {

class Font;

// The lines of one paragraph (no '\n' in it) in `font` at `size` points no wider than `width`
// points (0 or less: no limit). A paragraph that fits comes back as it is.
std::vector<std::string> breakLines(const Font& font, const std::string& paragraph, float size, float width);

} // namespace engine
