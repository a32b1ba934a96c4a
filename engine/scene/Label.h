// A text label: font name, size, optional box with horizontal and vertical alignment, colour.
// Without a box the content size is the text's own size; with a box the text wraps at the box
// width into even lines (engine/scene/LineBreak.h) and is aligned inside it. The line layout is
// computed at once (headless too).
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    static Label* create(const std::string& text, const std::string& fontName, float fontSize, Size box,
                         TextHAlignment h = TextHAlignment::Center, TextVAlignment v = TextVAlignment::Top);
    Label(std::string text, std::string font, float size, Size box, TextHAlignment h, TextVAlignment v);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    const std::string& getFontName() const { return m_fontName; }
    void setDimensions(Size box);
    Size getDimensions() const { return m_box; }
    void setHorizontalAlignment(TextHAlignment h);
    void setVerticalAlignment(TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
    TextVAlignment getVerticalAlignment() const { return m_vAlign; }

    // One laid-out line: its text, width and where its baseline starts in content space.
    struct Line {
        std::string text;
        float width = 0;
        Vec2 origin;
    };
    const std::vector<Line>& getLines() const { return m_lines; }

    // What of one line of `text` fits in `width` points in this font and size: all of it when it
    // fits; else, in whole UTF-8 characters, its start followed by an ellipsis (Keep::Start) or
    // as much of its end as fits (Keep::End, where typing goes on). Linear in the text's length.
    enum class Keep { Start, End };
    static std::string fitWidth(const std::string& text, const std::string& fontName, float fontSize, float width,
                                Keep keep);

    bool init() override;
    void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) override;

private:
    void layout();

    std::string m_text, m_fontName;
    float m_fontSize;
    Size m_box;
    TextHAlignment m_hAlign;
    TextVAlignment m_vAlign;
    std::vector<Line> m_lines;
};

} // namespace engine
