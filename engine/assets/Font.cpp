/*
 * Answers text metrics and supplies glyph bitmaps for labels from one TrueType file held in
 * memory. Metric calls scale the font's own units to the requested size, or use fixed fractions of
 * that size when no file could be loaded. For drawing, a caller picks a stocked size with
 * glyphPixelSize(), gets its characters from glyph() and then the textures from glyphPage().
 * glyph() packs a new bitmap into the atlas and marks its page; glyphPage() rebuilds the texture
 * of a marked page. An empty m_data is the shared sign that there is no font.
 */
#include "engine/assets/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stb_truetype.h> // font metrics and glyph rasterising (implementation in libstb)
#include <unordered_map>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace engine {
namespace {
const char* const kSystemFont = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
const char* const kAssetFont = "fonts/LiberationSans-Regular.ttf";

// Stocked rasterising sizes in pixels; text is drawn from the nearest larger one, so it is
// never magnified more than from 128 px and never shrunk by more than a third.
constexpr int kGlyphSizes[] = {16, 24, 32, 48, 64, 96, 128};
constexpr int kGlyphGap = 2; // transparent pixels between glyphs, so linear filtering stays inside
} // namespace

// Glyphs of one pixel size, packed in rows ("shelves") on square pages.
struct Font::Atlas {
    struct Page {
        std::vector<uint8_t> rgba; // straight alpha: white, coverage in alpha
        RefPtr<Texture2D> texture;
        bool dirty = true;
    };
    int pixelSize = 0;
    int pageSize = 0;
    std::vector<Page> pages;
    int shelfX = 0, shelfY = 0, shelfHeight = 0; // packing cursor on the last page
    // Keyed by the requested code point, blank glyphs included. glyph() hands out pointers to
    // these elements; they survive later insertions because unordered_map does not move its
    // elements when it grows.
    std::unordered_map<uint32_t, Glyph> glyphs;
};

// The name is ignored: one instance, built on the first call, serves all names.
Font& Font::get(const std::string&) {
    static Font font;
    return font;
}

Font::Font() {
    std::string path = FileUtils::getInstance().fullPathForFilename(kAssetFont);
    if (path.empty()) path = kSystemFont;
    std::ifstream in(path, std::ios::binary);
    if (in) m_data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Zeroed raw storage for the font info. stb_truetype keeps a pointer to the font bytes in it,
    // so m_data must not be changed or reallocated once the font is initialised.
    m_info.reset(new unsigned char[sizeof(stbtt_fontinfo)]());
    auto* info = reinterpret_cast<stbtt_fontinfo*>(m_info.get());
    if (m_data.empty() || !stbtt_InitFont(info, m_data.data(), stbtt_GetFontOffsetForIndex(m_data.data(), 0))) {
        // Clearing the bytes of a file that failed to initialise switches the metric methods to
        // their fixed values and makes glyph() return nullptr.
        m_data.clear();
        log("font: Liberation Sans not found (%s); labels use fixed metrics", path.c_str());
        return;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
    m_unitsAscent = static_cast<float>(ascent);
    m_unitsDescent = static_cast<float>(-descent);
    m_unitsLineGap = static_cast<float>(gap);
    // Ascent minus the negative descent, so ascent(size) + descent(size) equals size. With 1800
    // and -400 units this is 2200, and size 22 gives 18 above and 4 below the baseline.
    // stbtt_ScaleForPixelHeight() scales by the same span, which keeps metrics and bitmaps in
    // step.
    m_unitsPerEm = static_cast<float>(ascent - descent);
}

Font::~Font() = default;

float Font::ascent(float size) const { return m_data.empty() ? size * 0.8f : m_unitsAscent * size / m_unitsPerEm; }
float Font::descent(float size) const { return m_data.empty() ? size * 0.2f : m_unitsDescent * size / m_unitsPerEm; }
float Font::lineHeight(float size) const {
    return m_data.empty() ? size : (m_unitsAscent + m_unitsDescent + m_unitsLineGap) * size / m_unitsPerEm;
}

// A glyph index of 0 means the font lacks the character. U+FF01 then becomes 0xFF01 - 0xFEE0 =
// 0x21, "!". A character without a twin keeps its own code point.
uint32_t Font::shownCodepoint(uint32_t cp) const {
    if (m_data.empty() || stbtt_FindGlyphIndex(reinterpret_cast<const stbtt_fontinfo*>(m_info.get()), static_cast<int>(cp)))
        return cp;
    // Full-width forms and CJK punctuation the font lacks show as their ASCII twins.
    if (cp >= 0xFF01 && cp <= 0xFF5E) return cp - 0xFEE0;
    switch (cp) {
    case 0x3000: return ' ';
    case 0x3001: return ',';
    case 0x3002: return '.';
    default: return cp;
    }
}

float Font::advance(uint32_t cp, float size) const {
    if (m_data.empty()) return size * 0.5f;
    cp = shownCodepoint(cp);
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(reinterpret_cast<const stbtt_fontinfo*>(m_info.get()), static_cast<int>(cp), &adv, &lsb);
    return static_cast<float>(adv) * size / m_unitsPerEm;
}

float Font::kerning(uint32_t left, uint32_t right, float size) const {
    if (m_data.empty()) return 0;
    int k = stbtt_GetCodepointKernAdvance(reinterpret_cast<const stbtt_fontinfo*>(m_info.get()),
                                          static_cast<int>(shownCodepoint(left)),
                                          static_cast<int>(shownCodepoint(right)));
    return static_cast<float>(k) * size / m_unitsPerEm;
}

float Font::measure(const std::string& utf8, float size) const {
    float width = 0;
    uint32_t previous = 0;
    for (uint32_t cp : decodeUtf8(utf8)) {
        // 0 stands for "no previous character", so the first one gets no kerning.
        if (previous) width += kerning(previous, cp, size);
        width += advance(cp, size);
        previous = cp;
    }
    return width;
}

std::vector<uint32_t> Font::decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A stray continuation byte, an invalid lead byte or a sequence cut off by the end of the
        // string costs one byte and yields one U+FFFD; decoding resumes at the next byte. The
        // length test also keeps the s[i + k] reads below in range.
        if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3
        // further bytes. E2 82 AC starts as 0x2, becomes 0x82 and ends as 0x20AC.
        uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// --- glyph atlas ---

int Font::glyphPixelSize(float pixels) {
    // The sizes ascend, so the first match is the smallest that suffices: 20 gives 24, while 200
    // matches none and gets 128.
    for (int size : kGlyphSizes) {
        if (static_cast<float>(size) >= pixels) return size;
    }
    return kGlyphSizes[std::size(kGlyphSizes) - 1];
}

Font::Atlas& Font::atlas(int pixelSize) {
    for (auto& a : m_atlases) {
        if (a->pixelSize == pixelSize) return *a;
    }
    auto a = std::make_unique<Atlas>();
    a->pixelSize = pixelSize;
    a->pageSize = pixelSize <= 32 ? 512 : 1024;
    // Must be stored before the ASCII loop: glyph() calls atlas() again for this size and has to
    // find it, or the two would recurse without end. The atlas sits behind a unique_ptr, so the
    // reference stays good when m_atlases grows.
    m_atlases.push_back(std::move(a));
    Atlas& made = *m_atlases.back();
    // Printable ASCII up front, so the page is rarely re-made while text first appears.
    if (!m_data.empty()) {
        for (uint32_t cp = 32; cp < 127; ++cp) glyph(cp, pixelSize);
    }
    return made;
}

const Font::Glyph* Font::glyph(uint32_t codepoint, int pixelSize) {
    if (m_data.empty()) return nullptr;
    Atlas& a = atlas(pixelSize);
    // Looked up by the code point asked for, not the one shown, so a full-width "！" drawn as "!"
    // has an entry of its own.
    if (auto it = a.glyphs.find(codepoint); it != a.glyphs.end()) return &it->second;

    const auto* info = reinterpret_cast<const stbtt_fontinfo*>(m_info.get());
    const float scale = stbtt_ScaleForPixelHeight(info, static_cast<float>(pixelSize));
    const int cp = static_cast<int>(shownCodepoint(codepoint));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(info, cp, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    Glyph g;
    // An empty box, such as a space, or one too large for a page with its gaps skips the packing.
    // It is still cached, as a blank glyph, so it is not measured again.
    if (w > 0 && h > 0 && w + 2 * kGlyphGap <= a.pageSize && h + 2 * kGlyphGap <= a.pageSize) {
        // Next place on the shelf, a new shelf, or a new page.
        if (a.pages.empty() || a.shelfX + w + kGlyphGap > a.pageSize) {
            // The next shelf starts below the tallest glyph of this one. On a 512 page a glyph 10
            // wide still fits at x = 500 (500 + 10 + 2 = 512), but at 501 it moves down.
            a.shelfX = kGlyphGap;
            a.shelfY += a.shelfHeight;
            a.shelfHeight = 0;
        }
        // Checked for glyphs staying on the current shelf too, since one may be taller than its
        // neighbours. Earlier pages are not revisited once a new one is added.
        if (a.pages.empty() || a.shelfY + h + kGlyphGap > a.pageSize) {
            a.pages.push_back(Atlas::Page{});
            a.pages.back().rgba.assign(static_cast<size_t>(a.pageSize) * a.pageSize * 4, 0);
            for (size_t i = 0; i < a.pages.back().rgba.size(); i += 4) {
                a.pages.back().rgba[i] = a.pages.back().rgba[i + 1] = a.pages.back().rgba[i + 2] = 255;
            }
            a.shelfX = a.shelfY = kGlyphGap;
            a.shelfHeight = 0;
        }
        Atlas::Page& page = a.pages.back();
        std::vector<unsigned char> coverage(static_cast<size_t>(w) * h);
        stbtt_MakeCodepointBitmap(info, coverage.data(), w, h, w, scale, scale, cp);
        for (int row = 0; row < h; ++row) {
            for (int col = 0; col < w; ++col) {
                size_t at = (static_cast<size_t>(a.shelfY + row) * a.pageSize + a.shelfX + col) * 4;
                page.rgba[at + 3] = coverage[static_cast<size_t>(row) * w + col];
            }
        }
        page.dirty = true;
        const float size = static_cast<float>(a.pageSize);
        g.page = static_cast<int>(a.pages.size()) - 1;
        g.u0 = static_cast<float>(a.shelfX) / size;
        g.v0 = static_cast<float>(a.shelfY) / size;
        g.u1 = static_cast<float>(a.shelfX + w) / size;
        g.v1 = static_cast<float>(a.shelfY + h) / size;
        g.left = static_cast<float>(x0);
        g.right = static_cast<float>(x1);
        // stb_truetype boxes have y pointing down from the baseline, Glyph has it pointing up: y0
        // = -12 and y1 = 3 become top 12 and bottom -3.
        g.top = static_cast<float>(-y0);
        g.bottom = static_cast<float>(-y1);
        g.blank = false;
        a.shelfX += w + kGlyphGap;
        a.shelfHeight = std::max(a.shelfHeight, h + kGlyphGap);
    }
    return &a.glyphs.emplace(codepoint, g).first->second;
}

// Ask for the glyphs of a text first: a glyph added after this call is missing from the returned
// texture, and the next call replaces that texture. An unknown page gives nullptr, as does a font
// without data, whose atlases have no pages.
Texture2D* Font::glyphPage(int pixelSize, int page) {
    Atlas& a = atlas(pixelSize);
    if (page < 0 || page >= static_cast<int>(a.pages.size())) return nullptr;
    Atlas::Page& p = a.pages[static_cast<size_t>(page)];
    if (p.dirty) {
        // createWithPixels() takes the bytes by value and premultiplies its own buffer, so the
        // page stays in straight alpha for the glyphs still to come.
        p.texture = Texture2D::createWithPixels(a.pageSize, a.pageSize, p.rgba);
        p.dirty = false;
    }
    return p.texture.get();
}

} // namespace engine
