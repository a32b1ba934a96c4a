// TrueType fonts for labels. Every font name maps to Liberation Sans (the font the game's "arial"
// stands for); the file is looked up in the assets ("fonts/") and then in the system's font folder.
// Metrics work headless; the renderer rasterises glyphs from the same font data.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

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

    // Decodes UTF-8 into code points (bad bytes become U+FFFD).
    static std::vector<uint32_t> decodeUtf8(const std::string& s);

private:
    Font();
    std::vector<unsigned char> m_data;
    std::unique_ptr<unsigned char[]> m_info; // stbtt_fontinfo, kept opaque to keep headers light
    float m_unitsAscent = 0, m_unitsDescent = 0, m_unitsLineGap = 0, m_unitsPerEm = 1;
};

} // namespace engine
