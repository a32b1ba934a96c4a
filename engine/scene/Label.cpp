/*
 * Breaks a label's text into lines and places each one, and offers a static helper that cuts a
 * single line to a width. init() and the setters store their values and run layout(), which
 * rebuilds m_lines from the text, sets the content size from them and then aligns them inside it.
 * draw() takes the lines as layout() left them, so a new setter that touches text, font size, box
 * or alignment has to call layout() too.
 */
#include "engine/scene/Label.h"

#include <algorithm>

#include "engine/assets/Font.h"
#include "engine/scene/LineBreak.h"

namespace engine {
namespace {
// The byte offsets where the UTF-8 characters of `text` start.
std::vector<size_t> characterStarts(const std::string& text) {
    std::vector<size_t> starts;
    // Bytes of the form 10xxxxxx continue a character and are passed over: "aé" is 61 C3 A9 and
    // gives the starts 0 and 1.
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    return starts;
}
} // namespace

std::string Label::fitWidth(const std::string& text, const std::string& fontName, float fontSize, float width,
                            Keep keep) {
    const Font& font = Font::get(fontName);
    if (font.measure(text, fontSize) <= width) return text;
    const std::vector<size_t> starts = characterStarts(text);
    const auto codepointAt = [&](size_t k) {
        // The last character has no next start and runs to the end of the text.
        const size_t end = k + 1 < starts.size() ? starts[k + 1] : text.size();
        const std::vector<uint32_t> cps = Font::decodeUtf8(text.substr(starts[k], end - starts[k]));
        return cps.empty() ? 0u : cps.front();
    };
    // Widths grow one character at a time (advance plus the kerning with the neighbour).
    if (keep == Keep::Start) {
        const std::string ellipsis = "\u2026";
        // The ellipsis takes its share first: a width of 100 less 10 leaves 90, which holds four
        // characters of 20 without kerning. If room is negative, no character is kept and the
        // ellipsis comes back alone.
        const float room = width - font.measure(ellipsis, fontSize);
        float used = 0;
        uint32_t previous = 0;
        size_t kept = 0;
        for (; kept < starts.size(); ++kept) {
            const uint32_t cp = codepointAt(kept);
            const float next = used + (previous ? font.kerning(previous, cp, fontSize) : 0) + font.advance(cp, fontSize);
            if (next > room) break;
            used = next;
            previous = cp;
        }
        return text.substr(0, kept < starts.size() ? starts[kept] : text.size()) + ellipsis;
    }
    float used = 0;
    uint32_t following = 0;
    size_t first = starts.size();
    while (first > 0) {
        const uint32_t cp = codepointAt(first - 1);
        // Walking backwards, cp stands to the left of `following`, hence the order of the kerning
        // pair; 0 means there is no neighbour yet.
        const float next = used + font.advance(cp, fontSize) + (following ? font.kerning(cp, following, fontSize) : 0);
        if (next > width) break;
        used = next;
        following = cp;
        --first;
    }
    // Empty when not even the last character fits.
    return first < starts.size() ? text.substr(starts[first]) : std::string();
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    // An empty box turns off wrapping and lets layout() take the content size from the text.
    return createNode<Label>(text, fontName, fontSize, Size(), TextHAlignment::Left, TextVAlignment::Top);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize, Size box, TextHAlignment h,
                     TextVAlignment v) {
    return createNode<Label>(text, fontName, fontSize, box, h, v);
}

Label::Label(std::string text, std::string font, float size, Size box, TextHAlignment h, TextVAlignment v)
    : m_text(std::move(text)), m_fontName(std::move(font)), m_fontSize(size), m_box(box), m_hAlign(h), m_vAlign(v) {
    m_anchorPoint = Vec2(0.5f, 0.5f);
}

bool Label::init() {
    layout();
    return true;
}

void Label::setString(const std::string& text) {
    // The same text would give the same lines, so the layout is spared.
    if (text == m_text) return;
    m_text = text;
    layout();
}

void Label::setFontSize(float size) {
    m_fontSize = size;
    layout();
}

void Label::setDimensions(Size box) {
    m_box = box;
    layout();
}

void Label::setHorizontalAlignment(TextHAlignment h) {
    m_hAlign = h;
    layout();
}

void Label::setVerticalAlignment(TextVAlignment v) {
    m_vAlign = v;
    layout();
}

void Label::layout() {
    const Font& font = Font::get(m_fontName);
    m_lines.clear();
    size_t start = 0;
    while (true) {
        size_t end = m_text.find('\n', start);
        // Each newline starts another paragraph, even at the very end: "a\n" gives "a" and an
        // empty one.
        std::string paragraph = m_text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        for (std::string& text : breakLines(font, paragraph, m_fontSize, m_box.width)) {
            // Measured before the text is moved into the line, which leaves `text` without its
            // content.
            float width = font.measure(text, m_fontSize);
            m_lines.push_back(Line{std::move(text), width, {}});
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    float lineHeight = font.lineHeight(m_fontSize);
    float textWidth = 0;
    for (const Line& line : m_lines) textWidth = std::max(textWidth, line.width);
    float textHeight = lineHeight * static_cast<float>(m_lines.size());
    // Each side is settled by itself: a box of 200 by 0 wraps at 200 and is as high as its text.
    Size content(m_box.width > 0 ? m_box.width : textWidth, m_box.height > 0 ? m_box.height : textHeight);
    setContentSize(content);

    float top = content.height; // y of the first line's top edge
    if (m_box.height > 0) {
        // y grows upwards. With a content height of 100 and text 40 high, top is 100 for Top, 70
        // for Center and 40 for Bottom.
        if (m_vAlign == TextVAlignment::Center) top = (content.height + textHeight) / 2;
        else if (m_vAlign == TextVAlignment::Bottom) top = textHeight;
    }
    for (size_t i = 0; i < m_lines.size(); ++i) {
        Line& line = m_lines[i];
        float x = 0;
        if (m_hAlign == TextHAlignment::Center) x = (content.width - line.width) / 2;
        else if (m_hAlign == TextHAlignment::Right) x = content.width - line.width;
        // With top at 100, a line height of 20 and an ascent of 15, the second line's baseline
        // lies at 100 - 20 - 15 = 65.
        float baseline = top - lineHeight * static_cast<float>(i) - font.ascent(m_fontSize);
        line.origin = Vec2(x, baseline);
    }
}

} // namespace engine
