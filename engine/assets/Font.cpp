#include "engine/assets/Font.h"

#include <fstream>
#include <iterator>
#include <stb_truetype.h> // font metrics (implementation in libstb)

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
const char* const kSystemFont = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
const char* const kAssetFont = "fonts/LiberationSans-Regular.ttf";
} // namespace

Font& Font::get(const std::string&) {
    static Font font;
    return font;
}

Font::Font() {
    std::string path = FileUtils::getInstance().fullPathForFilename(kAssetFont);
    if (path.empty()) path = kSystemFont;
    std::ifstream in(path, std::ios::binary);
    if (in) m_data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    m_info.reset(new unsigned char[sizeof(stbtt_fontinfo)]());
    auto* info = reinterpret_cast<stbtt_fontinfo*>(m_info.get());
    if (m_data.empty() || !stbtt_InitFont(info, m_data.data(), stbtt_GetFontOffsetForIndex(m_data.data(), 0))) {
        m_data.clear();
        log("font: Liberation Sans not found (%s); labels use fixed metrics", path.c_str());
        return;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
    m_unitsAscent = static_cast<float>(ascent);
    m_unitsDescent = static_cast<float>(-descent);
    m_unitsLineGap = static_cast<float>(gap);
    m_unitsPerEm = static_cast<float>(ascent - descent);
}

Font::~Font() = default;

float Font::ascent(float size) const { return m_data.empty() ? size * 0.8f : m_unitsAscent * size / m_unitsPerEm; }
float Font::descent(float size) const { return m_data.empty() ? size * 0.2f : m_unitsDescent * size / m_unitsPerEm; }
float Font::lineHeight(float size) const {
    return m_data.empty() ? size : (m_unitsAscent + m_unitsDescent + m_unitsLineGap) * size / m_unitsPerEm;
}

float Font::advance(uint32_t cp, float size) const {
    if (m_data.empty()) return size * 0.5f;
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(reinterpret_cast<const stbtt_fontinfo*>(m_info.get()), static_cast<int>(cp), &adv, &lsb);
    return static_cast<float>(adv) * size / m_unitsPerEm;
}

float Font::kerning(uint32_t left, uint32_t right, float size) const {
    if (m_data.empty()) return 0;
    int k = stbtt_GetCodepointKernAdvance(reinterpret_cast<const stbtt_fontinfo*>(m_info.get()),
                                          static_cast<int>(left), static_cast<int>(right));
    return static_cast<float>(k) * size / m_unitsPerEm;
}

float Font::measure(const std::string& utf8, float size) const {
    float width = 0;
    uint32_t previous = 0;
    for (uint32_t cp : decodeUtf8(utf8)) {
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
        if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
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

} // namespace engine
