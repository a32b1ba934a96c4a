// Label layout (wrapping in a box, alignment inside it) and the text field with the keyboard.
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/assets/Font.h"
#include "engine/base/Utf8.h"
#include "engine/core/IME.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextField.h"

namespace enginetest {
namespace {
using namespace engine;

using LabelTest = EngineTest;

// Expected widths are measured with the font the labels name, so the tests hold no fixed numbers
// and do not depend on one font's metrics.
const Font& arial() { return Font::get("arial"); }

TEST_F(LabelTest, WithoutABoxTheContentIsTheText) {
    Label* label = Label::create("Score\nLives", "arial", 20);
    ASSERT_EQ(label->getLines().size(), 2u);
    // Which word is wider depends on the font, so the larger of the two is taken rather than
    // assumed.
    float widest = std::max(arial().measure("Score", 20), arial().measure("Lives", 20));
    EXPECT_FLOAT_EQ(label->getContentSize().width, widest);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 2 * arial().lineHeight(20));
    // A new string lays the label out again: the second line goes and the width follows the new
    // text.
    label->setString("Score 1200");
    EXPECT_EQ(label->getLines().size(), 1u);
    EXPECT_FLOAT_EQ(label->getContentSize().width, arial().measure("Score 1200", 20));
}

TEST_F(LabelTest, WrapsAtSpacesInsideTheBoxWidth) {
    const std::string text = "the quick brown fox jumps over the lazy dog";
    // The extra point keeps rounding from pushing the third word to the next line.
    const float width = arial().measure("the quick brown", 24) + 1;
    Label* label = Label::create(text, "arial", 24, Size(width, 0), TextHAlignment::Left);
    std::string joined;
    for (const auto& line : label->getLines()) {
        EXPECT_LE(line.width, width) << line.text;
        EXPECT_NE(line.text.front(), ' ');
        // Each break swallows one space, so putting one back between lines must give the text
        // again. A lost word, a doubled one or a space left at a line's end would show here.
        joined += (joined.empty() ? "" : " ") + line.text;
    }
    EXPECT_EQ(joined, text);
    EXPECT_EQ(label->getLines().front().text, "the quick brown");
    EXPECT_GE(label->getLines().size(), 3u);
    // With a box the content width is the box's, even where each line is narrower.
    EXPECT_FLOAT_EQ(label->getContentSize().width, width);
}

// Each row: a text, the box width as the width of some text plus a point (0: that of the text
// itself less a point), and the lines the label shows.
TEST_F(LabelTest, LinesTooWideBreakBetweenWordsIntoEvenLinesAndTheTextsOwnBreaksStay) {
    // Breaking evenly differs from filling each line in turn. A box one point narrower than "to
    // unlock all fighters." has room for "to unlock all", but that would leave "fighters." alone;
    // the expected lines are "to unlock" and "all fighters.".
    struct Row {
        const char* text;
        const char* widthOf; // nullptr: one point narrower than the text's widest line
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {"Fighter 1 was unlocked.", nullptr, {"Fighter 1", "was unlocked."}},
        {"Please go to the battlefield", nullptr, {"Please go to", "the battlefield"}},
        {"to unlock all fighters.", nullptr, {"to unlock", "all fighters."}},
        {"the quick brown fox jumps over the lazy dog", "the quick brown", {"the quick brown", "fox jumps over", "the lazy dog"}},
        {"go left", nullptr, {"go", "left"}}, // one word alone cannot be helped
        // The text's own breaks stay, a line that fits is kept as it is (its leading space too),
        // and only the line too wide is broken.
        {"Welcome,\nYou got Support X 1\n and Shield X 1.", "You got Support X 1", {"Welcome,", "You got Support X 1", " and Shield X 1."}},
        {"Welcome,\nFighter 1 was unlocked.", "was unlocked.", {"Welcome,", "Fighter 1", "was unlocked."}},
        {"one\n\ntwo", "one", {"one", "", "two"}},
    };
    for (const Row& row : rows) {
        float width = 0;
        if (row.widthOf) {
            width = arial().measure(row.widthOf, 20) + 1;
        } else {
            // The rows that come here have no line breaks of their own, so measuring the whole
            // text measures its one line. One point less forces a break.
            width = arial().measure(row.text, 20) - 1;
        }
        Label* label = Label::create(row.text, "arial", 20, Size(width, 0), TextHAlignment::Center);
        std::vector<std::string> shown;
        for (const auto& line : label->getLines()) {
            shown.push_back(line.text);
            EXPECT_LE(line.width, width) << row.text << ": " << line.text;
        }
        // The whole list is compared, so the empty line between "one" and "two" has to be there as
        // a line of its own.
        EXPECT_EQ(shown, row.lines) << row.text;
    }
}

TEST_F(LabelTest, AWordWiderThanTheBoxStartsItsOwnLine) {
    // Room for about half of the long word, which therefore has to be broken inside.
    const float width = arial().measure("abcdefgh", 24) + 1;
    Label* label = Label::create("ab abcdefghijklmnop cd", "arial", 24, Size(width, 0), TextHAlignment::Right);
    std::string joined;
    for (const auto& line : label->getLines()) {
        EXPECT_LE(line.width, width) << line.text;
        // Aligned right, each line must end at the box's right edge, the pieces of the broken word
        // included.
        EXPECT_NEAR(line.origin.x + line.width, width, 1e-3);
        // Joined without spaces, because the breaks inside the word swallow nothing. The two real
        // spaces fall at line ends and are dropped, which gives the text below.
        joined += line.text;
    }
    // The long word does not fill up the line after "ab", and "cd" does not join its last piece.
    EXPECT_EQ(label->getLines().front().text, "ab");
    EXPECT_EQ(label->getLines().back().text, "cd");
    EXPECT_EQ(joined, "ababcdefghijklmnopcd");
}

TEST_F(LabelTest, AWordWiderThanTheBoxBreaksBetweenWholeCharacters) {
    const std::string word = "ééééééééééééééé"; // two bytes each
    Label* label = Label::create(word, "arial", 24, Size(arial().measure("éééé", 24) + 1, 0));
    ASSERT_GT(label->getLines().size(), 1u);
    std::string joined;
    for (const auto& line : label->getLines()) {
        // Each character takes two bytes, so an odd length means that a line ends in the middle of
        // one.
        EXPECT_EQ(line.text.size() % 2, 0u) << "a split inside a character";
        joined += line.text;
    }
    EXPECT_EQ(joined, word);
}

struct AlignCase {
    const char* name;
    TextHAlignment h;
    TextVAlignment v;
};

void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

class LabelAlignment : public EngineTest, public ::testing::WithParamInterface<AlignCase> {};

// Two lines of different widths in a 300 x 200 box.
TEST_P(LabelAlignment, LinesSitWhereTheAlignmentSays) {
    const auto [name, h, v] = GetParam();
    Label* label = Label::create("wide first line\nshort", "arial", 20, Size(300, 200), h, v);
    ASSERT_EQ(label->getLines().size(), 2u);
    EXPECT_EQ(label->getContentSize(), Size(300, 200));
    const float ascent = arial().ascent(20), lineHeight = arial().lineHeight(20);
    for (const auto& line : label->getLines()) {
        float left = line.origin.x, right = line.origin.x + line.width;
        // How far the line is from where its alignment puts it.
        float off = h == TextHAlignment::Left ? left : h == TextHAlignment::Right ? right - 300 : (left + right) / 2 - 150;
        EXPECT_NEAR(off, 0, 1e-3) << line.text;
    }
    const auto& lines = label->getLines();
    // The y axis points up: the first line's origin lies one line height above the second's.
    EXPECT_FLOAT_EQ(lines[0].origin.y - lines[1].origin.y, lineHeight);
    // A line's origin is on its baseline, so the ascent leads up to the top of the text.
    float top = lines[0].origin.y + ascent;     // top of the text block
    float bottom = top - 2 * lineHeight;        // bottom of the text block
    float off = v == TextVAlignment::Top ? top - 200 : v == TextVAlignment::Bottom ? bottom : (top + bottom) / 2 - 100;
    // The offset is measured from the edge the alignment names, so 0 is right in each case.
    // Centred, the middle of the block must be at 100, half of the box's 200.
    EXPECT_NEAR(off, 0, 1e-3);
}

// Five of the nine pairs, chosen so that each horizontal and each vertical alignment occurs at
// least once.
INSTANTIATE_TEST_SUITE_P(Text, LabelAlignment,
                         ::testing::Values(AlignCase{"LeftTop", TextHAlignment::Left, TextVAlignment::Top},
                                           AlignCase{"CenterCenter", TextHAlignment::Center, TextVAlignment::Center},
                                           AlignCase{"RightBottom", TextHAlignment::Right, TextVAlignment::Bottom},
                                           AlignCase{"CenterTop", TextHAlignment::Center, TextVAlignment::Top},
                                           AlignCase{"RightCenter", TextHAlignment::Right, TextVAlignment::Center}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- text field ---

class TextFieldTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name : {"keyboard_will_show", "keyboard_did_show", "keyboard_will_hide", "keyboard_did_hide"}) {
            // The name is captured by value, since the loop variable is gone when the notice
            // arrives. Passing this as the observer lets TearDown remove all four at once.
            NotificationCenter::getInstance().addObserver(this, name, [this, name](Ref*) { notices.push_back(name); });
        }
        scene = runScene();
        field = TextField::create("Your name", "arial", 20);
        // The scene keeps the field alive; the fixture holds only plain pointers to both.
        scene->addChild(field);
    }
    void TearDown() override {
        // The observers capture this fixture, so they have to go before it is destroyed, or a
        // later keyboard notice would call into a dead object.
        NotificationCenter::getInstance().removeAllObservers(this);
        EngineTest::TearDown();
    }
    IMEDispatcher& ime() { return IMEDispatcher::getInstance(); }
    Scene* scene = nullptr;
    TextField* field = nullptr;
    std::vector<std::string> notices;
};

TEST_F(TextFieldTest, PlaceholderShowsWhileEmpty) {
    EXPECT_EQ(field->getString(), "");
    // The placeholder is only in the label. The field's own string stays empty, so a caller never
    // takes the prompt for typed text.
    EXPECT_EQ(field->getLabel()->getString(), "Your name");
    field->setString("Ann");
    EXPECT_EQ(field->getLabel()->getString(), "Ann");
    EXPECT_EQ(field->getContentSize(), field->getLabel()->getContentSize());
    field->setString("");
    EXPECT_EQ(field->getLabel()->getString(), "Your name");
}

TEST_F(TextFieldTest, TypingAndDeletingWholeUtf8Characters) {
    ASSERT_TRUE(field->attachWithIME());
    // Typed text is added at the end: this is three characters in four bytes, and the next two
    // take three bytes each.
    ime().insertText("Zoë");
    ime().insertText("日本");
    EXPECT_EQ(field->getString(), "Zoë日本");
    ime().deleteBackward();
    EXPECT_EQ(field->getString(), "Zoë日");
    ime().deleteBackward();
    // The first of these two deletes takes the three bytes of one character, the second the two
    // bytes of "ë". Removing single bytes would leave broken UTF-8 behind.
    ime().deleteBackward();
    EXPECT_EQ(field->getString(), "Zo");
    ime().deleteBackward();
    ime().deleteBackward();
    ime().deleteBackward(); // nothing left to delete
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(field->getLabel()->getString(), "Your name");
}

TEST_F(TextFieldTest, MaxLengthCountsCharacters) {
    // Three accented letters and the x make four characters in seven bytes, so the y is turned
    // away. A limit counted in bytes would stop after two letters.
    field->setMaxLength(4);
    field->attachWithIME();
    ime().insertText("ééé");
    ime().insertText("x");
    ime().insertText("y");
    EXPECT_EQ(field->getString(), "éééx");
}

TEST_F(TextFieldTest, KeyboardShowAndHideNotices) {
    field->attachWithIME();
    EXPECT_TRUE(ime().isKeyboardShown());
    EXPECT_TRUE(field->isAttached());
    field->attachWithIME(); // already attached: no second notice
    EXPECT_EQ(notices, (std::vector<std::string>{"keyboard_will_show", "keyboard_did_show"}));
    EXPECT_TRUE(field->detachWithIME());
    EXPECT_FALSE(ime().isKeyboardShown());
    // Detaching adds its own pair after the first. The list is compared whole, so order and
    // repeats both matter.
    EXPECT_EQ(notices, (std::vector<std::string>{"keyboard_will_show", "keyboard_did_show", "keyboard_will_hide",
                                                 "keyboard_did_hide"}));
    ime().insertText("lost"); // nobody attached
    EXPECT_EQ(field->getString(), "");
}

TEST_F(TextFieldTest, ReturnKeyOrLeavingTheSceneHidesTheKeyboard) {
    field->attachWithIME();
    // The line break ends the typing and is not stored itself.
    ime().insertText("Al\n");
    EXPECT_EQ(field->getString(), "Al");
    EXPECT_FALSE(ime().isKeyboardShown());

    // The return key has detached the field, so it is attached again for the second way of
    // leaving.
    field->attachWithIME();
    notices.clear();
    // The field is not touched after this, as the scene may have held the last reference to it.
    field->removeFromParent();
    EXPECT_FALSE(ime().isKeyboardShown());
    EXPECT_EQ(notices.back(), "keyboard_did_hide");
}

TEST(PrintableLine, KeepsValidUtf8WithoutControlCharacters) {
    struct Row {
        std::string in, out;
    };
    // Some literals are split in two because a hex escape takes as many hex digits as follow it:
    // \x85 directly before B would be read as one longer number.
    const Row rows[] = {
        {"Zoë 日本 🙂", "Zoë 日本 🙂"},
        {"Al\tan\x1b[2J\x7f", "Alan[2J"},                 // tab, escape, delete
        {"A\xc2\x85" "B\xc2\xa0" "C", "AB\xc2\xa0" "C"}, // C1 control dropped, no-break space kept
        {"\xff\xfe" "ok\x80", "ok"},                       // bytes that start nothing
        {"\xc0\xaf" "x\xe0\x80\xaf" "y", "xy"},                // overlong forms of '/'
        {"\xed\xa0\x80" "z", "z"},                          // a surrogate
        {"\xf4\x90\x80\x80" "w", "w"},                     // past U+10FFFF
        {"\xe6\x97", ""},                                    // a truncated sequence
        {std::string("a\0b", 3), "ab"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(printableLine(row.in), row.out) << row.in;
}

TEST(Utf16, ConvertsBothWaysAndDropsWhatIsNotWellFormed) {
    struct Row {
        std::string utf8;
        std::u16string utf16;
    };
    // Each row must convert both ways without loss. For the first pair, U+1F642 less 0x10000 is
    // 0xF642; its upper ten bits, 0x3D, give D83D and its lower ten, 0x242, give DE42.
    const Row both[] = {
        {"", u""},
        {"Zoë 日本", u"Zoë 日本"},
        {"\xf0\x9f\x99\x82!", u"\xD83D\xDE42!"},                  // a pair of surrogates
        {"\xf4\x8f\xbf\xbf", u"\xDBFF\xDFFF"},                    // U+10FFFF
        {std::string("a\0\tb", 4), std::u16string(u"a\0\tb", 4)}, // control characters are kept
    };
    for (const Row& row : both) {
        EXPECT_EQ(utf8ToUtf16(row.utf8), row.utf16) << row.utf8;
        EXPECT_EQ(utf16ToUtf8(row.utf16), row.utf8) << row.utf8;
    }
    // These go one way only: the bad bytes are dropped without a replacement character, so
    // converting back could not restore them.
    const Row toUtf16[] = {
        {"a\xff"
         "b\xe6\x97",
         u"ab"},                           // bytes that start nothing, a truncated sequence
        {"\xed\xa0\xbd\xed\xb9\x82", u""}, // surrogates spelled in UTF-8 (a JVM's modified form)
    };
    for (const Row& row : toUtf16)
        EXPECT_EQ(utf8ToUtf16(row.utf8), row.utf16) << row.utf8;
    // A surrogate without its partner is dropped and its neighbours stay. The literals are split
    // before b, which is a hex digit too.
    const Row toUtf8[] = {
        {"ab", u"a\xD83D"
               u"b"}, // a high surrogate alone
        {"ab", u"a\xDE42"
               u"b"},          // a low surrogate alone
        {"", u"\xDE42\xD83D"}, // the pair the wrong way round
        {"x", u"x\xD83D"},     // cut off at the end
    };
    for (const Row& row : toUtf8)
        EXPECT_EQ(utf16ToUtf8(row.utf16), row.utf8) << row.utf8;
}

TEST_F(TextFieldTest, ControlCharactersAndBytesThatAreNotUtf8NeverGetIn) {
    field->attachWithIME();
    // The tab, the escape and the 0xFF are dropped one by one, and the letters around them are
    // kept.
    ime().insertText("A\tn\x1b\xff" "n");
    // A sequence cut short is dropped at once, not held back for a later call to complete.
    ime().insertText("\xe6\x97"); // half of a character
    EXPECT_EQ(field->getString(), "Ann");
    // Text set from code is filtered in the same way. The line break is simply left out here,
    // while typed in it would end the input.
    field->setString("Bo\nb\x80");
    EXPECT_EQ(field->getString(), "Bob");
}

TEST_F(TextFieldTest, ALongTextShowsOneLineThatFitsTheBox) {
    const float box = 120;
    TextField* boxed = TextField::create("", "arial", 20, Size(box, 40));
    scene->addChild(boxed);
    // Far wider than the box at this size, so the label can show only a part of it.
    const std::string name(300, 'W');
    boxed->setString(name + "xyz");
    EXPECT_EQ(boxed->getString(), name + "xyz"); // the text itself is kept whole
    ASSERT_EQ(boxed->getLabel()->getLines().size(), 1u);
    EXPECT_LE(boxed->getLabel()->getLines()[0].width, box);
    EXPECT_EQ(boxed->getLabel()->getString().rfind("WW", 0), 0u); // its start, with an ellipsis
    // The ellipsis is one character of three bytes in UTF-8, hence the last three bytes.
    EXPECT_EQ(boxed->getLabel()->getString().substr(boxed->getLabel()->getString().size() - 3), "\u2026");
    boxed->attachWithIME(); // while typing, the end shows
    ASSERT_EQ(boxed->getLabel()->getLines().size(), 1u);
    EXPECT_LE(boxed->getLabel()->getLines()[0].width, box);
    // Read again, because attaching has changed what the label shows from the start of the text to
    // its end.
    const std::string shown = boxed->getLabel()->getString();
    EXPECT_EQ(shown.substr(shown.size() - 3), "xyz");
    boxed->setString("Ann"); // short texts show whole
    EXPECT_EQ(boxed->getLabel()->getString(), "Ann");
}

// The caret's left edge in the field's space, and whether it shows.
struct CaretSeen {
    float x;
    bool shown;
};
// Takes a copy of both values, so that one look is not changed by later steps.
CaretSeen caretOf(TextField* field) {
    return {field->getCaret()->getPosition().x, field->getCaret()->isVisible()};
}

TEST_F(TextFieldTest, CaretBlinksAtTheEndOfTheTextOnlyWhileTyping) {
    // Aligned left, the text starts at 0, so the caret's x is simply the width of the text.
    field->getLabel()->setHorizontalAlignment(TextHAlignment::Left);
    field->setString("Ann");
    EXPECT_FALSE(caretOf(field).shown);
    field->attachWithIME();
    const float caretHeight = field->getCaret()->getContentSize().height;
    EXPECT_FLOAT_EQ(caretHeight, arial().lineHeight(20));
    EXPECT_TRUE(caretOf(field).shown);
    EXPECT_FLOAT_EQ(caretOf(field).x, arial().measure("Ann", 20));

    // The number of frames the caret stays shown or hidden, at 60 frames a second.
    const int half = static_cast<int>(TextField::kCaretBlinkSeconds * 60);
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i) {
        // Each pass looks at the last frame of one phase and the first of the next. The first pass
        // sees it shown, then hidden; the second hidden, then shown; so a switch one frame early
        // or late is noticed.
        step(half - 1);
        seen.push_back(caretOf(field).shown);
        step(1);
        seen.push_back(caretOf(field).shown);
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false, true, true, false, false, true}));

    step(half); // hidden now; typing shows it again, at the new end, and starts the blink over
    ASSERT_FALSE(caretOf(field).shown);
    ime().insertText("é");
    EXPECT_TRUE(caretOf(field).shown);
    EXPECT_FLOAT_EQ(caretOf(field).x, arial().measure("Anné", 20));
    step(half - 1);
    EXPECT_TRUE(caretOf(field).shown);
    // Typing was half - 1 frames ago, so without a new start the caret would go out on the next
    // frame. That it still shows half - 1 frames later means deleting starts the blink over too.
    ime().deleteBackward();
    step(half - 1);
    EXPECT_TRUE(caretOf(field).shown);
    EXPECT_FLOAT_EQ(caretOf(field).x, arial().measure("Ann", 20));

    field->detachWithIME();
    EXPECT_FALSE(caretOf(field).shown);
    // An odd number of phases: a blink still running would have brought the caret back by now.
    step(3 * half);
    EXPECT_FALSE(caretOf(field).shown);
}

TEST_F(TextFieldTest, CaretOfAnEmptyFieldStandsWhereTheTextWillStart) {
    struct Row {
        TextHAlignment align;
        float fraction; // of the box width
    };
    const float box = 200;
    for (const Row& row :
         {Row{TextHAlignment::Left, 0}, Row{TextHAlignment::Center, 0.5f}, Row{TextHAlignment::Right, 1}}) {
        TextField* boxed = TextField::create("Type here", "arial", 20, Size(box, 40));
        scene->addChild(boxed);
        boxed->getLabel()->setHorizontalAlignment(row.align);
        boxed->getLabel()->setColor(Color3B{10, 200, 30});
        boxed->attachWithIME();
        // The box is 200 wide, so the caret stands at 0, 100 and 200. The placeholder is on show,
        // but its width must not count.
        EXPECT_FLOAT_EQ(caretOf(boxed).x, row.fraction * box) << static_cast<int>(row.align);
        EXPECT_EQ(boxed->getCaret()->getColor(), boxed->getLabel()->getColor());
        // Leaving the scene gives up the keyboard as well, so the next row starts with no field
        // attached.
        boxed->removeFromParent();
    }
}

TEST_F(TextFieldTest, CaretStaysInsideTheBoxOfALongText) {
    const float box = 120;
    TextField* boxed = TextField::create("", "arial", 20, Size(box, 40));
    scene->addChild(boxed);
    boxed->getLabel()->setHorizontalAlignment(TextHAlignment::Left);
    boxed->setString(std::string(300, 'W'));
    boxed->attachWithIME();
    const LayerColor* caret = boxed->getCaret();
    // The caret's right edge is what has to fit, so the text shown must leave room for the caret's
    // width.
    EXPECT_LE(caret->getPosition().x + caret->getContentSize().width, box);
    // The lower bound: the gap left beside the caret is narrower than one more W, so as much of
    // the text as fits is shown.
    EXPECT_GT(caret->getPosition().x, box - arial().measure("W", 20) - caret->getContentSize().width);
}

TEST_F(TextFieldTest, SecondFieldTakesTheKeyboardOver) {
    TextField* other = TextField::create("Other", "arial", 20);
    scene->addChild(other);
    field->attachWithIME();
    // The first field is not detached by hand; attaching the second must do it, since typed text
    // goes to one field at a time.
    other->attachWithIME();
    EXPECT_FALSE(field->isAttached());
    EXPECT_TRUE(other->isAttached());
    ime().insertText("b");
    EXPECT_EQ(other->getString(), "b");
    EXPECT_EQ(field->getString(), "");
}

} // namespace
} // namespace enginetest

namespace enginetest {
namespace {

// The game's texts use full-width punctuation that Liberation Sans lacks: it is measured and
// drawn as the ASCII twin rather than as a missing-glyph box.
TEST(FontFallback, FullWidthPunctuationShowsAsAscii) {
    engine::Font& font = engine::Font::get("arial");
    // Without a font file there are no glyphs to find missing, so there is nothing to replace.
    if (!font.hasGlyphData()) GTEST_SKIP() << "no font file";
    // The first two are the full-width colon and the ideographic full stop. A character the font
    // does have, like the A, must come back unchanged.
    EXPECT_EQ(font.shownCodepoint(0xFF1A), static_cast<uint32_t>(':'));
    EXPECT_EQ(font.shownCodepoint(0x3002), static_cast<uint32_t>('.'));
    EXPECT_EQ(font.shownCodepoint('A'), static_cast<uint32_t>('A'));
    // The three bytes are U+FF1A in UTF-8. Equal widths show that measuring uses the replacement
    // as well, so layout and drawing agree.
    EXPECT_FLOAT_EQ(font.measure("Score\xEF\xBC\x9A 5", 20), font.measure("Score: 5", 20));
}

} // namespace
} // namespace enginetest
