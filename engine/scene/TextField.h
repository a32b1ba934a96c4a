// A one-line text input: shows a placeholder while empty; typing goes in while it is attached
// to the keyboard. The text is always one line of valid UTF-8 (printableLine): control
// characters and bytes that are not UTF-8 never get in. With a box, a text wider than the box
// shows only what fits: its end while typing, its start with an ellipsis otherwise. While it
// holds the keyboard a caret blinks at the end of the text (half a second shown, half a second
// hidden; every change of the text shows it again and starts the blink over).
#pragma once
#include "engine/core/IME.h"
#include "engine/scene/Label.h"

namespace engine {

class LayerColor;

class TextField : public Node, public IMEDelegate {
public:
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize,
                             Size box = {});
    TextField(std::string placeholder, std::string fontName, float fontSize, Size box);
    ~TextField() override;
    bool init() override;
    void onExit() override;

    bool attachWithIME();
    bool detachWithIME();
    bool isAttached() const { return IMEDispatcher::getInstance().current() == this; }

    // Keeps the printable part of `text` (engine/base/Utf8.h).
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    const std::string& getPlaceHolder() const { return m_placeholder; }
    void setPlaceHolder(const std::string& text);
    // 0: no limit. Counted in characters.
    void setMaxLength(size_t n) { m_maxLength = n; }
    Label* getLabel() const { return m_label; }
    // A bar in the label's colour at the end of the text, one line high; hidden while the field
    // does not hold the keyboard and in the off half of the blink.
    LayerColor* getCaret() const { return m_caret; }
    static constexpr float kCaretBlinkSeconds = 0.5f; // each of the shown and the hidden half

    // IMEDelegate
    // Return or a newline hides the keyboard (the rest of that input is dropped).
    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    std::string getContentText() const override { return m_text; }
    void keyboardDidShow() override { refresh(); }
    void keyboardDidHide() override { refresh(); }

private:
    void refresh();
    void placeCaret();
    void onCaretBlink(float dt);
    std::string m_placeholder, m_text, m_fontName;
    float m_fontSize;
    Size m_box;
    size_t m_maxLength = 0;
    Label* m_label = nullptr; // child
    LayerColor* m_caret = nullptr; // child, over the label
};

} // namespace engine
