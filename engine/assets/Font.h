// TrueType fonts for labels. Every font name maps to Liberation Sans (the font the game's "arial"
// stands for); the file is looked up in the assets ("fonts/") and then in the system's font folder.
// Metrics work headless; the renderer rasterises glyphs from the same font data.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

class Font {
public:
    // The shared font for a name; never nullptr (falls back to fixed metrics, logged once, when
    // no font file can be found).
    static Font& get(const std::string& name);
    ~Font();

    bool hasGlyphData() const { return !m_data.empty(); }
    // Metrics in points for a font size in points.
    float ascent(float size) const;
    float descent(float size) const; // positive, below the baseline
    float lineHeight(float size) const;
    float advance(uint32_t codepoint, float size) const;
    float kerning(uint32_t left, uint32_t right, float size) const;
    float measure(const std::string& utf8, float size) const;

    // The raw font file and stb_truetype's font info (for the renderer's rasteriser).
    const std::vector<unsigned char>& data() const { return m_data; }
    const void* fontInfo() const { return m_info.get(); }

    // The code point drawn for `cp`: itself when the font has it; the ASCII twin of a full-width
    // form or of CJK punctuation ("：", "。", "！") the font lacks.
    uint32_t shownCodepoint(uint32_t cp) const;

    // Decodes UTF-8 into code points (bad bytes become U+FFFD).
    static std::vector<uint32_t> decodeUtf8(const std::string& s);

    // --- glyph atlas (labels) ---
    // Glyphs are rasterised on first use at a few pixel sizes into atlas pages (white, coverage
    // in alpha) and scaled to the size drawn.
    struct Glyph {
        int page = 0;              // atlas page of the glyph's pixel size
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0; // texture rectangle (v = 0 at the top row)
        float left = 0, bottom = 0, right = 0, top = 0; // box in atlas pixels from the pen, y up
        bool blank = true;         // nothing to draw (a space)
    };
    // The rasterising size for text that shows `pixels` high: the smallest stocked size at least
    // that large, or the largest one.
    static int glyphPixelSize(float pixels);
    // The glyph of a code point at a size from glyphPixelSize(); nullptr without font data.
    const Glyph* glyph(uint32_t codepoint, int pixelSize);
    // The texture of an atlas page, re-made when glyphs were added to it since the last call.
    Texture2D* glyphPage(int pixelSize, int page);

private:
    struct Atlas;
    Atlas& atlas(int pixelSize);
    std::vector<std::unique_ptr<Atlas>> m_atlases; // one per stocked pixel size, made on first use

    Font();
    std::vector<unsigned char> m_data;
    std::unique_ptr<unsigned char[]> m_info; // stbtt_fontinfo, kept opaque to keep headers light
    float m_unitsAscent = 0, m_unitsDescent = 0, m_unitsLineGap = 0, m_unitsPerEm = 1;
};

} // namespace engine
