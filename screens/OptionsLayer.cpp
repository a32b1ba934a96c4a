/*
 * Builds one row of controls for each entry of the options table and keeps no option values of its
 * own: a tap writes through setOptionValue(), then refreshRows() reads the values back and
 * redraws. showPage() is the one switch between the rows and the pages over them; it drops the old
 * page, hides or shows the rows and builds the new page from nothing. The about text is read and
 * split once, then kept for later page turns. A reset needs a yes on two pages in a row before
 * onResetConfirmed() runs.
 */
#include "screens/OptionsLayer.h"

#include <algorithm>
#include <sstream>

#include "app/CommonUtiles.h"
#include "app/GameGlobals.h"
#include "app/Options.h"
#include "app/OverlayHost.h"
#include "app/ProgressReset.h"
#include "app/Screens.h"
#include "app/Widgets.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Label.h"
#include "engine/storage/SettingsStore.h"

using namespace engine;

namespace {

// Design layout: the rows from y = 150, one every 62 points, captions from the left, each
// control in the right part of the panel; OK under the rows.
constexpr int kFirstRowY = 150, kRowSpacing = 62;
constexpr int kCaptionX = 52;
constexpr int kSwitchX = 420, kMinusX = 330, kValueX = 392, kPlusX = 454, kActionX = 410;
// The ninth row sits at 150 + 8 * 62 = 646, still above OK; a tenth would land at 708, on top of
// it.
constexpr int kOkY = 700;
constexpr float kCaptionSize = 21, kValueSize = 21;
constexpr uint8_t kGreyedOpacity = 90;
constexpr Color3B kGreyedCaption{130, 136, 150};

// The about page: its text box and its buttons.
constexpr const char* kAboutFile = "about.txt";
// The text box is 640 - 120 = 520 design points high, which leaves 20 for each of 26 lines. Change
// the line count, the box and the label's font size together.
constexpr int kAboutLinesPerPage = 26;
constexpr int kAboutTextTop = 120, kAboutTextBottom = 640;
constexpr int kPageButtonsY = 700;

// Above the rows' node, which is added at z 0.
constexpr int kPageZ = 10;

// What each confirmation asks.
constexpr const char* kFirstQuestion =
    "Reset all progress?\nLevels, stars, diamonds, aircraft and upgrades start again from nothing.";
constexpr const char* kSecondQuestion =
    "Are you sure?\nThe current progress is kept only as a dated copy in the data folder.";

std::string percentText(int value) { return std::to_string(value) + " %"; }

Sprite* addFullScreen(Node* parent, const char* image, int z) {
    Sprite* sprite = app::makeSprite(image);
    CommonUtiles::setNormalScale(sprite);
    sprite->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
    parent->addChild(sprite, z);
    return sprite;
}

// `at` is a screen position, already through getX() and getY(), while addButton() below takes
// design coordinates and converts them itself.
Label* addLabel(Node* parent, const std::string& text, float size, Vec2 at, Vec2 anchor) {
    Label* label = Label::create(text, "arial", size);
    label->setColor(colors::white);
    CommonUtiles::setAdjustScale(label);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent->addChild(label, 2);
    return label;
}

MenuItemSprite* addButton(Menu* menu, const char* picture, int x, int y, MenuCallback callback) {
    MenuItemSprite* item = app::makeButton(picture, std::move(callback));
    CommonUtiles::setAdjustScale(item);
    item->setPosition(getX(x), getY(y));
    menu->addChild(item);
    return item;
}

} // namespace

OptionsLayer* OptionsLayer::create() {
    return createNode<OptionsLayer>();
}

// The order matters: initRows() adds to m_pRows and m_pMenu, so both must exist, and refreshRows()
// comes last because it works on the nodes that initRows() stored.
bool OptionsLayer::init() {
    if (!Layer::init()) return false;
    setName("options");
    setKeypadEnabled(true);
    m_pRows = Node::create();
    addChild(m_pRows, 0);
    addFullScreen(m_pRows, "OptionsLayer/panel.png", 0);
    m_pMenu = Menu::create();
    m_pMenu->setPosition(0, 0);
    // The menu hangs under m_pRows, so hiding that node hides the buttons with the captions. z 3
    // puts them over the labels at 2.
    m_pRows->addChild(m_pMenu, 3);
    initRows();
    addButton(m_pMenu, "ok.png", 260, kOkY, [this](Ref*) { close(); });
    refreshRows();
    return true;
}

void OptionsLayer::initRows() {
    int y = kFirstRowY;
    for (const app::OptionRow& row : app::optionRows()) {
        RowNodes nodes;
        nodes.name = row.name;
        // The callbacks capture this copy of the name and look the row up again when tapped, so
        // they hold no reference to the loop's row.
        const std::string name = row.name;
        nodes.caption = addLabel(m_pRows, row.caption, kCaptionSize, Vec2(getX(kCaptionX), getY(y)), Vec2(0, 0.5f));
        switch (row.kind) {
        case app::OptionRow::Kind::Switch:
            // The "on" picture is only a start value, like the empty text of a range row;
            // refreshRows() sets the real state before init() returns.
            nodes.toggle = addButton(m_pMenu, "OptionsLayer/switch_on.png", kSwitchX, y,
                                     [this, name](Ref*) { onToggleRow(name); });
            break;
        case app::OptionRow::Kind::Range:
            nodes.minus = addButton(m_pMenu, "OptionsLayer/minus.png", kMinusX, y,
                                    [this, name](Ref*) { onStepRow(name, -1); });
            nodes.plus = addButton(m_pMenu, "OptionsLayer/plus.png", kPlusX, y,
                                   [this, name](Ref*) { onStepRow(name, +1); });
            nodes.value = addLabel(m_pRows, "", kValueSize, Vec2(getX(kValueX), getY(y)), Vec2(0.5f, 0.5f));
            break;
        case app::OptionRow::Kind::Action:
            // An action other than "reset" gets the about picture, and onAction() knows just these
            // two names. A new action needs a branch in both places.
            nodes.action = addButton(m_pMenu, name == "reset" ? "OptionsLayer/reset.png" : "OptionsLayer/about.png",
                                     kActionX, y, [this, name](Ref*) { onAction(name); });
            break;
        }
        m_rows.push_back(nodes);
        y += kRowSpacing;
    }
}

void OptionsLayer::refreshRows() {
    // Goes over all rows, not just the changed one, since a new value can decide whether another
    // row applies.
    for (RowNodes& nodes : m_rows) {
        const app::OptionRow* row = app::findOption(nodes.name);
        if (!row) continue;
        const bool applies = app::optionApplies(*row);
        const int value = app::optionValue(*row);
        nodes.caption->setColor(applies ? colors::white : kGreyedCaption);
        if (nodes.value) {
            nodes.value->setString(percentText(value));
            nodes.value->setColor(applies ? colors::white : kGreyedCaption);
        }
        if (nodes.toggle)
            app::setButtonPicture(nodes.toggle, value ? "OptionsLayer/switch_on.png" : "OptionsLayer/switch_off.png");
        // A control greys out with its row; - and + also at the ends of their range.
        auto enable = [applies](MenuItemSprite* item, bool canAct) {
            // A row has only the controls of its kind, the others being nullptr, so the four calls
            // below need no test of the kind.
            if (!item) return;
            item->setEnabled(applies && canAct);
            item->setOpacity(applies && canAct ? 255 : kGreyedOpacity);
        };
        enable(nodes.toggle, true);
        enable(nodes.action, true);
        // Strict comparisons: at row->min the minus button is off while plus still works, and the
        // other way round at row->max.
        enable(nodes.minus, value > row->min);
        enable(nodes.plus, value < row->max);
    }
}

void OptionsLayer::onStepRow(const std::string& name, int direction) {
    if (const app::OptionRow* row = app::findOption(name)) {
        // direction is -1 or +1: with a step of 10, a value of 40 becomes 30 or 50.
        app::setOptionValue(*row, app::optionValue(*row) + direction * row->step);
        refreshRows();
    }
}

void OptionsLayer::onToggleRow(const std::string& name) {
    if (const app::OptionRow* row = app::findOption(name)) {
        app::setOptionValue(*row, app::optionValue(*row) ? 0 : 1);
        // The menus play their music only when none plays: turned on where nothing played yet
        // (the option was off when the menu opened), the menu's own music starts.
        if (name == "MusicOption" && bOptionMusic && g_iSceneType != 4 &&
            !Audio::get().isBackgroundMusicPlaying())
            playBKGSound("sound/stage.ogg", true);
        refreshRows();
    }
}

void OptionsLayer::onAction(const std::string& name) {
    if (name == "about") showPage(Page::About);
    else if (name == "reset") showPage(Page::ConfirmReset);
}

MenuItemSprite* OptionsLayer::rowItem(const std::string& name, const std::string& which) const {
    for (const RowNodes& nodes : m_rows) {
        if (nodes.name != name) continue;
        if (which == "minus") return nodes.minus;
        if (which == "plus") return nodes.plus;
        if (which == "switch") return nodes.toggle;
        if (which == "action") return nodes.action;
    }
    return nullptr;
}

std::string OptionsLayer::rowValueText(const std::string& name) const {
    // Reads the label itself, so the answer is the text on screen as of the last refreshRows().
    for (const RowNodes& nodes : m_rows)
        if (nodes.name == name && nodes.value) return nodes.value->getString();
    return "";
}

bool OptionsLayer::rowEnabled(const std::string& name) const {
    const app::OptionRow* row = app::findOption(name);
    // Asks the table, not the buttons: a range row at its minimum counts as enabled although its
    // minus button is off.
    return row && app::optionApplies(*row);
}

// --- pages over the rows ---

void OptionsLayer::showPage(Page page) {
    // The pointers are cleared at once although the node lives until the end of the step, so the
    // new page can be built while the old one is still attached. Turning an about page takes this
    // path too, from a button of the page being removed.
    if (m_pPage) {
        app::removeAtEndOfStep(m_pPage); // a button of the page may be running its callback
        m_pPage = nullptr;
        m_pPageMenu = nullptr;
        m_pAboutLabel = nullptr;
    }
    m_page = page;
    m_pRows->setVisible(page == Page::Rows);
    m_pMenu->setEnabled(page == Page::Rows);
    if (page == Page::Rows) {
        // The rows were hidden meanwhile, so they are redrawn from the current values.
        refreshRows();
        return;
    }
    m_pPage = Node::create();
    addChild(m_pPage, kPageZ);
    m_pPageMenu = Menu::create();
    m_pPageMenu->setPosition(0, 0);
    m_pPage->addChild(m_pPageMenu, 3);
    if (page == Page::About) buildAboutPage();
    else buildConfirmPage(page);
}

std::vector<std::string> OptionsLayer::paginate(const std::string& text, int linesPerPage) {
    // Blocks are separated by an empty line; a page takes whole blocks while they fit.
    std::vector<std::vector<std::string>> blocks(1);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            // A new block starts only after one that has lines, so several empty lines in a row
            // count as a single gap.
            if (!blocks.back().empty()) blocks.emplace_back();
        } else {
            blocks.back().push_back(line);
        }
    }
    std::vector<std::string> pages;
    std::vector<std::string> page; // its lines, "" for the gap between two blocks
    auto endPage = [&] {
        std::string joined;
        for (const std::string& line : page) joined += (joined.empty() && &line == &page.front() ? "" : "\n") + line;
        // An empty page is never stored, which makes it harmless to call this when nothing has
        // been collected.
        if (!page.empty()) pages.push_back(joined);
        page.clear();
    };
    // At least 1: a negative count cast to size_t would be a huge limit, and the text would never
    // split.
    const size_t perPage = static_cast<size_t>(std::max(1, linesPerPage));
    for (const auto& block : blocks) {
        if (block.empty()) continue;
        // The extra 1 is the gap line. With 26 lines a page and 20 used, a block of 5 still fits
        // (20 + 1 + 5 = 26), while a block of 6 makes 27 and starts a new page.
        if (!page.empty() && page.size() + 1 + block.size() > perPage) endPage();
        // The gap goes in only between blocks, so a page never opens with an empty line.
        if (!page.empty()) page.emplace_back();
        for (const std::string& line : block) {
            // Splits a block longer than a page: 30 lines give a full page of 26 and 4 on the
            // next, which later blocks may share. Testing before the push keeps a block of exactly
            // 26 from being cut.
            if (page.size() == perPage) endPage();
            page.push_back(line);
        }
    }
    endPage();
    // At least one page, even for empty text: the index 0 stays valid and the upper bound count -
    // 1 in buildAboutPage() never falls below 0.
    if (pages.empty()) pages.push_back("");
    return pages;
}

std::string OptionsLayer::aboutText() const {
    // The list is empty until the about page is first opened.
    return m_aboutPages.empty() ? "" : m_aboutPages[static_cast<size_t>(m_iAboutPage)];
}

void OptionsLayer::buildAboutPage() {
    // Filled on the first visit only. m_iAboutPage is kept as well, so going back to the rows and
    // in again shows the page last read.
    if (m_aboutPages.empty()) {
        std::string text;
        // Without the file the page still opens, with this one line as its text.
        if (!FileUtils::getInstance().getContents(kAboutFile, text)) text = "Kestrova";
        m_aboutPages = paginate(text, kAboutLinesPerPage);
    }
    m_iAboutPage = std::min(m_iAboutPage, aboutPageCount() - 1);
    addFullScreen(m_pPage, "OptionsLayer/about_panel.png", 0);
    // The size is given in the label's own points, before scaling, so the screen distance is
    // divided by fScaleN; a scale of 0 or less counts as 1.
    const float width = static_cast<float>(getX(440) - getX(80)) / (fScaleN > 0 ? fScaleN : 1);
    const float height = static_cast<float>(getY(kAboutTextTop) - getY(kAboutTextBottom)) / (fScaleN > 0 ? fScaleN : 1);
    m_pAboutLabel = Label::create(aboutText(), "arial", 15, Size(width, height), TextHAlignment::Left,
                                  TextVAlignment::Top);
    m_pAboutLabel->setColor(colors::white);
    CommonUtiles::setAdjustScale(m_pAboutLabel);
    // Anchored at its top centre, the text hangs down from kAboutTextTop.
    m_pAboutLabel->setAnchorPoint(Vec2(0.5f, 1));
    m_pAboutLabel->setPosition(getX(260), getY(kAboutTextTop));
    m_pPage->addChild(m_pAboutLabel, 2);

    // The buttons store copies of this lambda, which holds only `this`, so it may outlive the
    // function. The index changes first, then showPage() rebuilds the page around it.
    auto turn = [this](int by) {
        m_iAboutPage = std::clamp(m_iAboutPage + by, 0, aboutPageCount() - 1);
        showPage(Page::About);
    };
    MenuItemSprite* prev = addButton(m_pPageMenu, "OptionsLayer/prev.png", 110, kPageButtonsY, [turn](Ref*) { turn(-1); });
    addButton(m_pPageMenu, "back.png", 260, kPageButtonsY, [this](Ref*) { showPage(Page::Rows); });
    MenuItemSprite* next = addButton(m_pPageMenu, "OptionsLayer/next.png", 410, kPageButtonsY, [turn](Ref*) { turn(+1); });
    // The index counts from 0: with 3 pages prev is off at 0, and next is off at 2 because 2 + 1 <
    // 3 fails. The label below shows the index plus 1.
    prev->setEnabled(m_iAboutPage > 0);
    prev->setOpacity(m_iAboutPage > 0 ? 255 : kGreyedOpacity);
    next->setEnabled(m_iAboutPage + 1 < aboutPageCount());
    next->setOpacity(m_iAboutPage + 1 < aboutPageCount() ? 255 : kGreyedOpacity);
    addLabel(m_pPage, std::to_string(m_iAboutPage + 1) + " / " + std::to_string(aboutPageCount()), 16,
             Vec2(getX(260), getY(655)), Vec2(0.5f, 0.5f));
}

void OptionsLayer::buildConfirmPage(Page page) {
    addFullScreen(m_pPage, "OptionsLayer/confirm_panel.png", 0);
    const float width = static_cast<float>(getX(420) - getX(100)) / (fScaleN > 0 ? fScaleN : 1);
    Label* question = Label::create(page == Page::ConfirmReset ? kFirstQuestion : kSecondQuestion, "arial", 19,
                                    Size(width, 150), TextHAlignment::Center, TextVAlignment::Center);
    question->setColor(colors::white);
    CommonUtiles::setAdjustScale(question);
    question->setPosition(getX(260), getY(390));
    m_pPage->addChild(question, 2);
    // `page` is captured by value and tells the two questions apart: yes on the first opens the
    // second, yes on the second resets.
    addButton(m_pPageMenu, "OptionsLayer/yes.png", 170, 500, [this, page](Ref*) {
        if (page == Page::ConfirmReset) showPage(Page::ConfirmResetAgain);
        else onResetConfirmed();
    });
    // No leads straight back to the rows from either question.
    addButton(m_pPageMenu, "OptionsLayer/no.png", 350, 500, [this](Ref*) { showPage(Page::Rows); });
}

// Runs from the second yes. The page stays up with its menu disabled until the title screen takes
// over, so another tap cannot start the reset again.
void OptionsLayer::onResetConfirmed() {
    app::resetProgress(SettingsStore::shared());
    // A fresh install starts at the title. The overlay's host goes with the scene it replaces.
    m_pPageMenu->setEnabled(false);
    app::goToScreen("title");
}

// --- closing ---

void OptionsLayer::keyBackClicked() {
    // Once the overlay has left its host a further back key does nothing. From the second question
    // the key returns to the rows, not to the first question.
    if (!getParent()) return;
    if (m_page != Page::Rows) showPage(Page::Rows);
    else close();
}

void OptionsLayer::close() {
    // "options" is the name under which registerScreens() registers this overlay.
    app::closeOverlay(this, "options");
}
