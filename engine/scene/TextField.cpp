/*
 * Edits one line of text fed by the keyboard and shows it through a child label, with a child
 * caret at its end. The dispatcher's current delegate is the only record of whether the field is
 * attached. Changes to the text or placeholder end in refresh(), as do the keyboard callbacks, and
 * it derives the label, content size and caret from the current state. init() has to build both
 * children before refresh() can do its work.
 */
#include "engine/scene/TextField.h"

#include <algorithm> // std::max

#include "engine/assets/Font.h"
#include "engine/base/Utf8.h"
#include "engine/scene/Scene.h" // LayerColor

namespace engine {
namespace {
// Size 30 gives a caret 2 points wide; size 12 would give 0.8 and is raised to 1.
constexpr float kCaretWidthPerPoint = 1.0f / 15; // of the font size, at least 1 point
} // namespace

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize, Size box) {
    return createNode<TextField>(placeholder, fontName, fontSize, box);
}

TextField::TextField(std::string placeholder, std::string fontName, float fontSize, Size box)
    : m_placeholder(std::move(placeholder)), m_fontName(std::move(fontName)), m_fontSize(fontSize), m_box(box) {
    m_anchorPoint = Vec2(0.5f, 0.5f);
}

// Detaches so that the dispatcher is not left with a pointer to a destroyed field.
TextField::~TextField() { IMEDispatcher::getInstance().detach(this); }

bool TextField::init() {
    m_label = Label::create(m_placeholder, m_fontName, m_fontSize, m_box, TextHAlignment::Center, TextVAlignment::Center);
    // With its anchor at the corner, the label shares the field's coordinates, so placeCaret() can
    // use line origins unchanged.
    m_label->setAnchorPoint(Vec2());
    addChild(m_label);
    m_caret =
        LayerColor::create(Color4B{255, 255, 255, 255}, std::max(1.0f, m_fontSize * kCaretWidthPerPoint),
                           Font::get(m_fontName).lineHeight(m_fontSize));
    m_caret->setVisible(false);
    addChild(m_caret);
    refresh();
    return true;
}

void TextField::onExit() {
    detachWithIME();
    Node::onExit();
}

// The result is read back from the dispatcher. Nothing is redrawn here: the caret appears once
// keyboardDidShow() calls refresh().
bool TextField::attachWithIME() {
    IMEDispatcher::getInstance().attach(this);
    return isAttached();
}

bool TextField::detachWithIME() {
    bool was = isAttached();
    IMEDispatcher::getInstance().detach(this);
    return was;
}

void TextField::setString(const std::string& text) {
    m_text = printableLine(text);
    refresh();
}

void TextField::setPlaceHolder(const std::string& text) {
    m_placeholder = text;
    refresh();
}

// Text before a line break is still inserted after the keyboard is let go: "ab\ncd" adds "ab". An
// insertion that would pass the limit is refused whole, not cut: with a limit of 5, "abc" plus
// "def" stays "abc".
void TextField::insertText(const std::string& utf8) {
    std::string accepted;
    for (char c : utf8) {
        if (c == '\n' || c == '\r') { // return closes the keyboard
            detachWithIME();
            break;
        }
        accepted += c;
    }
    accepted = printableLine(accepted);
    if (accepted.empty()) return;
    std::string next = m_text + accepted;
    if (m_maxLength && Font::decodeUtf8(next).size() > m_maxLength) return;
    m_text = next;
    refresh();
}

void TextField::deleteBackward() {
    if (m_text.empty()) return;
    // Steps back over continuation bytes to the lead byte: for the two bytes C3 A9, both are
    // erased.
    size_t end = m_text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(m_text[end]) & 0xC0) == 0x80) --end; // whole UTF-8 sequence
    m_text.erase(end);
    refresh();
}

void TextField::refresh() {
    if (!m_label) return;
    const bool empty = m_text.empty(), attached = isAttached();
    // While typing, the caret takes its width off the room for the text.
    const float room = m_box.width - (attached ? m_caret->getContentSize().width : 0);
    const std::string shown = empty || m_box.width <= 0
                                  ? m_text
                                  : Label::fitWidth(m_text, m_fontName, m_fontSize, room,
                                                    attached ? Label::Keep::End : Label::Keep::Start);
    // The label must have its new text before placeCaret() runs, which measures the label's last
    // line.
    m_label->setString(empty ? m_placeholder : shown);
    m_label->setOpacity(empty ? 140 : 255);
    setContentSize(m_label->getContentSize());

    unschedule(&TextField::onCaretBlink); // the blink starts over
    m_caret->setVisible(attached);
    if (!attached) return;
    placeCaret();
    schedule(&TextField::onCaretBlink, kCaretBlinkSeconds);
}

void TextField::placeCaret() {
    const Font& font = Font::get(m_fontName);
    const Label::Line* line = m_label->getLines().empty() ? nullptr : &m_label->getLines().back();
    // An empty text leaves the placeholder in the label, so its width must not push the caret
    // along: centred in a label 200 wide, x is 100.
    float x = 0; // where an empty text would start: the alignment of a line without width
    if (!m_text.empty() && line) {
        x = line->origin.x + line->width;
    } else if (m_label->getHorizontalAlignment() == TextHAlignment::Center) {
        x = m_label->getContentSize().width / 2;
    } else if (m_label->getHorizontalAlignment() == TextHAlignment::Right) {
        x = m_label->getContentSize().width;
    }
    const float baseline = line ? line->origin.y : m_label->getContentSize().height - font.ascent(m_fontSize);
    m_caret->setPosition(x, baseline - font.descent(m_fontSize));
    m_caret->setColor(m_label->getColor());
}

void TextField::onCaretBlink(float) {
    m_caret->setVisible(!m_caret->isVisible());
}

} // namespace engine
